#include "desktop/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace vornal::desktop {

FontWarmUp::FontWarmUp(const char* family) : family_(family), thread_([this] { run(); }) {}

FontWarmUp::~FontWarmUp() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

void FontWarmUp::toolkitStarted() {
  {
    const std::lock_guard lock(mutex_);
    toolkitStarted_ = true;
  }
  changed_.notify_one();
}

void FontWarmUp::run() {
  // The configuration's files parsed and the font caches mapped, as the library's current configuration,
  // which the toolkit's font database then uses instead of reading its own.
  FcInit();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return toolkitStarted_ || ending_; });
  if (ending_) return;
  lock.unlock();
  // The database's functions may be called from any thread; the first call fills it, under its own lock.
  QFontDatabase::families();
  // A first font of the family: the database keeps the family's fallbacks, which every thread's fonts of
  // it share. Its glyphs and sizes stay with this thread, and go with it.
  QFontMetricsF(QFont(QString::fromLatin1(family_))).height();
}

}  // namespace vornal::desktop
