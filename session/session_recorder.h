// A session at the console written as it happens, in the scenario language: a header, the seed, the console
// opened, every operator's action and timer tick in the order the model ran them, and, once the console
// closes, the expectations its final state meets, so that the runner replays the file and checks it. Each
// line is on the disk as soon as it is written, so a program that is killed loses only the expectations. A
// write that fails (a full disk) leaves the file cut back to its last whole line, and nothing more is
// written.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/sampling_rate.h"
#include "session/operator_action.h"

namespace vornal {
struct Console;
}

namespace vornal::session {

class SessionRecorder {
 public:
  // fd is open for writing (files::openGrowingFile) and is the recorder's from now on.
  SessionRecorder(int fd, std::string path);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The header and the seed; false when they cannot be written (errno set), and nothing is said.
  [[nodiscard]] bool begin(std::string_view date, int screenWidth, int screenHeight, std::uint64_t seed);
  // An operator's action on the selector, before a console opens: how the choice was made.
  void choosing(const OperatorAction& action);
  void opened(const Console& console);
  void acting(const OperatorAction& action);
  void ticking(const forms::Control& timer);
  // A contact line carried out (a replayed one: the window has no other way to place a contact), written as
  // it came, so that the file replays exactly.
  void contacting(const std::string& contactLine);
  void closed(const Console& console);
  // Closes the file; false when a line could not be written, or the close reports a deferred write error.
  [[nodiscard]] bool finish();

  // What a forced end needs to keep the file's whole lines: the descriptor and their length. The length is
  // read from a signal handler, so it is a lock-free atomic.
  int fd() const { return fd_; }
  const std::atomic<off_t>& wholeBytes() const { return whole_; }
  static_assert(std::atomic<off_t>::is_always_lock_free);

 private:
  bool line(const std::string& text);

  int fd_;
  std::string path_;
  const Console* console_ = nullptr;
  std::string chosen_;
  // The runner plays a file's timer ticks up to its limit, 100000 unless a maxticks line raises it: the
  // file raises it a step at a time, before the tick that would pass it.
  static constexpr std::uint64_t kTickStep = 100000;
  std::uint64_t ticks_ = 0, tickLimit_ = kTickStep;
  // Processing ticks in a row are one "tick N" line, written before any other line, and at the latest after
  // as many ticks as a second holds, so that a killed program loses at most its last second of ticks.
  static constexpr std::uint64_t kTicksPerLine =
      static_cast<std::uint64_t>(kSamplesPerSecond / kSamplesPerTick);
  std::uint64_t pendingTicks_ = 0;
  std::string_view pendingCommand_;  // the processing timer's command
  void writeTicks();
  std::atomic<off_t> whole_{0};
  bool begun_ = false;
  bool failed_ = false;
};

// The expectations a console's state meets, one line each: captions, colours, values, list indices, the
// focus, the window's caption and the state fields that carry the session.
std::string expectations(const Console& console);

}  // namespace vornal::session
