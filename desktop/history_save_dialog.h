// Where the history window saves its picture, asked in Qt's own file dialog (no desktop portal). The dialog
// deletes, renames and makes nothing, reads no file's content to show a folder (a read of a file in /proc can
// block for good), and refuses inside itself, saying why in Italian, any path it is not to write: a folder in
// /dev, /proc or /sys or the root folder (by its canonical name), a folder that is not there, a symbolic
// link or anything but a regular file at the name.
#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace vornal::desktop {

struct HistorySaveChoice {
  QString path;               // absolute, exactly the file to write
  bool wholeHistory = false;  // every stored row, rather than the picture shown
};

// The file a name typed in the dialog means: a bare name without extension gets ".png", told in the dialog;
// a path (with a folder in it) or a name with an extension is taken as it is. selected is the dialog's
// absolute reading of typed.
QString historySavePath(const QString& selected, const QString& typed);

// Why the picture is not to be written at path (absolute), one Italian sentence; empty when it may be.
QString historySaveRefusal(const QString& path);

// Asks the operator; nothing when cancelled. The dialog opens in startFolder, or in the working folder or the
// home folder when startFolder is empty or refused.
std::optional<HistorySaveChoice> askHistorySave(QWidget& parent, const QString& startFolder);

}  // namespace vornal::desktop
