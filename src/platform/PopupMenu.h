#pragma once
#include <QComboBox>
#include <QStringList>

// A popup menu with its design values: its rows (a row "-" is a separator, which still counts as
// a row), the selected row (-1: none) and text size. Change is raised whenever the selected row
// changes, whether the user or the program changed it.
class PopupMenu : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QStringList InitialValue READ InitialValue WRITE SetInitialValue)
  Q_PROPERTY(int ListIndex READ ListIndex WRITE SetListIndex)
  Q_PROPERTY(float TextSize READ TextSize WRITE SetTextSize)

 public:
  explicit PopupMenu(QWidget* parent = nullptr);

  // The rows' texts, separators as "-".
  QStringList InitialValue() const;
  // Replaces every row.
  void SetInitialValue(const QStringList& rows);
  void AddRow(const QString& text);
  int ListIndex() const { return currentIndex(); }
  void SetListIndex(int row) { setCurrentIndex(row); }
  float TextSize() const { return size_; }
  void SetTextSize(float points);
  bool IsSeparator(int row) const;

 Q_SIGNALS:
  void Change();

 private:
  float size_ = 0;
};
