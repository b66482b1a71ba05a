/*
 * Writes the two comment lines that mark a recording, recognises them again, and judges from a
 * file's lines whether it ends too early. Writers and recognisers share the same constants, so a
 * change of wording changes both sides together and leaves files already written unrecognised.
 * RecordingEnd takes the lines in file order, numbered from 1, and gives its verdict after the
 * last.
 */
#include "scenario/recording_header.h"

#include <charconv>
#include <system_error>

namespace vornal::script {
namespace {

constexpr std::string_view kStart = "# vornal ";
constexpr std::string_view kWhat = " recording, ";
constexpr std::string_view kClosing = "# the state at the close: ";
constexpr std::string_view kCounted = " expectations";

}  // namespace

std::string recordingHeader(std::string_view version, std::string_view date, int screenWidth,
                            int screenHeight) {
  return std::string(kStart) + std::string(version) + std::string(kWhat) + std::string(date) + ", screen " +
         std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
}

bool isRecordingHeader(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!line.starts_with(kStart)) return false;
  line.remove_prefix(kStart.size());
  // The date and the screen size after this are not checked: "# vornal 1.0.0 recording, " is
  // enough.
  const std::size_t what = line.find(kWhat);
  // The version is one word: "1.0.0", never blank.
  return what != std::string_view::npos && what > 0 &&
         line.substr(0, what).find(' ') == std::string_view::npos;
}

std::string closingComment(std::size_t expectations) {
  return std::string(kClosing) + std::to_string(expectations) + std::string(kCounted);
}

std::optional<std::size_t> promisedExpectations(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!line.starts_with(kClosing) || !line.ends_with(kCounted)) return std::nullopt;
  // In "# the state at the close: expectations" one space belongs to both constants. The length
  // then wraps to the largest size_t, substr takes the whole rest, and from_chars finds no digit
  // in it.
  line = line.substr(kClosing.size(), line.size() - kClosing.size() - kCounted.size());
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), count);
  if (line.empty() || error != std::errc{} || end != line.data() + line.size()) return std::nullopt;
  return count;
}

void RecordingEnd::line(long number, std::string_view text, bool expectation) {
  if (number == 1) recording_ = isRecordingHeader(text);
  if (!recording_) return;
  if (const std::optional<std::size_t> promised = promisedExpectations(text)) {
    promised_ = promised;
    // A later closing comment starts the count afresh, so the last one decides.
    expectationsAfter_ = 0;
  }
  if (!expectation) return;
  expectationSeen_ = true;
  if (promised_) ++expectationsAfter_;
}

bool RecordingEnd::cutShort() const {
  return recording_ && (!expectationSeen_ || (promised_ && expectationsAfter_ < *promised_));
}

}  // namespace vornal::script
