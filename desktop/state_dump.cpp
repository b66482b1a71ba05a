/*
 * Renders a console's state and its controls' properties as text and puts it in a file when it has
 * changed. stateDump builds the whole text, from state fields, display levels and contacts to the
 * form's controls, with dumpNumber giving floating values one fixed form. StateDumpFile::write
 * compares that text with the last one it wrote, replaces the file when they differ, and gives up
 * for good after the first failure.
 */
#include "desktop/state_dump.h"

#include <charconv>
#include <cstdio>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

#include "desktop/layout_scale.h"
#include "files/replace_file.h"
#include "model/console.h"
#include "model/contact.h"
#include "scenario/characters.h"
#include "session/action_line.h"

namespace vornal::desktop {

// Nine significant digits, so a third gives 0.333333333. The longest result, such as
// -1.23456789e-308, has 16 characters, so the buffer cannot run out and the error code is not
// read.
std::string dumpNumber(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 9).ptr;
  return std::string(text, end);
}

std::string stateDump(const Console& console) {
  const ConsoleState& s = console.state;
  std::ostringstream out;
  // Whole numbers go through the stream itself, where a global locale with digit grouping could
  // write 1234 as 1,234.
  out.imbue(std::locale::classic());
  out << "state.videoGain " << dumpNumber(s.videoGain) << '\n'
      << "state.fzLevel " << dumpNumber(s.fzLevel) << '\n'
      << "state.rcSeconds " << dumpNumber(s.rcSeconds) << '\n'
      << "state.integrationFactor " << dumpNumber(s.integrationFactor) << '\n'
      << "state.pointedBeam " << s.pointedBeam << '\n'
      << "state.snrDb " << dumpNumber(s.snrDb) << '\n'
      << "state.clockSeconds " << s.clockSeconds << '\n'
      << "state.clockMinutes " << s.clockMinutes << '\n'
      << "state.simTickCount " << s.simTickCount << '\n'
      << "focus " << (console.form.focus() ? console.form.focus()->name : std::string()) << '\n';
  // The levels the display was drawn from: every random draw of the session shows in them.
  for (std::size_t i = 0; i < s.displayLevel.size(); ++i)
    out << "state.displayLevel[" << i << "] " << dumpNumber(s.displayLevel[i]) << '\n';
  // The contacts in the water, as the runner reads them: each tick's samples came from them.
  int inWater = 0;
  // Empty slots are skipped but keep their numbers, which start at 1: with slots 0 and 2 filled,
  // the lines are for contact[1] and contact[3], and the count is 2.
  for (std::size_t i = 0; i < console.contacts.size(); ++i) {
    const std::optional<Contact>& contact = console.contacts[i];
    if (!contact) continue;
    ++inWater;
    const std::string n = "contact[" + std::to_string(i + 1) + "].";
    out << n << "range " << dumpNumber(contact->rangeKm) << '\n'
        << n << "bearing " << dumpNumber(contact->bearingDeg) << '\n'
        << n << "course " << dumpNumber(contact->courseDeg) << '\n'
        << n << "speed " << dumpNumber(contact->speedKnots) << '\n';
  }
  out << "contacts " << inWater << '\n';
  for (const auto& c : console.form.controls()) {
    const QRectF r = windowRectOf(console.form, *c);
    out << c->name << ".Rect " << dumpNumber(r.x()) << ' ' << dumpNumber(r.y()) << ' '
        << dumpNumber(r.width()) << ' ' << dumpNumber(r.height()) << '\n';
    out << c->name << ".Caption \"" << c->caption << "\"\n"
        << c->name << ".BackColor " << session::scenarioColour(c->backColor) << '\n'
        << c->name << ".Enabled " << (c->enabled ? "True" : "False") << '\n';
    // Kinds without a case add nothing to the common lines above.
    switch (c->kind) {
      case forms::ControlKind::checkBox:
        out << c->name << ".Value " << c->value << '\n';
        break;
      case forms::ControlKind::hScrollBar:
        out << c->name << ".Value " << c->value << '\n'
            << c->name << ".SmallChange " << c->smallChange << '\n';
        break;
      case forms::ControlKind::comboBox:
        out << c->name << ".ListIndex " << c->listIndex << '\n'
            << c->name << ".Text \"" << c->text() << "\"\n";
        break;
      default:
        break;
    }
  }
  return out.str();
}

void StateDumpFile::write(const Console& console, const std::string& more) {
  if (refused_) return;
  std::string dump = stateDump(console) + more;
  // The other windows' lines are part of the comparison, so a change in them alone also causes a
  // write.
  if (dump == last_) return;
  const std::string problem = files::replaceRegularFile(path_, dump);
  if (problem.empty()) {
    // Kept only after a successful write, so last_ is the text that was last put in the file.
    last_ = std::move(dump);
    return;
  }
  // Said once: the same refusal after every event would bury everything else on stderr.
  std::fprintf(stderr, "vornal: %s=%s: %s\n", kStateDumpVariable, script::escapedText(path_).c_str(),
               problem.c_str());
  // There is no retry: later calls return before they build the dump.
  refused_ = true;
}

}  // namespace vornal::desktop
