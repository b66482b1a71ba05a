/*
 * Answers a script's questions about the console's contacts without changing them. An expression
 * of another kind yields nothing, while one that begins as a contact but is malformed throws a
 * ScriptError saying what to write.
 */
#include "tools/script/contact_commands.h"

#include <string>

#include "contacts/motion.h"

namespace vornal::script {

std::optional<Value> contactValue(const Console& console, std::string_view expr) {
  if (expr == "contacts") {
    int n = 0;
    for (const auto& c : console.contacts)
      n += c ? 1 : 0;
    return plainValue(std::to_string(n));
  }
  constexpr std::string_view kPrefix = "contact[";
  if (!expr.starts_with(kPrefix)) return std::nullopt;
  // In "contact[3].range" this finds position 9: the entry is "contact[3]", bracket included, and
  // the field starts two characters on.
  const std::size_t dot = expr.find("].");
  if (dot == std::string_view::npos)
    throw ScriptError("write contact[N].range, .bearing, .course, .speed or .snr, N from 1 to " +
                      std::to_string(kMaxContacts));
  const std::string_view field = expr.substr(dot + 2);
  const IndexedName entry = splitIndices(expr.substr(0, dot + 1));
  // Checked before the subtraction below, since scripts count from 1 and the array from 0.
  if (entry.indices.size() != 1 || entry.indices[0] < 1 || entry.indices[0] > kMaxContacts)
    throw ScriptError("contact[N]: N is from 1 to " + std::to_string(kMaxContacts));
  const std::optional<Contact>& c = console.contacts[static_cast<std::size_t>(entry.indices[0] - 1)];
  // Tested before the field name, so a misspelt field of an empty slot reports the missing
  // contact.
  if (!c) throw ScriptError("contact " + std::to_string(entry.indices[0]) + " is not in the water");
  if (field == "range") return plainValue(doubleValueText(c->rangeKm));
  if (field == "bearing") return plainValue(doubleValueText(c->bearingDeg));
  if (field == "course") return plainValue(doubleValueText(c->courseDeg));
  if (field == "speed") return plainValue(doubleValueText(c->speedKnots));
  // Worked out on each read from the current sea state and spreading coefficient, so it can change
  // while the contact does not.
  if (field == "snr") {
    const ConsoleState& s = console.state;
    return plainValue(
        doubleValueText(contactSnrDb(*c, s.seaState, s.spreadingCoefficient, console.profile.arrayArea)));
  }
  throw ScriptError("a contact shows range, bearing, course, speed and snr, not " + echoWord(field));
}

}  // namespace vornal::script
