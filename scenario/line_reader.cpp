#include "scenario/line_reader.h"

#include <istream>

namespace vornal::script {

LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  char c = 0;
  while (in.get(c)) {
    if (c == '\n') break;
    // One byte more than the bound, so that a CR LF line end of a line of kLongestLine bytes still fits.
    if (line.size() > kLongestLine) return LineRead::tooLong;
    line += c;
  }
  if (in.bad()) return LineRead::failed;
  if (!in && line.empty()) return LineRead::end;
  // The CR of a CR LF line end does not count (the lexer takes it off).
  return line.size() - (line.ends_with('\r') ? 1 : 0) > kLongestLine ? LineRead::tooLong : LineRead::line;
}

std::string lineTooLong() {
  return "line longer than " + std::to_string(kLongestLine) +
         " bytes (1 MiB); a scenario line is a command, not data";
}

}  // namespace vornal::script
