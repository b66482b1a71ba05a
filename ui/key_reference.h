// The operator's key reference, in Italian: every key the console answers, where and what it does; the
// pointing's keys, the access keys and the display click in the words of the console layout's claims.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "forms/form.h"
#include "model/array_configuration.h"

namespace vornal {

// A key of the key reference: where it acts and what it does, and, for a key the console's display answers,
// the words its tooltip gives it (empty: the tooltip names it not).
struct KeyRow {
  std::string_view key, where, effect;
  std::string_view tip = {};
};

// The keys of the windows themselves (help, questions, the history), listed after the controls' keys.
std::span<const KeyRow> windowKeyRows();

// Every window's key reference, made once for a caller that opens many windows (the fuzzer, a console an
// input): the selector's and each console's, in kConfigurations' order. They depend on nothing but the
// configuration, and making one is most of the cost of a new selector.
struct KeyReferences {
  std::vector<forms::Form::KeyHelp> selector;
  std::vector<std::vector<forms::Form::KeyHelp>> consoles;
};
KeyReferences makeKeyReferences();

// The reference of that configuration's console; without one, the selector's, which names what the
// display click does in each console. Copied from keys when given, made otherwise.
void addKeyReference(forms::Form& form, std::optional<ArrayConfiguration> configuration,
                     const KeyReferences* keys = nullptr);

}  // namespace vornal
