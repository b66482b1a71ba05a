// The toolkit's own texts (its file dialog's labels, columns and menus, its standard buttons) in the
// console's language, Italian, whatever the session's: from the toolkit's translations, when the machine has
// them (Debian's qt6-translations-l10n).
#pragma once

class QApplication;

namespace vornal::desktop {

// Installs the toolkit's Italian translation into application; false when the machine has none, and the
// toolkit's texts stay English.
bool speakItalianInToolkitTexts(QApplication& application);

}  // namespace vornal::desktop
