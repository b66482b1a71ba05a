// When a window was first exposed, recorded by an event filter on its QWindow. Header-only and Qt only, so
// that the floor, which links nothing of the console, shares it with the console's measuring tools.
#pragma once

#include <chrono>
#include <optional>

#include <QEvent>
#include <QObject>
#include <QWindow>

namespace vornal::bench {

class ExposeWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !exposedAt && static_cast<QWindow*>(watched)->isExposed()) {
      exposedAt = std::chrono::steady_clock::now();
    }
    return false;
  }
  std::optional<std::chrono::steady_clock::time_point> exposedAt;
};

}  // namespace vornal::bench
