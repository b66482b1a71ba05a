// The desktop program: the selector window, then the chosen console, until its window is closed.
#include <cstdint>
#include <random>

#include <QApplication>

#include "app/application.h"
#include "desktop/desktop_host.h"
#include "desktop/look.h"
#include "model/random_source.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  // Ties the windows to the installed menu entry and its icon.
  QGuiApplication::setDesktopFileName("org.vornal.Console");
  vornal::desktop::setUpLook(qtApplication);

  // Seeded once per run; never reseeded.
  std::random_device device;
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
  vornal::RandomSource random(seed);

  vornal::Application application(random);
  vornal::desktop::DesktopHost host(application);
  host.showSelector();
  return qtApplication.exec();
}
