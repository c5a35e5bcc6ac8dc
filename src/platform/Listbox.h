#pragma once
#include <QHeaderView>
#include <QTableWidget>
#include <functional>

class Graphics;

// A list of rows and columns with its design values: column count and widths ("70,*": 70 points,
// then the rest), heading row, row height, single or multiple selection and text size. Its owner
// may draw a cell's text itself (CellTextPaint), take a click in a cell (CellClick) or a key
// (KeyDown); Change is raised whenever the selection changes, by the user or the program, and
// CellAction when the user changes a cell's check box or text.
class Listbox : public QTableWidget {
  Q_OBJECT
  Q_PROPERTY(int ColumnCount READ columnCount WRITE SetColumnCount)
  Q_PROPERTY(QString ColumnWidths READ ColumnWidths WRITE SetColumnWidths)
  Q_PROPERTY(bool HasHeading READ HasHeading WRITE SetHasHeading)
  Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
  Q_PROPERTY(int SelectionType READ SelectionType WRITE SetSelectionType)
  Q_PROPERTY(float TextSize READ TextSize WRITE SetTextSize)

 public:
  enum Selection { SelectionSingle = 0, SelectionMultiple = 1 };

  // A width list's columns in pixels for a list `total` pixels wide: numbers are pixels, "n%" a
  // share of the width, "*" an equal share of what the others leave; missing entries share too.
  static QList<int> ColumnPixels(const QString& widths, int columns, int total);

  explicit Listbox(QWidget* parent = nullptr);

  void SetColumnCount(int columns);
  // A hidden column holds data only: it takes no share of the width.
  void SetColumnHidden(int column, bool hidden);
  QString ColumnWidths() const { return widths_; }
  void SetColumnWidths(const QString& widths);
  bool HasHeading() const { return horizontalHeader()->isVisible(); }
  void SetHasHeading(bool on) { horizontalHeader()->setVisible(on); }
  int DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }
  void SetDefaultRowHeight(int pixels);
  int SelectionType() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection ? SelectionMultiple : SelectionSingle;
  }
  void SetSelectionType(int type);
  float TextSize() const { return size_; }
  void SetTextSize(float points);

 Q_SIGNALS:
  void Change();
  void CellAction(int row, int column);

 public:
  // The owner's answers; unset, each answers False (the list draws the text, takes the click and
  // the key itself). x and y are those of the text within the cell, or of the click.
  std::function<bool(Graphics& g, int row, int column, int x, int y)> CellTextPaint;
  std::function<bool(int row, int column, int x, int y)> CellClick;
  std::function<bool(const QString& key)> KeyDown;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void commitData(QWidget* editor) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ApplyColumnWidths();

  QString widths_;
  float size_ = 0;
  bool userChanging_ = false;  // inside the handling of the user's click, key or edit
};
