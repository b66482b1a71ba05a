/*
 * Builds the key table of a form from two sources: fixed rows held here, and the texts of the
 * layout's claims, looked up by action and access key. With a configuration the words come from
 * that console alone; without one they are gathered from every profile and merged. Rows appear in
 * the order they are added, and a claim that cannot be found throws instead of leaving a gap.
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

// Rows with a fourth string also feed the display's tooltip; in the others tip stays empty and the
// tooltip loop passes over them.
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

void add(forms::Form& form, std::string_view key, std::string_view where, std::string effect) {
  form.keyHelp.push_back({std::string(key), std::string(where), std::move(effect)});
}

// Returns the first match, as a copy, because callers pass a temporary vector that is gone once
// their expression ends. Claims without an access key hold 0, so key 0 finds those.
HelpClaim claimOf(const std::vector<HelpClaim>& claims, OperatorAction action, char key) {
  for (const HelpClaim& claim : claims) {
    if (claim.action == action && claim.accessKey == key) return claim;
  }
  throw std::logic_error("the console layout makes no claim the key reference needs");
}

// The words of the claim the action (and access key) makes: the console's own, or in the selector those of
// every console, each named where they differ.
std::string claimWords(std::optional<ArrayConfiguration> configuration, OperatorAction action, char key = 0) {
  if (configuration) return claimOf(consoleHelpClaims(*configuration), action, key).text;
  std::vector<std::pair<std::string_view, std::string>> each;
  // Every profile must make the claim, or claimOf throws; the list of profiles must not be empty,
  // since each[0] is read below.
  for (const ConfigurationProfile& profile : profiles())
    each.emplace_back(profile.selectorCaption,
                      claimOf(consoleHelpClaims(profile.configuration), action, key).text);
  const bool same =
      std::all_of(each.begin(), each.end(), [&](const auto& e) { return e.second == each[0].second; });
  // Identical words are given once, without console names.
  if (same) return each[0].second;
  std::string words;
  // Differing words are joined under their captions: captions A and B with texts x and y give "A:
  // x; B: y".
  for (const auto& [console, text] : each)
    words += (words.empty() ? "" : "; ") + std::string(console) + ": " + text;
  return words;
}

}  // namespace

std::span<const KeyRow> windowKeyRows() {
  // The span views a constant array with static storage, so it stays valid for the whole run.
  return kKeysAfter;
}

void addKeyReference(forms::Form& form, std::optional<ArrayConfiguration> configuration) {
  form.keyHelpTitle = kTitle;
  form.keyHelpColumns = {"Tasto", "Dove", "Effetto"};
  // Clearing first makes a second call replace the table instead of doubling its rows.
  form.keyHelp.clear();
  add(form, "Sinistra / Su", kPointingWhere, claimWords(configuration, OperatorAction::arrowLeft));
  add(form, "Destra / Giù", kPointingWhere, claimWords(configuration, OperatorAction::arrowRight));
  // One row covers both directions: the left and right texts are joined by " / ", and the closing
  // words say that a plain arrow moves by one beam again.
  add(form, "Ctrl con una freccia", kPointingWhere,
      claimWords(configuration, OperatorAction::ctrlArrowLeft) + " / " +
          claimWords(configuration, OperatorAction::ctrlArrowRight) + "; senza Ctrl di nuovo un fascio");
  for (const KeyRow& row : kListKeys)
    add(form, row.key, row.where, std::string(row.effect));
  // The access keys are the same in every console, in tab order.
  for (const HelpClaim& claim : consoleHelpClaims(configuration.value_or(profiles().front().configuration))) {
    // The selector takes its list of access keys from the first profile, then claimWords looks
    // each one up in all profiles. A key missing from one of them would therefore throw.
    if (claim.action == OperatorAction::accessKey) {
      add(form, std::string("Alt+") + claim.accessKey, kAccessKeysWhere,
          claimWords(configuration, OperatorAction::accessKey, claim.accessKey));
    }
  }
  add(form, "Clic sul display", "display dei fasci", claimWords(configuration, OperatorAction::displayClick));
  for (const KeyRow& row : kKeysAfter)
    add(form, row.key, row.where, std::string(row.effect));
}

}  // namespace vornal
