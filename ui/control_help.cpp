#include "ui/control_help.h"

#include <algorithm>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

#include "ui/key_reference.h"

namespace vornal {
namespace {

// One control: an empty name is the caption's, a 0 access key the caption's own.
struct ControlHelp {
  std::string_view control;
  std::string_view accessibleName;
  std::string_view toolTip;
  char accessKey = 0;
};

constexpr ControlHelp kConsoleHelp[] = {
    {"Frame4", "Pannello delle letture", ""},
    {"Frame1", "Pannello dei comandi", ""},
    {"Label4", "Scala dei rilevamenti", "Rilevamenti in gradi sotto il display dei fasci"},
    {"Label1", "S/N (dB)", "Rapporto segnale/rumore del fascio puntato, in dB"},
    {"Label3", "RC (Sec.)", "Costante di tempo dell'integrazione, in secondi"},
    {"Label5", "BRQ (gradi)", "Rilevamento del fascio puntato, in gradi"},
    {"Frame8", "R.Stim. (Km)  R.Port.", "Portata stimata e portata prevista, in km, dopo \"Calcolo\""},
    {"Label7", "R.Stim. (Km)", "Portata stimata, in km, dopo \"Calcolo\"; si svuota ogni minuto"},
    {"Label9", "R.Port. (Km)", "Portata prevista, in km, dopo \"Calcolo\"; si svuota ogni minuto"},
    {"Label6", "Tempo di Acc.", "Minuti trascorsi dall'apertura della console"},
    {"Frame5", "", "Costante di tempo dell'integrazione (Alt+Z)"},
    {"Combo2", "Integrazione",
     "Sceglie la costante di tempo dell'integrazione e i suoi parametri (Alt+Z, poi Su / Giù)"},
    {"Frame6", "", "Si illumina quando la barra del puntamento ha il fuoco"},
    {"HScroll1", "Puntamento",
     "Punta il display su un fascio: frecce di un fascio, con Ctrl di 20; anche un clic sul display"},
    {"Frame7", "", "Portata stimata e prevista per la velocità, lo stato del mare e la propagazione (Alt+C)"},
    {"Combo1", "Vb (Kn)", "Velocità del bersaglio in nodi (Alt+C, poi Su / Giù)"},
    {"Combo3", "SS", "Stato del mare (Tab dalla velocità, poi Su / Giù)"},
    {"Combo4", "Prop.", "Legge di propagazione: sferica o sferica/cilindrica (Su / Giù)"},
    {"Label2", "", "Velocità, stato del mare e propagazione delle tre liste sopra"},
    {"Command1", "", "Calcola la portata stimata e la portata prevista (Alt+L, o Spazio)", 'L'},
    {"Check4", "", "Bersagli simulati al posto del rumore, inserita / esclusa (Alt+S)"},
    {"Command4", "", "Ripristina i parametri di partenza e reinserisce Fz (Alt+R, o Spazio)", 'R'},
    {"Label8", "", "Targa della console"},
    {"Check1", "", "Inseguimento automatico del fascio più forte vicino al puntamento (Alt+I)"},
    {"Check2", "", "Interpolazione dei fasci sul display, inserita / esclusa (Alt+T)"},
    {"Command7", "", "Riduce il guadagno video: display più debole (Alt+V, o Spazio)"},
    {"Command14", "", "Allinea il puntamento audio al puntamento (Alt+P, o Spazio)"},
    {"Command8", "", "Aumenta il guadagno video: display più forte (Alt+G, o Spazio)"},
    {"Check3", "", "Esclude / reinserisce la polarizzazione Fz (Alt+F)"},
    {"Command2", "", "Riduce la polarizzazione Fz: display più forte (Alt+A, o Spazio)", 'A'},
    {"Command3", "", "Aumenta la polarizzazione Fz: display più debole (Alt+D, o Spazio)", 'D'},
};

constexpr ControlHelp kSelectorHelp[] = {
    {"Label4", "", "Apre la console della base circolare (Invio o Spazio)"},
    {"Label7", "", "Apre la console della base d'illuminazione (Invio o Spazio)"},
    {"Label6", "", "Apre la console della base conforme (Invio o Spazio)"},
};

// The beam display lies between the border strips, from the readout panel down to the base line.
constexpr std::string_view kDisplayName = "Display dei fasci";
constexpr double kDisplayLeft = 600, kDisplayTop = 1140, kDisplayRight = 11350, kDisplayBottom = 5200;

// The bearing scale's text and its tick lines, left to right as the layout may hold them.
constexpr std::string_view kScaleLabel = "Label4";
constexpr std::string_view kTickLines[] = {"Line9", "Line3", "Line4", "Line5", "Line10"};

void describe(forms::Form& form, std::span<const ControlHelp> rows) {
  for (const ControlHelp& row : rows) {
    forms::Control* c = form.find(row.control);
    if (!c) continue;
    c->accessibleName = row.accessibleName;
    c->toolTip = row.toolTip;
    c->accessKey = row.accessKey;
    c->changed = true;
  }
}

std::vector<std::string> wordsOf(const std::string& caption) {
  std::istringstream in(caption);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// The scale's blanks put its captions over the ticks only in the font they were counted for: each caption
// is anchored at its tick instead, left to right.
void anchorScaleCaptions(forms::Form& form) {
  forms::Control* scale = form.find(kScaleLabel);
  if (!scale) return;
  std::vector<double> ticks;
  for (std::string_view name : kTickLines) {
    if (const forms::Control* line = form.find(name)) ticks.push_back(line->x1);
  }
  std::sort(ticks.begin(), ticks.end());
  if (ticks.empty() || wordsOf(scale->caption).size() != ticks.size()) return;
  scale->captionAnchors.clear();
  for (double x : ticks)
    scale->captionAnchors.push_back(x - scale->left);
  scale->changed = true;
}

}  // namespace

void describeConsoleControls(forms::Form& form) {
  describe(form, kConsoleHelp);
  anchorScaleCaptions(form);
  form.surfaceName = kDisplayName;
  form.surfaceLeft = kDisplayLeft;
  form.surfaceTop = kDisplayTop;
  form.surfaceWidth = kDisplayRight - kDisplayLeft;
  form.surfaceHeight = kDisplayBottom - kDisplayTop;
  addKeyReference(form);
  form.changed = true;
}

void describeSelectorControls(forms::Form& form) {
  describe(form, kSelectorHelp);
  addKeyReference(form);
  form.changed = true;
}

}  // namespace vornal
