// A session at the console written as it happens, in the scenario language: a header, the seed, the console
// opened, every operator's action and timer tick in the order the model ran them, and, once the console
// closes, the expectations its final state meets, so that the runner replays the file and checks it. Each
// line is on the disk as soon as it is written, so a program that is killed loses only the expectations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/operator_action.h"

namespace vornal {
struct Console;
}

namespace vornal::desktop {

class SessionRecorder {
 public:
  // fd is open for writing (files::openGrowingFile) and is the recorder's from now on.
  SessionRecorder(int fd, std::string path);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void begin(std::string_view date, int screenWidth, int screenHeight, std::uint64_t seed);
  // An operator's action on the selector, before a console opens: how the choice was made.
  void choosing(const OperatorAction& action);
  void opened(const Console& console);
  void acting(const OperatorAction& action);
  void ticking(const forms::Control& timer);
  void closed(const Console& console);

 private:
  void line(const std::string& text);

  int fd_;
  std::string path_;
  const Console* console_ = nullptr;
  std::string chosen_;
  // The runner plays a file's timer ticks up to its limit, 100000 unless a maxticks line raises it: the
  // file raises it a step at a time, before the tick that would pass it.
  static constexpr std::uint64_t kTickStep = 100000;
  std::uint64_t ticks_ = 0, tickLimit_ = kTickStep;
  bool failed_ = false;
};

// The expectations a console's state meets, one line each: captions, colours, values, list indices, the
// focus, the window's caption and the state fields that carry the session.
std::string expectations(const Console& console);

}  // namespace vornal::desktop
