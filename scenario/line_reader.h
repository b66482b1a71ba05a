// A scenario file read a line at a time, as the runner and the window's replay both read it: never more than
// one line held, and a line bounded, so that an endless input or a stray binary file ends with a message.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace vornal::script {

// Bytes a line may hold (without its line end): a line is a command, and reading stops at this bound, so that
// an endless input (/dev/zero, a FIFO) or a stray binary file ends with a message, not with the memory used
// up.
constexpr std::size_t kLongestLine = std::size_t{1} << 20;

enum class LineRead { line, end, tooLong, failed };

// The next line of in without its LF (a CR before it is kept: the lexer takes it off), reading no more than
// kLongestLine bytes of it (and the CR).
LineRead readLine(std::istream& in, std::string& line);

// Why a tooLong line is refused, without FILE:LINE:.
std::string lineTooLong();

}  // namespace vornal::script
