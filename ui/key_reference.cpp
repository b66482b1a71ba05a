#include "ui/key_reference.h"

#include <string_view>

namespace vornal {
namespace {

struct KeyRow {
  std::string_view key, where, effect;
};

constexpr std::string_view kTitle = "Tasti della console VORNAL";

constexpr KeyRow kKeys[] = {
    {"Sinistra / Su", "barra del puntamento", "un fascio a sinistra"},
    {"Destra / Giù", "barra del puntamento", "un fascio a destra"},
    {"Ctrl con una freccia", "barra del puntamento", "passi di 20 fasci; rilasciando Ctrl, passi di 1"},
    {"Su / Giù", "una lista con il fuoco", "la voce precedente / seguente"},
    {"Alt+Z", "ovunque", "fuoco alla lista \"Integrazione\""},
    {"Alt+C", "ovunque", "fuoco alla prima lista di \"Calcoli di portata\""},
    {"Alt+L", "ovunque", "\"Calcolo\" delle portate"},
    {"Alt+S", "ovunque", "\"Simul.\" inserita / esclusa"},
    {"Alt+R", "ovunque", "\"Riprist.  param.\": i parametri di partenza"},
    {"Alt+I", "ovunque", "\"Ins. Aut.\" inserito / escluso"},
    {"Alt+T", "ovunque", "\"Interp.\" inserita / esclusa"},
    {"Alt+G", "ovunque", "\"G.video +\""},
    {"Alt+V", "ovunque", "\"G.video -\""},
    {"Alt+P", "ovunque", "\"Puntam. Audio\""},
    {"Alt+F", "ovunque", "\"Fz\" escluso / inserito"},
    {"Alt+A", "ovunque", "\"Fz +\""},
    {"Alt+D", "ovunque", "\"Fz -\""},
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
  for (const KeyRow& row : kKeys) {
    form.keyHelp.push_back({std::string(row.key), std::string(row.where), std::string(row.effect)});
  }
}

}  // namespace vornal
