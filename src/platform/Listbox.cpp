#include "platform/Listbox.h"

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
  explicit CellDelegate(Listbox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
    const QPalette::ColorRole role = (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    if (list_->CellTextPaint) {
      painter->save();
      painter->translate(option.rect.topLeft());
      Graphics g(painter, option.rect.width(), option.rect.height());
      // The owner draws in the colour the list would give the cell's text.
      const QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
      g.SetForeColor(Color::FromQColor(cell.palette.color(group, role)));
      const QPoint at = textRect.topLeft() - option.rect.topLeft();
      const bool drawn = list_->CellTextPaint(g, index.row(), index.column(), at.x(), at.y());
      painter->restore();
      if (drawn) return;
    }
    style->drawItemText(painter, textRect, int(cell.displayAlignment), cell.palette,
                        bool(cell.state & QStyle::State_Enabled), text, role);
  }

 private:
  Listbox* list_;
};

}  // namespace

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
  verticalHeader()->setMinimumSectionSize(qMin(pixels, verticalHeader()->minimumSectionSize()));
  verticalHeader()->setDefaultSectionSize(pixels);
}

void Listbox::SetSelectionType(int type) {
  setSelectionMode(type == SelectionMultiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void Listbox::SetTextSize(float points) {
  size_ = points;
  setFont(DesignText::Font(QApplication::font(this), points, false, false));
}

void Listbox::ApplyColumnWidths() {
  const QList<int> pixels = ColumnPixels(widths_, columnCount(), viewport()->width());
  for (int c = 0; c < pixels.size(); ++c) setColumnWidth(c, pixels[c]);
}

void Listbox::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  ApplyColumnWidths();
}

void Listbox::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex index = indexAt(p);
  if (index.isValid() && CellClick) {
    const QRect cell = visualRect(index);
    if (CellClick(index.row(), index.column(), p.x() - cell.x(), p.y() - cell.y())) return;
  }
  userChanging_ = true;
  QTableWidget::mousePressEvent(e);
  userChanging_ = false;
}

void Listbox::mouseReleaseEvent(QMouseEvent* e) {
  userChanging_ = true;
  QTableWidget::mouseReleaseEvent(e);
  userChanging_ = false;
}

void Listbox::keyPressEvent(QKeyEvent* e) {
  const QString key = KeyText(*e);
  if (!key.isEmpty() && KeyDown && KeyDown(key)) return;
  userChanging_ = true;
  QTableWidget::keyPressEvent(e);
  userChanging_ = false;
}

void Listbox::commitData(QWidget* editor) {
  userChanging_ = true;
  QTableWidget::commitData(editor);
  userChanging_ = false;
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_Listbox.cpp"
