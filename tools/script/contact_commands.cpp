#include "tools/script/contact_commands.h"

#include <array>
#include <cmath>
#include <string>

#include "contacts/motion.h"

namespace vornal::script {
namespace {

constexpr std::string_view kUsage =
    "contact add N range R bearing B course C speed S [level L], contact set N WORD VALUE..., or contact "
    "remove N";

std::size_t contactIndex(const Token& word) {
  return static_cast<std::size_t>(
      requireWhole(bareWord(word, "a contact number"), "contact", 1, kMaxContacts) - 1);
}

double normalisedDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;
}

// The pairs "range R", "bearing B"... applied to contact, each word at most once.
void applyPairs(Contact& contact, Args pairs) {
  if (pairs.empty() || pairs.size() % 2 != 0)
    throw ScriptError("contact: the values come in pairs, range R bearing B course C speed S level L");
  std::array<bool, 5> seen{};
  constexpr std::array<std::string_view, 5> kWords = {"range", "bearing", "course", "speed", "level"};
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const std::string_view word = bareWord(pairs[i], "range, bearing, course, speed or level");
    std::size_t w = 0;
    while (w < kWords.size() && kWords[w] != word)
      ++w;
    if (w == kWords.size())
      throw ScriptError("contact: " + echoWord(word) + " is not range, bearing, course, speed or level");
    if (seen[w]) throw ScriptError("contact: " + std::string(word) + " given twice");
    seen[w] = true;
    const double v = requireNumber(bareWord(pairs[i + 1], "a number"), "contact " + std::string(word));
    switch (w) {
      case 0:
        if (v <= 0) throw ScriptError("contact range: " + echoWord(pairs[i + 1].text) + " km is not above 0");
        contact.rangeKm = v;
        break;
      case 1:
        contact.bearingDeg = normalisedDegrees(v);
        break;
      case 2:
        contact.courseDeg = normalisedDegrees(v);
        break;
      case 3:
        if (v < 0) throw ScriptError("contact speed: " + echoWord(pairs[i + 1].text) + " knots is negative");
        contact.speedKnots = v;
        break;
      default:
        contact.levelDb = v;
        break;
    }
  }
}

void requireAllOf(Args pairs) {
  for (const std::string_view needed : {"range", "bearing", "course", "speed"}) {
    bool found = false;
    for (std::size_t i = 0; i < pairs.size(); i += 2)
      found = found || (!pairs[i].quoted && pairs[i].text == needed);
    if (!found)
      throw ScriptError("contact add needs its " + std::string(needed) + " (" + std::string(kUsage) + ")");
  }
}

}  // namespace

void runContactLine(Console& console, Args args) {
  const std::string_view verb = bareWord(args[0], "add, set or remove");
  if (verb != "add" && verb != "set" && verb != "remove") throw ScriptError("usage: " + std::string(kUsage));
  if (args.size() < 2) throw ScriptError("usage: " + std::string(kUsage));
  const std::size_t i = contactIndex(args[1]);
  std::optional<Contact>& slot = console.contacts[i];
  const Args pairs = args.subspan(2);
  if (verb == "remove") {
    if (!pairs.empty()) throw ScriptError("usage: contact remove N");
    if (!slot) throw ScriptError("contact remove: contact " + std::to_string(i + 1) + " is not in the water");
    slot.reset();
    return;
  }
  if (verb == "add") {
    if (slot)
      throw ScriptError("contact add: contact " + std::to_string(i + 1) +
                        " is already in the water (contact set moves it)");
    Contact c{};
    applyPairs(c, pairs);
    requireAllOf(pairs);
    slot = c;
    return;
  }
  if (!slot) throw ScriptError("contact set: contact " + std::to_string(i + 1) + " is not in the water");
  Contact c = *slot;
  applyPairs(c, pairs);
  *slot = c;
}

std::optional<Value> contactValue(const Console& console, std::string_view expr) {
  if (expr == "contacts") {
    int n = 0;
    for (const auto& c : console.contacts)
      n += c ? 1 : 0;
    return plainValue(std::to_string(n));
  }
  constexpr std::string_view kPrefix = "contact[";
  if (!expr.starts_with(kPrefix)) return std::nullopt;
  const std::size_t dot = expr.find("].");
  if (dot == std::string_view::npos)
    throw ScriptError("write contact[N].range, .bearing, .course, .speed or .snr, N from 1 to " +
                      std::to_string(kMaxContacts));
  const std::string_view field = expr.substr(dot + 2);
  const IndexedName entry = splitIndices(expr.substr(0, dot + 1));
  if (entry.indices.size() != 1 || entry.indices[0] < 1 || entry.indices[0] > kMaxContacts)
    throw ScriptError("contact[N]: N is from 1 to " + std::to_string(kMaxContacts));
  const std::optional<Contact>& c = console.contacts[static_cast<std::size_t>(entry.indices[0] - 1)];
  if (!c) throw ScriptError("contact " + std::to_string(entry.indices[0]) + " is not in the water");
  if (field == "range") return plainValue(doubleValueText(c->rangeKm));
  if (field == "bearing") return plainValue(doubleValueText(c->bearingDeg));
  if (field == "course") return plainValue(doubleValueText(c->courseDeg));
  if (field == "speed") return plainValue(doubleValueText(c->speedKnots));
  if (field == "snr") {
    const ConsoleState& s = console.state;
    return plainValue(
        doubleValueText(contactSnrDb(*c, s.seaState, s.spreadingCoefficient, console.profile.arrayArea)));
  }
  throw ScriptError("a contact shows range, bearing, course, speed and snr, not " + echoWord(field));
}

}  // namespace vornal::script
