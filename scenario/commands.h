// The commands of the scenario language as a line writes them: each one's name, the words it takes, what
// kind of line it is and its forms for the help, and the one reading of a line into a command and its words
// that the runner and the window's replay share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/lexer.h"

namespace vornal::script {

// What a line is to a session. The window's replay plays seed, open, the timers and the operator's actions,
// passes over expect and maxticks, and refuses the rest: no operator could do what they do.
enum class CommandRole : std::uint8_t {
  seed,            // seeds the random source before the console opens
  open,            // opens a console from the selector
  timer,           // runs ticks of one of the console's timers
  operatorAction,  // what an operator does with the mouse or the keyboard
  expectation,     // checks what the console shows
  tickLimit,       // bounds the file's timer ticks
  direct,          // reaches into the session behind the operator's back, or prints
};

// How a command is written and what it does, as --help and the manual page show it. In a usage,
// CONFIGURATION stands for the names of the configurations, written a|b|c.
struct CommandForm {
  std::string_view usage, meaning;
};

// A command: its name, how many words follow it, its role, the timer a timer command runs, and its forms
// (up to three ways of writing it; the rest empty).
struct CommandSyntax {
  std::string_view name;
  std::size_t minArgs, maxArgs;
  CommandRole role;
  std::string_view timer;
  std::array<CommandForm, 3> forms;
};

inline constexpr std::size_t kAny = SIZE_MAX;

// Every command of the language, in the order of the help text.
inline constexpr CommandSyntax kCommandSyntax[] = {
    {"seed",
     1,
     1,
     CommandRole::seed,
     {},
     {{{"seed N", "seed the random source (before open; the default seed is 1)"}}}},
    {"draws",
     1,
     kAny,
     CommandRole::direct,
     {},
     {{{"draws V...", "the next draws take these values in [0, 1), then the seeded source resumes"},
       {"draws cycle V...", "every draw takes these values in turn, round and round"},
       {"draws off", "end draws cycle"}}}},
    {"open",
     1,
     1,
     CommandRole::open,
     {},
     {{{"open CONFIGURATION", "click that configuration's label on the selector"}}}},
    {"tick", 0, 1, CommandRole::timer, "Timer2", {{{"tick [N]", "N processing ticks (Timer2, default 1)"}}}},
    {"clock", 0, 1, CommandRole::timer, "Timer1", {{{"clock [N]", "N ticks of the 1 s clock (Timer1)"}}}},
    {"minute", 0, 1, CommandRole::timer, "Timer4", {{{"minute [N]", "N ticks of the 60 s timer (Timer4)"}}}},
    {"click",
     1,
     1,
     CommandRole::operatorAction,
     {},
     {{{"click NAME", "the operator clicks a button, check box or label"}}}},
    {"clicked",
     1,
     1,
     CommandRole::operatorAction,
     {},
     {{{"clicked NAME",
        "a button's or check box's click alone, without mouse events or a focus move (a check box "
        "toggles)"}}}},
    {"alt",
     1,
     1,
     CommandRole::operatorAction,
     {},
     {{{"alt L", "the operator presses Alt and the access key L (a capital letter or digit)"}}}},
    {"mousedown",
     1,
     3,
     CommandRole::operatorAction,
     {},
     {{{"mousedown NAME [SHIFT]", "a press on a button (the first half of a click) or on a scroll bar"},
       {"mousedown form X Y", "a mouse-down on the window surface at X, Y twips"}}}},
    {"mouseup",
     1,
     1,
     CommandRole::operatorAction,
     {},
     {{{"mouseup NAME", "the second half of a click on a button"}}}},
    {"select",
     2,
     2,
     CommandRole::operatorAction,
     {},
     {{{"select NAME \"TEXT\"", "the operator picks that entry of the list"}}}},
    {"scroll",
     2,
     2,
     CommandRole::operatorAction,
     {},
     {{{"scroll NAME N", "the operator drags the scroll bar to N"}}}},
    {"key",
     3,
     4,
     CommandRole::operatorAction,
     {},
     {{{"key NAME down|up CODE",
        "a key (virtual-key code) goes down or up on the control (Ctrl is held from down 17 to up 17)"},
       {"key NAME down|up CODE SHIFT", "the same with its shift state (1 Shift, 2 Ctrl, 4 Alt, added)"}}}},
    {"focus",
     1,
     1,
     CommandRole::operatorAction,
     {},
     {{{"focus NAME", "the operator moves the focus to the control"}}}},
    {"set",
     2,
     2,
     CommandRole::direct,
     {},
     {{{"set state.FIELD VALUE", "put a value straight into a console state field (no event runs)"},
       {"set state.FIELD[I] VALUE", "the same for an entry of an array field"}}}},
    {"history",
     2,
     2,
     CommandRole::direct,
     {},
     {{{"history size N",
        "before open: the console's history keeps its last N rows (1 to 252000, the default, four hours)"},
       {"history save FILE",
        "write the stored rows as a PNG picture, a grey pixel per level (its code, "
        "0 the strongest), the newest row at the top"}}}},
    {"print", 1, kAny, CommandRole::direct, {}, {{{"print EXPR...", "print EXPR = VALUE, a line each"}}}},
    {"expect",
     2,
     3,
     CommandRole::expectation,
     {},
     {{{"expect EXPR VALUE [~TOL]", "check that EXPR shows VALUE, numbers within TOL"}}}},
    {"maxticks",
     1,
     1,
     CommandRole::tickLimit,
     {},
     {{{"maxticks N",
        "this file may run N timer ticks in all (tick, clock, minute; default 100000); under --max-ticks, "
        "no more than it allows"}}}},
    {"contact",
     2,
     12,
     CommandRole::direct,
     {},
     {{{"contact add N range R bearing B course C speed S [level L]",
        "put contact N (1..8) in the water: R km away at bearing B, on course C at S knots; "
        "level L: L dB per hydrophone instead of the sonar equation's"},
       {"contact set N WORD VALUE...", "change some of contact N's range, bearing, course, speed or level"},
       {"contact remove N", "take contact N out of the water"}}}},
};

using Args = std::span<const Token>;

// A line read: its command and its words, the command's name first.
struct ParsedLine {
  const CommandSyntax* command = nullptr;  // nullptr: a blank line or a comment
  std::vector<Token> tokens;

  Args args() const { return Args(tokens).subspan(1); }
};

// Raises ScriptError for what splitLine refuses, a command name in quotes, an unknown command and a number of
// words the command does not take (naming its usage).
ParsedLine parseLine(std::string_view line);

// The timer command that runs the timer of that name (its row's timer), or nullptr.
const CommandSyntax* commandOfTimer(std::string_view timer);

// token's text, which must be written without quotes; what names it in the message otherwise.
std::string_view bareWord(const Token& token, std::string_view what);

// A form's usage with CONFIGURATION written out.
std::string expandedUsage(std::string_view usage);
// Every form's usage, a | b: what a line with the wrong number of words is told.
std::string usageOf(const CommandSyntax& command);

}  // namespace vornal::script
