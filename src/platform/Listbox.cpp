/*
 * Shows a table whose cell text the owner may draw and whose clicks and keys it may take before Qt
 * does. Column widths come from a text such as "50%,*,40", which ApplyColumnWidths passes to
 * ColumnPixels again whenever the text, the column count, a column's hiding or the viewport
 * changes. userChanging_ is up only while Qt handles a mouse, key or commit event, so item changes
 * made outside those calls raise no CellAction.
 */
#include "platform/Listbox.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/DesignText.h"
#include "platform/Graphics.h"
#include "platform/KeyText.h"

namespace {

// Draws the cell as Qt does, then its text unless the list's owner drew it.
class CellDelegate : public QStyledItemDelegate {
 public:
  // The list is also the QObject parent, so the delegate is deleted with it and list_ needs no
  // null check.
  explicit CellDelegate(Listbox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // With the text taken out, the style draws just the rest of the cell, and the text can then
    // come from either the owner or the list.
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
    const QPalette::ColorRole role = (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // When the owner answers false, the list's own text is drawn below, over anything the owner
    // has painted.
    if (list_->CellTextPaint && PaintByOwner(painter, cell, index, textRect, role)) return;
    style->drawItemText(painter, textRect, int(cell.displayAlignment), cell.palette,
                        bool(cell.state & QStyle::State_Enabled), text, role);
  }

 private:
  // The owner draws in the part of the cell that the list would give its text: right of the
  // check box, if the cell has one, to the cell's right edge, in the list's font and in the
  // colour the list would give the text. x is where the list would start the text, y its baseline.
  bool PaintByOwner(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index,
                    const QRect& textRect, QPalette::ColorRole role) const {
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    int left = cell.rect.left();
    if (cell.features & QStyleOptionViewItem::HasCheckIndicator)
      left = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, cell.widget).right() + 1;
    // QRect::right() is the last pixel inside, hence the + 1: a cell from 10 to 109 whose check
    // box ends at 25 gives left 26 and width 84. A column narrower than its check box gives 0, not
    // a negative width.
    const QRect area(left, cell.rect.top(), std::max(0, cell.rect.right() + 1 - left), cell.rect.height());
    const QFontMetrics metrics(cell.font);
    // Centres one line of text in the rectangle: top 40, height 20, font height 16 and ascent 12
    // give 40 + 2 + 12 = 54.
    const int baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();

    // The owner draws with the area's corner as 0, 0. The restore below undoes the shift and any
    // painter state set since, which paint relies on when it still has to draw the text itself.
    painter->save();
    painter->translate(area.topLeft());
    Graphics g(painter, area.width(), area.height());
    g.SetClip(0, 0, area.width(), area.height());
    g.SetTextFont(cell.font.family());
    const double dpi = painter->device() ? painter->device()->logicalDpiY() : 96.0;
    // pixelSize() is -1 for a font set in points, so the size is converted: 9 points at 96 dpi are
    // 12 pixels.
    g.SetTextSize(cell.font.pixelSize() > 0 ? cell.font.pixelSize() : cell.font.pointSizeF() * dpi / 72.0);
    const QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    g.SetForeColor(Color::FromQColor(cell.palette.color(group, role)));
    const bool drawn =
        list_->CellTextPaint(g, index.row(), index.column(), textRect.left() - area.left(), baseline - area.top());
    painter->restore();
    return drawn;
  }

  Listbox* list_;
};

}  // namespace

// Fixed and percentage widths are settled first, and the columns still at -1 share what is left.
// "50%,*,40" for 4 columns in 300 pixels gives 150, 55, 40, 55: 190 are used and the star and the
// missing fourth part split 110. Empty, unreadable and negative parts share in the same way.
QList<int> Listbox::ColumnPixels(const QString& widths, int columns, int total) {
  QList<int> pixels(qMax(0, columns), -1);
  const QStringList parts = widths.split(QLatin1Char(','));
  int used = 0;
  int shared = 0;
  for (int c = 0; c < columns; ++c) {
    const QString part = c < parts.size() ? parts[c].trimmed() : QString();
    bool ok = false;
    if (part.endsWith(QLatin1Char('%'))) {
      const double share = part.chopped(1).toDouble(&ok);
      if (ok) pixels[c] = int(total * share / 100.0);
    } else if (!part.isEmpty() && part != QLatin1String("*")) {
      const int n = part.toInt(&ok);
      if (ok) pixels[c] = n;
    }
    if (pixels[c] >= 0) {
      used += pixels[c];
    } else {
      ++shared;
    }
  }
  // Fixed widths that already fill the total leave 0 for the sharing columns. The division rounds
  // down, so 3 columns sharing 200 get 66 each and 2 pixels stay unused.
  const int rest = shared > 0 ? qMax(0, total - used) / shared : 0;
  for (int& p : pixels) {
    if (p < 0) p = rest;
  }
  return pixels;
}

Listbox::Listbox(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new CellDelegate(this));
  setShowGrid(false);
  setWordWrap(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  verticalHeader()->setVisible(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed stops the user from dragging a column's edge; setColumnWidth still works.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsMovable(false);
  SetColumnCount(1);
  SetSelectionType(SelectionSingle);
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] { Q_EMIT Change(); });
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Only the user's changes: a click on a cell's check box, or an edit being committed.
    if (userChanging_) Q_EMIT CellAction(item->row(), item->column());
  });
}

void Listbox::SetColumnCount(int columns) {
  setColumnCount(qMax(1, columns));
  ApplyColumnWidths();
}

void Listbox::SetColumnWidths(const QString& widths) {
  widths_ = widths;
  ApplyColumnWidths();
}

void Listbox::SetDefaultRowHeight(int pixels) {
  // The minimum comes down first if the new height is below it, and is never raised here: from 24,
  // a height of 18 makes it 18 and a height of 30 leaves it.
  verticalHeader()->setMinimumSectionSize(qMin(pixels, verticalHeader()->minimumSectionSize()));
  verticalHeader()->setDefaultSectionSize(pixels);
}

void Listbox::SetSelectionType(int type) {
  setSelectionMode(type == SelectionMultiple ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
}

void Listbox::SetTextSize(float points) {
  size_ = points;
  setFont(DesignText::Font(QApplication::font(this), points, false, false));
}

void Listbox::SetColumnHidden(int column, bool hidden) {
  setColumnHidden(column, hidden);
  ApplyColumnWidths();
}

void Listbox::ApplyColumnWidths() {
  QStringList widths = widths_.split(QLatin1Char(','));
  while (widths.size() < columnCount()) widths << QString();
  // A hidden column counts as 0 so that it takes no share: "*,*,*" in 300 pixels with the middle
  // one hidden gives the others 150 each.
  for (int c = 0; c < columnCount(); ++c) {
    if (isColumnHidden(c)) widths[c] = QStringLiteral("0");
  }
  const QList<int> pixels = ColumnPixels(widths.join(QLatin1Char(',')), columnCount(), viewport()->width());
  for (int c = 0; c < pixels.size(); ++c) {
    // The 0 of a hidden column serves the sum only and is not set as its width.
    if (!isColumnHidden(c)) setColumnWidth(c, pixels[c]);
  }
}

void Listbox::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  // Also reached when the vertical scroll bar comes or goes, since that changes the viewport's
  // width.
  ApplyColumnWidths();
}

void Listbox::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex index = indexAt(p);
  if (index.isValid() && CellClick) {
    const QRect cell = visualRect(index);
    // The owner gets the point relative to the cell. If it takes the press, Qt never sees it, so
    // the selection stays as it was.
    if (CellClick(index.row(), index.column(), p.x() - cell.x(), p.y() - cell.y())) return;
  }
  userChanging_ = true;
  QTableWidget::mousePressEvent(e);
  userChanging_ = false;
}

void Listbox::mouseReleaseEvent(QMouseEvent* e) {
  // Qt toggles a cell's check box on the release, so the flag has to be up here too.
  userChanging_ = true;
  QTableWidget::mouseReleaseEvent(e);
  userChanging_ = false;
}

void Listbox::keyPressEvent(QKeyEvent* e) {
  const QString key = KeyText(*e);
  // A key without a key text goes straight to Qt. So does one the owner declines, and Space may
  // then toggle a check box, hence the flag.
  if (!key.isEmpty() && KeyDown && KeyDown(key)) return;
  userChanging_ = true;
  QTableWidget::keyPressEvent(e);
  userChanging_ = false;
}

void Listbox::commitData(QWidget* editor) {
  // An edit is committed from the editor, outside the mouse and key handlers above, so the flag is
  // raised here as well.
  userChanging_ = true;
  QTableWidget::commitData(editor);
  userChanging_ = false;
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_Listbox.cpp"
