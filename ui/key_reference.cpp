/*
 * Builds the table of keys from two sources: fixed rows kept here and the texts of the console
 * layout's claims. keyRows makes the claims once, then adds rows in the order they are shown, with
 * claimWords merging the consoles' texts into one. addKeyReference either runs that on the spot or
 * copies a result that makeKeyReferences prepared. The wording of pointing keys, access keys and
 * display clicks therefore changes in the layout, not here.
 */
#include "ui/key_reference.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/profile.h"
#include "ui/console_layout.h"

namespace vornal {
namespace {

constexpr std::string_view kTitle = "Tasti della console VORNAL";
constexpr std::string_view kPointingWhere = "barra del puntamento";
constexpr std::string_view kAccessKeysWhere = "ovunque";

constexpr KeyRow kListKeys[] = {
    {"Su / Giù", "una lista con il fuoco", "la voce precedente / seguente"},
};
constexpr std::string_view kHistoryWhere = "storia dei rilevamenti";

// The fixed rows that close the table. windowKeyRows hands out the same array, so a fourth field
// given to a row here also turns up in the beam display's tooltip.
constexpr KeyRow kKeysAfter[] = {
    {"Spazio", "un pulsante o una casella con il fuoco", "lo preme"},
    {"Tab / Maiusc+Tab", "ovunque", "il comando seguente / precedente"},
    {"Frecce, Invio, Spazio", "finestra delle configurazioni", "scelgono e aprono una configurazione"},
    {"F1", "ovunque", "apre questa tabella dei tasti"},
    {"F2", "una console", "apre e chiude la storia dei rilevamenti (livelli dei fasci nel tempo)",
     "F2 apre la storia dei rilevamenti"},
    {"F3", "una console",
     "annuncia il fascio più forte degli ultimi 3 secondi, con rilevamento e S/N, e se "
     "l'inseguimento automatico lo tiene",
     "F3 annuncia il fascio più forte degli ultimi secondi"},
    {"PagSu / PagGiù, rotella", kHistoryWhere,
     "indietro / avanti nel tempo di una pagina (la rotella di poco)"},
    {"Home", kHistoryWhere, "torna ad adesso"},
    {"C", kHistoryWhere, "scala di colori uniforme / colori del display della console"},
    {"Clic su una colonna", kHistoryWhere, "come un clic sul display della console in quella colonna"},
    {"Ctrl+S", kHistoryWhere, "salva in PNG ciò che è mostrato o tutta la storia"},
    {"Esc", "tabella dei tasti, storia dei rilevamenti", "la chiude"},
    {"Esc", "una console in riproduzione (--replay)",
     "ferma la riproduzione e passa la console all'operatore"},
};

// Copies the views into strings, so a finished row no longer depends on the tables or claims it
// came from.
void add(std::vector<forms::Form::KeyHelp>& rows, std::string_view key, std::string_view where,
         std::string effect) {
  rows.push_back({std::string(key), std::string(where), std::move(effect)});
}

// The first match wins. A key of 0 finds claims whose accessKey was left at its default. The
// result refers into claims, which must outlive it; a claim missing from the layout ends in the
// exception, not in an empty row.
const HelpClaim& claimOf(const std::vector<HelpClaim>& claims, HelpAction action, char key) {
  for (const HelpClaim& claim : claims) {
    if (claim.action == action && claim.accessKey == key) return claim;
  }
  throw std::logic_error("the console layout makes no claim the key reference needs");
}

// The claims of the consoles the reference speaks of, each made once: the one console, or in the selector
// every console with its caption. Making them is most of the reference's cost.
struct ConsoleClaims {
  // Empty when one console is described: claimWords then has a single text, finds it equal to
  // itself and never prints the name.
  std::string_view console;
  std::vector<HelpClaim> claims;
};

std::vector<ConsoleClaims> claimsOf(std::optional<ArrayConfiguration> configuration) {
  std::vector<ConsoleClaims> each;
  if (configuration) {
    each.push_back({{}, consoleHelpClaims(*configuration)});
    return each;
  }
  // One element per profile, in the order of profiles(); claimWords names the consoles in this
  // order.
  for (const ConfigurationProfile& profile : profiles())
    each.push_back({profile.selectorCaption, consoleHelpClaims(profile.configuration)});
  return each;
}

// The words of the claim the action (and access key) makes: the console's own, or in the selector those of
// every console, each named where they differ.
std::string claimWords(const std::vector<ConsoleClaims>& consoles, HelpAction action, char key = 0) {
  std::vector<std::pair<std::string_view, std::string>> each;
  for (const ConsoleClaims& console : consoles)
    each.emplace_back(console.console, claimOf(console.claims, action, key).text);
  // Needs at least one console, because each[0] is read. Equal texts are given once, without
  // names.
  const bool same =
      std::all_of(each.begin(), each.end(), [&](const auto& e) { return e.second == each[0].second; });
  if (same) return each[0].second;
  std::string words;
  // The separator goes in front of every part but the first: consoles A and B with the texts x and
  // y give "A: x; B: y".
  for (const auto& [console, text] : each)
    words += (words.empty() ? "" : "; ") + std::string(console) + ": " + text;
  return words;
}

}  // namespace

// The array lives as long as the program, so the span stays valid for the caller.
std::span<const KeyRow> windowKeyRows() {
  return kKeysAfter;
}

namespace {

std::vector<forms::Form::KeyHelp> keyRows(std::optional<ArrayConfiguration> configuration) {
  const std::vector<ConsoleClaims> consoles = claimsOf(configuration);
  std::vector<forms::Form::KeyHelp> rows;
  add(rows, "Sinistra / Su", kPointingWhere, claimWords(consoles, HelpAction::arrowLeft));
  add(rows, "Destra / Giù", kPointingWhere, claimWords(consoles, HelpAction::arrowRight));
  // Both Ctrl arrows share this row: the left one's words come first, then the right one's, then
  // how to return to single beams.
  add(rows, "Ctrl con una freccia", kPointingWhere,
      claimWords(consoles, HelpAction::ctrlArrowLeft) + " / " +
          claimWords(consoles, HelpAction::ctrlArrowRight) + "; senza Ctrl di nuovo un fascio");
  for (const KeyRow& row : kListKeys)
    add(rows, row.key, row.where, std::string(row.effect));
  // The access keys are the same in every console, in tab order.
  for (const HelpClaim& claim : consoles.front().claims) {
    // The first console decides which access keys get a row and in what order. claimWords then
    // looks up each key in every console, so a key that another console lacks throws.
    if (claim.action == HelpAction::accessKey) {
      // The std::string comes first because adding a char to a bare literal would move the pointer
      // instead of appending; an access key F gives "Alt+F".
      add(rows, std::string("Alt+") + claim.accessKey, kAccessKeysWhere,
          claimWords(consoles, HelpAction::accessKey, claim.accessKey));
    }
  }
  add(rows, "Clic sul display", "display dei fasci", claimWords(consoles, HelpAction::displayClick));
  for (const KeyRow& row : kKeysAfter)
    add(rows, row.key, row.where, std::string(row.effect));
  return rows;
}

}  // namespace

KeyReferences makeKeyReferences() {
  // The selector's rows come from the call without a configuration, which takes in all consoles.
  // The consoles' list starts empty and grows below.
  KeyReferences keys{keyRows(std::nullopt), {}};
  for (const ArrayConfiguration configuration : kConfigurations)
    keys.consoles.push_back(keyRows(configuration));
  return keys;
}

void addKeyReference(forms::Form& form, std::optional<ArrayConfiguration> configuration,
                     const KeyReferences* keys) {
  form.keyHelpTitle = kTitle;
  form.keyHelpColumns = {"Tasto", "Dove", "Effetto"};
  if (!keys) {
    form.keyHelp = keyRows(configuration);
  } else if (configuration) {
    // The enum's numeric value is the index, so kConfigurations must list the configurations in
    // the order of their values. A value past the end throws std::out_of_range.
    form.keyHelp = keys->consoles.at(static_cast<std::size_t>(*configuration));
  } else {
    form.keyHelp = keys->selector;
  }
}

}  // namespace vornal
