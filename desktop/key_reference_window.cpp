/*
 * Fills a read-only, three-column table from the key help a form carries, in a dialog that leaves
 * the other windows usable. The constructor does all the work and its order matters: font, rows,
 * column widths, then a window size summed from those widths. The texts are copied into the
 * table's items, so nothing here refers to the form afterwards.
 */
#include "desktop/key_reference_window.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vornal::desktop {
namespace {

constexpr double kReferencePoints = 11;

QString toQString(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

KeyReferenceWindow::KeyReferenceWindow(const forms::Form& form, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KeyReference"));
  setWindowTitle(toQString(form.keyHelpTitle));
  setAccessibleName(windowTitle());
  setModal(false);
  // Read at a glance: larger than the console's small captions.
  QFont readable = font();
  // Set before the columns are measured, because the table inherits this font and the widths
  // depend on it.
  readable.setPointSizeF(kReferencePoints);
  setFont(readable);
  auto* table = new QTableWidget(static_cast<int>(form.keyHelp.size()), 3, this);
  table->setObjectName(QStringLiteral("KeyTable"));
  table->setAccessibleName(windowTitle());
  table->setHorizontalHeaderLabels({toQString(form.keyHelpColumns.key), toQString(form.keyHelpColumns.where),
                                    toQString(form.keyHelpColumns.effect)});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(false);
  for (int row = 0; row < table->rowCount(); ++row) {
    const forms::Form::KeyHelp& k = form.keyHelp[static_cast<std::size_t>(row)];
    table->setItem(row, 0, new QTableWidgetItem(toQString(k.key)));
    table->setItem(row, 1, new QTableWidgetItem(toQString(k.where)));
    table->setItem(row, 2, new QTableWidgetItem(toQString(k.effect)));
  }
  // Measures the items already present, so it has to follow the loop that fills them.
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table);

  // Wide enough for every row, within the screen.
  int width = table->verticalHeader()->width() + 4 * table->frameWidth();
  for (int column = 0; column < table->columnCount(); ++column)
    width += table->columnWidth(column);
  const int height = table->horizontalHeader()->height() + table->rowCount() * table->rowHeight(0) +
                     4 * table->frameWidth() + layout->contentsMargins().top() * 2;
  QSize size(width + layout->contentsMargins().left() * 2, height);
  // Without a parent there is no screen to ask, and the size stays unbounded.
  if (const QScreen* s = parent ? parent->screen() : nullptr) {
    // On a usable area of 1920 by 1080 the window gets at most 1728 by 972, and the table scrolls
    // beyond that.
    size = size.boundedTo(s->availableGeometry().size() * 9 / 10);
  }
  resize(size);
  table->setCurrentCell(0, 0);
}

}  // namespace vornal::desktop
