#include "desktop/state_dump.h"

#include <cstdio>
#include <sstream>

#include <QSaveFile>

#include "desktop/layout_scale.h"
#include "model/console.h"

namespace vornal::desktop {
namespace {

std::string colour(forms::Color c) {
  char text[16];
  std::snprintf(text, sizeof text, "&H%08X", static_cast<unsigned>(c));
  return text;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

}  // namespace

std::string stateDump(const Console& console) {
  const ConsoleState& s = console.state;
  std::ostringstream out;
  out << "state.videoGain " << number(s.videoGain) << '\n'
      << "state.fzLevel " << number(s.fzLevel) << '\n'
      << "state.rcSeconds " << number(s.rcSeconds) << '\n'
      << "state.integrationFactor " << number(s.integrationFactor) << '\n'
      << "state.pointedBeam " << s.pointedBeam << '\n'
      << "focus " << (console.form.focus() ? console.form.focus()->name : std::string()) << '\n';
  for (const auto& c : console.form.controls()) {
    const QRectF r = windowRectOf(console.form, *c);
    out << c->name << ".Rect " << number(r.x()) << ' ' << number(r.y()) << ' ' << number(r.width()) << ' '
        << number(r.height()) << '\n';
    out << c->name << ".Caption \"" << c->caption << "\"\n"
        << c->name << ".BackColor " << colour(c->backColor) << '\n'
        << c->name << ".Enabled " << (c->enabled ? "True" : "False") << '\n';
    switch (c->kind) {
      case forms::ControlKind::checkBox:
        out << c->name << ".Value " << c->value << '\n';
        break;
      case forms::ControlKind::hScrollBar:
        out << c->name << ".Value " << c->value << '\n'
            << c->name << ".SmallChange " << c->smallChange << '\n';
        break;
      case forms::ControlKind::comboBox:
        out << c->name << ".ListIndex " << c->listIndex << '\n'
            << c->name << ".Text \"" << c->text() << "\"\n";
        break;
      default:
        break;
    }
  }
  return out.str();
}

void StateDumpFile::write(const Console& console) {
  std::string dump = stateDump(console);
  if (dump == last_) return;
  QSaveFile file(QString::fromStdString(path_));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(dump.data(), static_cast<qint64>(dump.size()));
  if (file.commit()) last_ = std::move(dump);
}

}  // namespace vornal::desktop
