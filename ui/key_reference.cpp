#include "ui/key_reference.h"

#include <string>
#include <string_view>

#include "ui/console_layout.h"

namespace vornal {
namespace {

struct KeyRow {
  std::string_view key, where, effect;
};

constexpr std::string_view kTitle = "Tasti della console VORNAL";

// The keys that belong to no one control; the access keys come between them, from the layout's rows.
constexpr KeyRow kKeysBefore[] = {
    {"Sinistra / Su", "barra del puntamento", "un fascio a sinistra"},
    {"Destra / Giù", "barra del puntamento", "un fascio a destra"},
    {"Ctrl con una freccia", "barra del puntamento", "passi di 20 fasci; rilasciando Ctrl, passi di 1"},
    {"Su / Giù", "una lista con il fuoco", "la voce precedente / seguente"},
};
constexpr std::string_view kAccessKeysWhere = "ovunque";
constexpr KeyRow kKeysAfter[] = {
    {"Spazio", "un pulsante o una casella con il fuoco", "lo preme"},
    {"Tab / Maiusc+Tab", "ovunque", "il comando seguente / precedente"},
    {"Frecce, Invio, Spazio", "finestra delle configurazioni", "scelgono e aprono una configurazione"},
    {"F1", "ovunque", "questa tabella dei tasti"},
};

}  // namespace

void addKeyReference(forms::Form& form) {
  form.keyHelpTitle = kTitle;
  form.keyHelpColumns = {"Tasto", "Dove", "Effetto"};
  form.keyHelp.clear();
  for (const KeyRow& row : kKeysBefore)
    form.keyHelp.push_back({std::string(row.key), std::string(row.where), std::string(row.effect)});
  for (const AccessKeyUse& use : consoleAccessKeys())
    form.keyHelp.push_back(
        {std::string("Alt+") + use.key, std::string(kAccessKeysWhere), std::string(use.effect)});
  for (const KeyRow& row : kKeysAfter)
    form.keyHelp.push_back({std::string(row.key), std::string(row.where), std::string(row.effect)});
}

}  // namespace vornal
