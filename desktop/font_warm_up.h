// The fonts made ready on a thread of their own while the program starts, so that the first window's first
// drawing waits less for them: the font configuration read while the toolkit connects to the display, then
// the toolkit's font database filled, and a family's fallbacks found, while the window is built.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vornal::desktop {

class FontWarmUp {
 public:
  // Starts reading the font configuration; family: the one the windows' captions are drawn in.
  explicit FontWarmUp(const char* family);
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;
  // Waits for the thread. Must end before the toolkit's application object does.
  ~FontWarmUp();

  // The toolkit's application object exists and its fonts and their substitutions are set: the font
  // database may be filled. Without this call the thread ends after the configuration.
  void toolkitStarted();

 private:
  void run();

  const char* family_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool toolkitStarted_ = false;
  bool ending_ = false;
  std::thread thread_;  // last, so that it starts once the members it uses exist
};

}  // namespace vornal::desktop
