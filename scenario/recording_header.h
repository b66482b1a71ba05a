// The first line of a recording the desktop program writes: a comment that says what the file is, so that
// the runner and the window's replay can tell a recording that was cut short (killed, a full disk) from a
// scenario written by hand, which need not check anything.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vornal::script {

// "# vornal VERSION recording, DATE, screen WIDTHxHEIGHT"
std::string recordingHeader(std::string_view version, std::string_view date, int screenWidth,
                            int screenHeight);

// Whether line (its CR line end, if any, taken off first) is a recording's first line.
bool isRecordingHeader(std::string_view line);

// The comment before a recording's closing expectations, with how many follow it, so that a file cut among
// them is told from a whole one: "# the state at the close: N expectations".
std::string closingComment(std::size_t expectations);
// The count such a comment promises; nothing for any other line (the same words without a count, as older
// recordings wrote them, promise nothing).
std::optional<std::size_t> promisedExpectations(std::string_view line);

// What a file's lines say of it, taken a line at a time: a recording cut short (killed, a full disk) ends
// without its closing expectations, or with fewer than its closing comment promised.
class RecordingEnd {
 public:
  void line(long number, std::string_view text, bool expectation);
  bool cutShort() const;

 private:
  bool recording_ = false, expectationSeen_ = false;
  std::optional<std::size_t> promised_;
  std::size_t expectationsAfter_ = 0;
};

}  // namespace vornal::script
