/*
 * Asks the operator where to save a picture of the history and which of two pictures to save; it
 * writes nothing itself. The dialog turns the typed name into a final path, tests that path
 * against the refusal rules, asks before replacing a file, and only then closes with the path
 * kept. The refusal functions return the message to show, and an empty string means the path is
 * accepted. The same folder rule picks the folder the dialog opens in, so it starts where saving
 * is allowed if one of the candidates passes.
 */
#include "desktop/history_save_dialog.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace vornal::desktop {
namespace {

const QString kTitle = QStringLiteral("Salva la storia dei rilevamenti");
const QString kRefusedTitle = QStringLiteral("Percorso rifiutato");
const QString kReplaceTitle = QStringLiteral("Sostituire il file?");
const QString kShown = QStringLiteral("Ciò che è mostrato (*.png)");
// Also the mark of the choice: askHistorySave compares the selected filter with this text to tell
// the two pictures apart.
const QString kStored = QStringLiteral("Tutta la storia conservata, un pixel per livello (*.png)");
const QString kNote = QStringLiteral(
    "Un nome senza estensione (storia) è salvato come storia.png; un percorso con la sua cartella è scritto "
    "così com'è. Non si salva nella radice né in /dev, /proc, /sys; qui nulla si cancella né si rinomina.");

// The folder is compared with canonical paths, so it has to be absolute and without a trailing
// slash; the other text completes the refusal's sentence.
struct SystemArea {
  QString folder;
  QString holds;
};

const SystemArea kSystemAreas[] = {
    {QStringLiteral("/dev"), QStringLiteral("i dispositivi")},
    {QStringLiteral("/proc"), QStringLiteral("i processi e il kernel")},
    {QStringLiteral("/sys"), QStringLiteral("il kernel e l'hardware")},
};

// Why nothing is saved in folder, judged by its canonical name; shown is the path the operator gave.
QString folderRefusal(const QString& folder, const QString& shown) {
  // The canonical path has its symbolic links resolved, so a link that leads into /proc is judged
  // as /proc. It is empty when the folder does not exist.
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
    return QStringLiteral("Non salvato in «%1»: la cartella %2 non c'è.").arg(shown, folder);
  if (canonical == QStringLiteral("/"))
    return QStringLiteral("Non salvato in «%1»: la radice del sistema non è una cartella per le immagini.")
        .arg(shown);
  for (const SystemArea& area : kSystemAreas) {
    // The added slash keeps the match to whole folder names: /dev/shm is inside /dev, while
    // /devices is not.
    if (canonical == area.folder || canonical.startsWith(area.folder + QLatin1Char('/'))) {
      const QString where =
          canonical == area.folder ? canonical : QStringLiteral("%1, dentro %2").arg(canonical, area.folder);
      // The three texts go in with one call, so a %1 or %2 in a file's name is shown as it is and
      // not taken for a placeholder.
      return QStringLiteral("Non salvato in «%1»: la sua cartella è %2, dove il sistema tiene %3, non file.")
          .arg(shown, where, area.holds);
    }
  }
  return {};
}

// Icons and types from what a folder's listing already tells (folder, file, link), never from a file's
// content: Qt's own provider asks the MIME database, which reads the file, and a read in /proc (kmsg) blocks.
// It is called on the model's gathering thread, so its icons are made beforehand, on this one.
class ListingIconProvider final : public QAbstractFileIconProvider {
 public:
  explicit ListingIconProvider(const QStyle& style)
      : computer_(style.standardIcon(QStyle::SP_ComputerIcon)),
        desktop_(style.standardIcon(QStyle::SP_DesktopIcon)),
        trash_(style.standardIcon(QStyle::SP_TrashIcon)),
        network_(style.standardIcon(QStyle::SP_DriveNetIcon)),
        drive_(style.standardIcon(QStyle::SP_DriveHDIcon)),
        folder_(style.standardIcon(QStyle::SP_DirIcon)),
        file_(style.standardIcon(QStyle::SP_FileIcon)),
        folderLink_(style.standardIcon(QStyle::SP_DirLinkIcon)),
        fileLink_(style.standardIcon(QStyle::SP_FileLinkIcon)) {}

  QIcon icon(IconType type) const override {
    switch (type) {
      case Computer:
        return computer_;
      case Desktop:
        return desktop_;
      case Trashcan:
        return trash_;
      case Network:
        return network_;
      case Drive:
        return drive_;
      case Folder:
        return folder_;
      case File:
        break;
    }
    return file_;
  }

  QIcon icon(const QFileInfo& info) const override {
    // Links come first because isDir() follows them: a link to a folder would otherwise get the
    // plain folder's icon. A link whose target is gone gets the file link's.
    if (info.isSymLink()) return info.isDir() ? folderLink_ : fileLink_;
    if (info.isRoot()) return drive_;
    return info.isDir() ? folder_ : file_;
  }

  QString type(const QFileInfo& info) const override {
    if (info.isSymLink()) return QStringLiteral("Collegamento");
    if (info.isDir()) return QStringLiteral("Cartella");
    if (info.isFile()) return QStringLiteral("File");
    // What exists but is neither folder nor regular file ends here, such as a device, a socket or
    // a pipe.
    return QStringLiteral("Speciale");
  }

 private:
  const QIcon computer_, desktop_, trash_, network_, drive_, folder_, file_, folderLink_, fileLink_;
};

bool confirmReplace(QWidget& parent, const QString& path) {
  QMessageBox box(QMessageBox::Warning, kReplaceTitle,
                  QStringLiteral("«%1» esiste già. Sostituirlo con l'immagine?").arg(path),
                  QMessageBox::NoButton, &parent);
  const QPushButton* replace = box.addButton(QStringLiteral("&Sostituisci"), QMessageBox::AcceptRole);
  QPushButton* keep = box.addButton(QStringLiteral("&Annulla"), QMessageBox::RejectRole);
  // Both Enter and Escape keep the existing file, so replacing it takes a deliberate choice of the
  // other button.
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  return box.clickedButton() == replace;
}

// Qt's own dialog (no portal: the same on every desktop), read-only: no delete, rename or new folder.
class SaveDialog final : public QFileDialog {
 public:
  // The dialog does not take ownership of the icon provider, so the caller has to keep it alive as
  // long as the dialog.
  SaveDialog(QWidget& parent, const QString& folder, QAbstractFileIconProvider& icons)
      : QFileDialog(&parent, kTitle, folder) {
    // Set before the rest, since the note and accept() rely on Qt's own widgets, the grid layout
    // and the name field, which a native dialog would not offer.
    setOption(DontUseNativeDialog);
    setOption(ReadOnly);
    // Asked in accept(), in Italian, once the path is one that may be written.
    setOption(DontConfirmOverwrite);
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);
    setIconProvider(&icons);
    setNameFilters({kShown, kStored});
    setLabelText(LookIn, QStringLiteral("Cartella:"));
    setLabelText(FileName, QStringLiteral("&Nome del file:"));
    setLabelText(FileType, QStringLiteral("Immagine:"));
    setLabelText(Accept, QStringLiteral("&Salva"));
    setLabelText(Reject, QStringLiteral("&Annulla"));
    // Without a grid layout the dialog simply has no note. The note takes a new row below the
    // others, across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      auto* note = new QLabel(kNote, this);
      note->setWordWrap(true);
      grid->addWidget(note, grid->rowCount(), 0, 1, -1);
    }
    // Listed again with the provider in place: Qt's own looked at the folder while the dialog was made.
    setDirectory(folder);
  }

  QString chosen() const { return chosen_; }

 protected:
  void accept() override {
    const QStringList files = selectedFiles();
    // Found by the object name Qt gives its name field. If it is missing, the typed text counts as
    // empty and the selected path is kept without an added extension.
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    // A folder, or "..", is opened, as Qt does.
    if (files.isEmpty() || typed == QStringLiteral("..") || QFileInfo(files.front()).isDir()) {
      QFileDialog::accept();
      return;
    }
    // The extension is added before the checks, so they look at the file that would be written:
    // for storia, whether storia.png exists, not storia.
    const QString path = historySavePath(files.front(), typed);
    if (const QString refusal = historySaveRefusal(path); !refusal.isEmpty()) {
      QMessageBox::warning(this, kRefusedTitle, refusal);
      // The dialog stays open after a refusal or a declined replacement, so the operator can give
      // another name.
      return;
    }
    if (QFileInfo::exists(path) && !confirmReplace(*this, path)) return;
    chosen_ = path;
    // Closes the dialog directly; QFileDialog's own accept() would process the selection again,
    // without the extension added here.
    QDialog::accept();
  }

 private:
  QString chosen_;
};

// Takes the first candidate that the save rules accept: with /proc wanted and the program running
// in /, the home folder is tried next. The temporary folder is returned even if it was refused
// too, so there is always an answer.
QString startingFolder(const QString& wanted) {
  for (const QString& folder : {wanted, QDir::currentPath(), QDir::homePath(), QDir::tempPath()}) {
    if (!folder.isEmpty() && folderRefusal(folder, folder).isEmpty()) return folder;
  }
  return QDir::tempPath();
}

}  // namespace

QString historySavePath(const QString& selected, const QString& typed) {
  const bool bareName =
      !typed.isEmpty() && !typed.contains(QLatin1Char('/')) && !typed.startsWith(QLatin1Char('~'));
  // Only the file's own name is searched for a dot, so a dot in a folder's name does not count:
  // storia in /tmp/a.b becomes /tmp/a.b/storia.png, while storia.v2 stays as typed.
  if (bareName && !QFileInfo(selected).fileName().contains(QLatin1Char('.')))
    return selected + QStringLiteral(".png");
  return selected;
}

QString historySaveRefusal(const QString& path) {
  const QFileInfo target(path);
  if (QString refusal = folderRefusal(target.absolutePath(), path); !refusal.isEmpty()) return refusal;
  // Tested before exists(), which follows links: one with a missing target would look like a new
  // file and pass.
  if (target.isSymLink())
    return QStringLiteral("Non salvato in «%1»: è un collegamento simbolico, che non si segue.").arg(path);
  if (target.exists() && !target.isFile())
    return QStringLiteral("Non salvato in «%1»: non è un file regolare.").arg(path);
  return {};
}

std::optional<HistorySaveChoice> askHistorySave(QWidget& parent, const QString& startFolder) {
  // Made before the dialog, so that it outlives the dialog's gathering thread.
  ListingIconProvider icons(*parent.style());
  SaveDialog dialog(parent, startingFolder(startFolder), icons);
  if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) return std::nullopt;
  // The flag is true for the whole stored history and false for what is shown.
  return HistorySaveChoice{dialog.chosen(), dialog.selectedNameFilter() == kStored};
}

}  // namespace vornal::desktop
