/*
 * Writes a session to its recording as scenario lines while it runs. The calls come in the order
 * begin, opened, then actions, contacts and ticks as they happen, then closed and finish; choosing
 * matters only before opened sets console_. Text reaches the file through line, which stops for
 * good after its first failure. Ticks of Timer2 wait in pendingTicks_ and are written before any
 * later line, so that the file keeps the order in which things happened.
 */
#include "session/session_recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <variant>

#include "files/replace_file.h"
#include "model/console.h"
#include "model/profile.h"
#include "scenario/characters.h"
#include "scenario/commands.h"
#include "scenario/recording_header.h"
#include "session/action_line.h"
#include "session/state_fields.h"

namespace vornal::session {
namespace {

const char* truth(bool value) {
  return value ? "True" : "False";
}

}  // namespace

SessionRecorder::SessionRecorder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

SessionRecorder::~SessionRecorder() {
  if (fd_ >= 0) ::close(fd_);
}

// Appends text and its newline, and returns false without trying once a write has failed or finish
// has taken the descriptor.
bool SessionRecorder::line(const std::string& text) {
  if (failed_ || fd_ < 0) return false;
  const std::string whole = text + "\n";
  if (files::appendText(fd_, whole)) {
    // Counted after the append has succeeded, so whole_ is always a length that ends at a line's
    // end and can be cut back to.
    whole_ += static_cast<off_t>(whole.size());
    return true;
  }
  const int error = errno;
  failed_ = true;
  // A part of the line may be on the disk: the runner would read it as a command.
  const bool cut = ::ftruncate(fd_, whole_) == 0;
  // ftruncate may have changed errno, and both the message below and the caller of begin need the
  // error of the write.
  errno = error;
  // Said once: the session goes on, its recording cannot.
  if (begun_) {
    std::fprintf(stderr, "vornal: --record %s: %s; the recording stops %s\n",
                 script::escapedText(path_).c_str(), std::strerror(error),
                 cut ? "at its last whole line" : "here, and its last line may be cut");
  }
  return false;
}

bool SessionRecorder::begin(std::string_view date, int screenWidth, int screenHeight, std::uint64_t seed) {
  // The seed line is not tried when the header fails. begun_ is still false during both, so line
  // prints nothing and the caller reports the failure.
  const bool written = line(script::recordingHeader(VORNAL_VERSION, date, screenWidth, screenHeight)) &&
                       line("seed " + std::to_string(seed));
  begun_ = written;
  return written;
}

bool SessionRecorder::finish() {
  const int fd = fd_;
  // Cleared before the close, so that the destructor does not close the descriptor a second time
  // and line refuses anything later.
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0 && !failed_) {
    std::fprintf(stderr, "vornal: --record %s: %s when closed; its last lines may be missing\n",
                 script::escapedText(path_).c_str(), std::strerror(errno));
    failed_ = true;
  }
  return !failed_;
}

void SessionRecorder::choosing(const OperatorAction& action) {
  // A later click on the selector replaces the earlier way, so the comment tells of the last one
  // before the console opened.
  if (console_ || action.kind != OperatorAction::Kind::click) return;
  switch (static_cast<ClickWay>(action.value)) {
    case ClickWay::mouse:
      chosen_ = "by mouse";
      break;
    case ClickWay::keyboard:
      chosen_ = "by keyboard";
      break;
    case ClickWay::assistive:
      chosen_ = "through a screen reader";
      break;
  }
}

void SessionRecorder::opened(const Console& console) {
  console_ = &console;
  // The language has one way to open a console; how the operator chose it on the selector is a comment.
  if (!chosen_.empty()) line("# chosen on the selector " + chosen_);
  line("open " + std::string(nameOf(console.profile.configuration)));
}

void SessionRecorder::acting(const OperatorAction& action) {
  if (!console_) return;
  // The waiting ticks ran before this action; written after it, they would replay in the wrong
  // order.
  writeTicks();
  line(scenarioLine(action));
}

void SessionRecorder::contacting(const std::string& contactLine) {
  if (!console_) return;
  writeTicks();
  line(contactLine);
}

// One waiting tick is written as the bare command, more with their count: with the command tick, 1
// gives "tick" and 7 gives "tick 7". With none waiting nothing is written, so it can be called
// freely.
void SessionRecorder::writeTicks() {
  if (pendingTicks_ == 0) return;
  const std::string command(pendingCommand_);
  line(pendingTicks_ == 1 ? command : command + " " + std::to_string(pendingTicks_));
  pendingTicks_ = 0;
}

void SessionRecorder::ticking(const forms::Control& timer) {
  if (!console_) return;
  // The language's command for the timer, from the command rows: a timer no command runs is not written.
  const script::CommandSyntax* command = script::commandOfTimer(timer.name);
  // Compared by address as well as by name, so a timer of the same name that is not on this
  // console's form is not recorded.
  if (!command || console_->form.find(timer.name) != &timer) return;
  // Tick 100001 is the first past the limit of 100000: the waiting ticks are written, then
  // "maxticks 200000", and this tick follows under the new limit.
  if (++ticks_ > tickLimit_) {
    // The ticks so far fit the old limit; the runner takes the new one before the tick that passes it.
    writeTicks();
    tickLimit_ += kTickStep;
    line("maxticks " + std::to_string(tickLimit_));
  }
  // Only this timer's ticks are gathered. Any other timer's tick first writes out the waiting
  // ones, then takes a line of its own.
  if (&timer == console_->controls.Timer2) {
    pendingCommand_ = command->name;
    if (++pendingTicks_ == kTicksPerLine) writeTicks();
    return;
  }
  writeTicks();
  line(std::string(command->name));
}

void SessionRecorder::closed(const Console& console) {
  writeTicks();
  const std::string all = expectations(console);
  // Each expectation ends in a newline, so the count of newlines is the number of lines that
  // follow.
  line(script::closingComment(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n'))));
  std::size_t from = 0;
  while (from < all.size()) {
    // The text ends in a newline, so find always succeeds here and from ends exactly at the text's
    // size.
    const std::size_t end = all.find('\n', from);
    line(all.substr(from, end - from));
    from = end + 1;
  }
}

std::string expectations(const Console& console) {
  std::string out;
  const auto expect = [&out](const std::string& expression, const std::string& value) {
    out += "expect " + expression + " " + value + "\n";
  };
  expect("form.Caption", scenarioText(console.form.caption));
  const forms::Control* focus = console.form.focus();
  expect("focus", focus ? focus->name : "\"\"");
  using forms::ControlKind;
  for (const auto& c : console.form.controls()) {
    const std::string& n = c->name;
    // Of a timer only Enabled is written; the properties below are for the other kinds.
    if (c->kind == ControlKind::timer) {
      expect(n + ".Enabled", truth(c->enabled));
      continue;
    }
    const bool captioned = c->kind == ControlKind::label || c->kind == ControlKind::frame ||
                           c->kind == ControlKind::commandButton || c->kind == ControlKind::checkBox;
    if (captioned) expect(n + ".Caption", scenarioText(c->caption));
    expect(n + ".BackColor", scenarioColour(c->backColor));
    expect(n + ".ForeColor", scenarioColour(c->foreColor));
    expect(n + ".Enabled", truth(c->enabled));
    expect(n + ".Visible", truth(c->visible));
    if (c->kind == ControlKind::checkBox || c->kind == ControlKind::hScrollBar)
      expect(n + ".Value", std::to_string(c->value));
    if (c->kind == ControlKind::hScrollBar) expect(n + ".SmallChange", std::to_string(c->smallChange));
    if (c->kind == ControlKind::comboBox) expect(n + ".ListIndex", std::to_string(c->listIndex));
  }
  // Picks the text by the value's type. std::to_string promotes a std::uint8_t to int, so 65 is
  // written as 65 and not as a letter.
  struct Written {
    std::string operator()(float v) const { return scenarioNumber(v); }
    std::string operator()(double v) const { return scenarioNumber(v); }
    std::string operator()(std::int16_t v) const { return std::to_string(v); }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::uint8_t v) const { return std::to_string(v); }
    std::string operator()(const std::string& v) const { return scenarioText(v); }
  };
  // The display levels among them: every random draw of the session shows in them.
  for (const ClosingField& field : closingFields(console))
    expect("state." + field.path, std::visit(Written{}, field.value));
  return out;
}

}  // namespace vornal::session
