// A window: its controls (looked up by design name), its focus, its surface and its own events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"
#include "forms/surface.h"

namespace forms {

class Form {
 public:
  explicit Form(std::string name) : name(std::move(name)) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  std::string name;
  std::string caption;
  Color backColor = kSystemButtonFace;
  double left = 0, top = 0, width = 0, height = 0;  // design position and size, twips
  bool maximised = true;
  Surface surface;

  std::function<void(const MouseEvent&)> onMouseDown;
  // The operator asks what the window has to announce (F3); empty: it has nothing.
  std::function<void()> onAnnounceRequest;

  // The surface as a screen reader knows it: a name (empty: nothing worth naming is drawn there), what it
  // shows now, its tooltip, and where it lies (twips).
  std::string surfaceName;
  std::string surfaceDescription;
  std::string surfaceToolTip;
  double surfaceLeft = 0, surfaceTop = 0, surfaceWidth = 0, surfaceHeight = 0;

  // What the window says to a screen reader unasked, as an answer to the operator (F3): the latest text,
  // emptied once it no longer holds, and how many were made, so that the same answer made again is said
  // again.
  std::string announcement;
  unsigned announcements = 0;

  // The key reference the operator can call up: a title and its rows.
  struct KeyHelp {
    std::string key, where, effect;
  };
  std::string keyHelpTitle;
  KeyHelp keyHelpColumns;  // the columns' titles
  std::vector<KeyHelp> keyHelp;

  // Set when the caption or the focus changes; the host mirrors them and clears it.
  bool changed = true;

  Control& add(Control control);
  Control* find(std::string_view controlName);
  const Control* find(std::string_view controlName) const;
  // The control of that name; throws std::out_of_range when the form has none.
  Control& at(std::string_view controlName);

  // Controls in the order they were added, which is also the tab order.
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  Control* focus() const { return focus_; }
  void setFocusPointer(Control* control) {
    focus_ = control;
    changed = true;
  }

 private:
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
};

}  // namespace forms
