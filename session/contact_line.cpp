/*
 * Carries out one contact line on a contact set and writes such a line back as text.
 * runContactLine checks the verb, then the contact number, then whether that slot is filled or
 * empty as the verb needs, and only then reads the word and value pairs. The values go into a
 * local Contact, and the slot is written once all checks have passed, so a ScriptError leaves the
 * set as it was.
 */
#include "session/contact_line.h"

#include <array>
#include <cmath>
#include <string_view>

#include "scenario/values.h"

namespace vornal::session {

using script::Args;
using script::bareWord;
using script::echoWord;
using script::requireNumber;
using script::requireWhole;
using script::ScriptError;
using script::Token;

namespace {

constexpr std::string_view kUsage =
    "contact add N range R bearing B course C speed S [level L], contact set N WORD VALUE..., or contact "
    "remove N";

// Contacts are numbered from 1 in a line and from 0 in the set: the word 3 gives index 2.
std::size_t contactIndex(const Token& word) {
  return static_cast<std::size_t>(
      requireWhole(bareWord(word, "a contact number"), "contact", 1, kMaxContacts) - 1);
}

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so 725 gives 5 while
// -30 stays -30 and becomes 330. A tiny negative such as -1e-20 rounds to exactly 360 when 360 is
// added, which the last line turns into 0.
double normalisedDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;
}

// The pairs "range R", "bearing B"... applied to contact, each word at most once.
void applyPairs(Contact& contact, Args pairs) {
  // The loop below reads pairs[i + 1], so an odd count must be refused here.
  if (pairs.empty() || pairs.size() % 2 != 0)
    throw ScriptError("contact: the values come in pairs, range R bearing B course C speed S level L");
  std::array<bool, 5> seen{};
  constexpr std::array<std::string_view, 5> kWords = {"range", "bearing", "course", "speed", "level"};
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const std::string_view word = bareWord(pairs[i], "range, bearing, course, speed or level");
    std::size_t w = 0;
    // The position found in kWords also indexes seen and picks the case below, so the three must
    // keep one order.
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

// Called after applyPairs, which has already refused an odd count and unknown words. The level is
// not asked for: without it the contact keeps Contact's default.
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

// args must hold at least the verb, since args[0] is read before the count is checked.
void runContactLine(ContactSet& contacts, Args args) {
  const std::string_view verb = bareWord(args[0], "add, set or remove");
  if (verb != "add" && verb != "set" && verb != "remove") throw ScriptError("usage: " + std::string(kUsage));
  if (args.size() < 2) throw ScriptError("usage: " + std::string(kUsage));
  const std::size_t i = contactIndex(args[1]);
  std::optional<Contact>& slot = contacts[i];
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
  // Worked on as a copy: "course 90 speed -2" sets the course before the speed is refused, and the
  // contact in the water must not keep half a change.
  Contact c = *slot;
  applyPairs(c, pairs);
  *slot = c;
}

std::string contactLine(Args args) {
  std::string line = "contact";
  for (const Token& word : args)
    line += " " + word.text;
  return line;
}

}  // namespace vornal::session
