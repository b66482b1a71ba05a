/*
 * Lets a scenario read and write the console's state by names such as state.videoGain or
 * state.displayLevel[3]. kFields holds a row for each field, whose locate function returns a typed
 * pointer into the console. Reading and writing both split the path, find the row, check the
 * number of indices and then visit the pointer by its type. closingFields walks the same table for
 * the values a recording checks at its end, so a new row serves all of these at once.
 */
#include "session/state_fields.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace vornal::session {
namespace {

using script::checkIndex;
using script::doubleValueText;
using script::plainValue;
using script::requireNumber;
using script::requireWhole;
using script::singleValueText;
using script::splitIndices;
using script::textValue;
using script::echoWord;
using script::IndexedName;
using script::ScriptError;
using script::Token;
using script::Value;

using FieldRef = std::variant<float*, double*, std::int16_t*, std::int32_t*, std::uint8_t*, std::string*>;
using Indices = std::span<const long long>;

// Both ends are allowed values.
struct Limits {
  long long min, max;
};

// One row of the table. indexCount is checked before locate is called with a script's path, so a
// locate function may read that many indices without looking at the span's size.
struct StateField {
  std::string_view name;
  std::size_t indexCount;
  FieldRef (*locate)(Console&, Indices, std::string_view path);
  // Tighter than the type's range where a procedure indexes an array with the field.
  std::optional<Limits> limits = std::nullopt;
  // A recording's closing expectations check it: it carries the session from one tick to the next.
  bool closing = false;
};

// The address of the entry a one-index field names, counted from 0; checkIndex is given the
// array's size and the path for its message.
template <typename Array>
auto* element(Array& array, Indices i, std::string_view path) {
  return &array[checkIndex(i[0], array.size(), path)];
}

// The order of the rows is the order of the closing expectations and of stateFieldNames. Rows that
// leave out the last two values have the limits of their type and are not closing fields.
constexpr StateField kFields[] = {
    {"displayLevel", 1,
     [](Console& c, Indices i, std::string_view p) -> FieldRef {
       return element(c.state.displayLevel, i, p);
     },
     std::nullopt, true},
    {"beamOutput", 1,
     [](Console& c, Indices i, std::string_view p) -> FieldRef { return element(c.state.beamOutput, i, p); }},
    {"interpolatedOutput", 1,
     [](Console& c, Indices i, std::string_view p) -> FieldRef {
       return element(c.state.interpolatedOutput, i, p);
     }},
    {"coincidenceTable", 2,
     [](Console& c, Indices i, std::string_view p) -> FieldRef {
       // Tables are numbered from 1.
       const long long tables = static_cast<long long>(c.state.coincidenceTable.size());
       // Checked here and not by checkIndex, because this index starts at 1 while the entry's
       // starts at 0: coincidenceTable[1][0] is entry 0 of the table at k = 0.
       if (i[0] < 1 || i[0] > tables) {
         throw ScriptError("table " + std::to_string(i[0]) + " outside " + std::string(p) + " (tables 1.." +
                           std::to_string(tables) + ")");
       }
       const auto k = static_cast<std::size_t>(i[0] - 1);
       const std::size_t entry = checkIndex(i[1], c.state.coincidenceTable[k].size(),
                                            std::string(p) + "[" + std::to_string(i[0]) + "]");
       // A script may change the entry through what it is handed: the tables are held in full from now on.
       return &c.state.coincidenceTable.entryToChange(k, entry);
     }},
    {"bearingTable", 1,
     [](Console& c, Indices i, std::string_view p) -> FieldRef {
       // The profile decides which of the two arrays the path means, and so also the type of the
       // pointer: a script writes a bearing as text on one console and as a number on another.
       if (c.profile.bearingAsText) return element(c.state.bearingTable.text, i, p);
       return element(c.state.bearingTable.degrees, i, p);
     }},
    {"beamAccumulator", 1,
     [](Console& c, Indices i, std::string_view p) -> FieldRef {
       return element(c.state.beamAccumulator, i, p);
     }},
    {"integrationFactor", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.integrationFactor; },
     std::nullopt, true},
    {"rcSeconds", 0, [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.rcSeconds; },
     std::nullopt, true},
    {"videoGain", 0, [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.videoGain; },
     std::nullopt, true},
    {"fzLevel", 0, [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.fzLevel; },
     std::nullopt, true},
    {"pointedBeam", 0, [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.pointedBeam; },
     Limits{0, kDisplayBeamEntries - 1}, true},
    {"audioStep", 0, [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.audioStep; },
     std::nullopt, true},
    {"previousAudioStep", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.previousAudioStep; }},
    {"snrDb", 0, [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.snrDb; },
     std::nullopt, true},
    {"targetNoiseLevel", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.targetNoiseLevel; },
     std::nullopt, true},
    {"seaState", 0, [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.seaState; },
     std::nullopt, true},
    {"spreadingCoefficient", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.spreadingCoefficient; },
     std::nullopt, true},
    {"simTargetPosition", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.simTargetPosition; },
     std::nullopt, true},
    {"simTickCount", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.simTickCount; }, std::nullopt,
     true},
    {"simFadeClock", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.simFadeClock; }, std::nullopt,
     true},
    {"clockSeconds", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.clockSeconds; }, std::nullopt,
     true},
    {"clockMinutes", 0,
     [](Console& c, Indices, std::string_view) -> FieldRef { return &c.state.clockMinutes; }, std::nullopt,
     true},
    // Beside the state: the beam the operator's question of the strongest beam (F3) names now, -1 while no
    // beam stood out.
    {"strongestBeam", 0, [](Console& c, Indices, std::string_view) -> FieldRef { return &c.strongest.named; },
     Limits{-1, kLastDisplayBeam}},
};

std::string shapeOf(const StateField& field) {
  const std::string name = "state." + std::string(field.name);
  switch (field.indexCount) {
    case 0:
      return name;
    case 1:
      return name + "[I]";
    default:
      return name + "[K][I]";
  }
}

// Finds the place a path names and sets found to its row, which writeStateField needs for the
// limits. The path comes without "state."; an unknown name or a wrong number of indices raises
// ScriptError and leaves found untouched.
FieldRef locate(Console& console, std::string_view path, const StateField** found) {
  constexpr std::string_view kPrefix = "state.";
  // Kept in a local because split.name is a view, which must not outlive the text it was taken
  // from.
  const std::string shown = std::string(kPrefix) + std::string(path);
  IndexedName split = splitIndices(shown);
  // The prefix was added so that splitIndices sees the path as a script writes it; the names in
  // kFields do not have it.
  split.name.remove_prefix(kPrefix.size());
  for (const StateField& field : kFields) {
    if (field.name != split.name) continue;
    if (split.indices.size() != field.indexCount) {
      throw ScriptError(echoWord(shown) + ": the field is written " + shapeOf(field));
    }
    *found = &field;
    return field.locate(console, split.indices, "state." + std::string(split.name));
  }
  throw ScriptError("no field state." + echoWord(split.name) + " in the console state");
}

template <typename Int>
void storeWhole(Int* target, const Token& value, std::string_view what, const std::optional<Limits>& limits) {
  // Without limits of its own a field takes the full range of its type, -32768 to 32767 for a
  // std::int16_t. The row's limits must lie within that range, as the result is cast to Int.
  const Limits range =
      limits.value_or(Limits{std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()});
  *target = static_cast<Int>(requireWhole(value.text, what, range.min, range.max));
}

}  // namespace

// Uses the same locate as a write, so reading an entry of coincidenceTable also goes through
// entryToChange.
Value readStateField(Console& console, std::string_view path) {
  const StateField* field = nullptr;
  const FieldRef ref = locate(console, path, &field);
  struct Reader {
    Value operator()(const float* v) const { return plainValue(singleValueText(*v)); }
    Value operator()(const double* v) const { return plainValue(doubleValueText(*v)); }
    Value operator()(const std::int16_t* v) const { return plainValue(std::to_string(*v)); }
    Value operator()(const std::int32_t* v) const { return plainValue(std::to_string(*v)); }
    Value operator()(const std::uint8_t* v) const { return plainValue(std::to_string(*v)); }
    Value operator()(const std::string* v) const { return textValue(*v); }
  };
  return std::visit(Reader{}, ref);
}

// Nothing is stored before the value has been checked, so a refused one leaves the field as it
// was.
void writeStateField(Console& console, std::string_view path, const Token& value) {
  const StateField* field = nullptr;
  const FieldRef ref = locate(console, path, &field);
  const std::string what = echoWord("state." + std::string(path));
  // Text fields take the word as it stands, quoted or not; the quotes are refused below for
  // numbers alone.
  if (std::holds_alternative<std::string*>(ref)) {
    *std::get<std::string*>(ref) = value.text;
    return;
  }
  if (value.quoted) throw ScriptError(what + " holds a number; write it without quotes");
  struct Writer {
    const Token& value;
    const std::string& what;
    const std::optional<Limits>& limits;
    void operator()(float* v) const {
      const double d = requireNumber(value.text, what);
      // FLT_MAX is about 3.4e38, so 1e39 is refused. Converting a double beyond the range of float
      // would be undefined behaviour.
      if (std::fabs(d) > FLT_MAX)
        throw ScriptError(what + ": " + echoWord(value.text) + " is outside single precision");
      *v = static_cast<float>(d);
    }
    void operator()(double* v) const { *v = requireNumber(value.text, what); }
    void operator()(std::int16_t* v) const { storeWhole(v, value, what, limits); }
    void operator()(std::int32_t* v) const { storeWhole(v, value, what, limits); }
    void operator()(std::uint8_t* v) const { storeWhole(v, value, what, limits); }
    // Not reached, since text has been stored above; std::visit needs a call for each type of the
    // variant.
    void operator()(std::string*) const {}
  };
  std::visit(Writer{value, what, field->limits}, ref);
}

std::vector<ClosingField> closingFields(const Console& console) {
  // The places are only read, and no closing field's place changes on being found (as a coincidence
  // table's entry does).
  Console& places = const_cast<Console&>(console);
  std::vector<ClosingField> out;
  const auto add = [&out](std::string path, const FieldRef& ref) {
    // Copies the value out, so the result does not point into the console and stays as it was when
    // the console changes.
    out.push_back({std::move(path), std::visit([](const auto* v) -> FieldValue { return *v; }, ref)});
  };
  for (const StateField& field : kFields) {
    if (!field.closing) continue;
    const std::string name(field.name);
    if (field.indexCount == 0) {
      add(name, field.locate(places, {}, name));
      continue;
    }
    // The array's size is not known here, so the index rises until locate refuses it: an array of
    // three entries gives 0, 1 and 2 and ends at 3. One index is passed, which fits displayLevel,
    // the one closing field with an index; a two-index field could not be marked closing without
    // changing this loop.
    for (long long i = 0;; ++i) {
      const std::array<long long, 1> index = {i};
      FieldRef ref;
      try {
        ref = field.locate(places, index, name);
      } catch (const ScriptError&) {
        break;
      }
      add(name + "[" + std::to_string(i) + "]", ref);
    }
  }
  return out;
}

// The names view string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> stateFieldNames() {
  std::vector<std::string_view> names;
  for (const StateField& field : kFields)
    names.push_back(field.name);
  return names;
}

}  // namespace vornal::session
