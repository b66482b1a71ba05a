/*
 * Owns a form's controls and finds them by linear search, so the first of two equal names wins.
 */
#include "forms/form.h"

#include <stdexcept>

namespace forms {

Control& Form::add(Control control) {
  // Each control is allocated separately, so returned references survive the vector's growth.
  controls_.push_back(std::make_unique<Control>(std::move(control)));
  return *controls_.back();
}

Control* Form::find(std::string_view controlName) {
  for (const auto& c : controls_) {
    if (c->name == controlName) return c.get();
  }
  return nullptr;
}

const Control* Form::find(std::string_view controlName) const {
  return const_cast<Form*>(this)->find(controlName);
}

Control& Form::at(std::string_view controlName) {
  if (Control* c = find(controlName)) return *c;
  throw std::out_of_range(name + " has no control " + std::string(controlName));
}

}  // namespace forms
