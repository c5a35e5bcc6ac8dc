#include "platform/PopupMenu.h"

#include <QApplication>

#include "platform/DesignText.h"

namespace {
const QString kSeparator = QStringLiteral("-");
}

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT Change(); });
}

QStringList PopupMenu::InitialValue() const {
  QStringList rows;
  for (int i = 0; i < count(); ++i) rows << (IsSeparator(i) ? kSeparator : itemText(i));
  return rows;
}

void PopupMenu::SetInitialValue(const QStringList& rows) {
  clear();
  for (const QString& row : rows) AddRow(row);
}

void PopupMenu::AddRow(const QString& text) {
  if (text == kSeparator) {
    // Qt's separator row: a line and no text (a text would show beside the line).
    insertSeparator(count());
  } else {
    addItem(text);
  }
}

bool PopupMenu::IsSeparator(int row) const {
  return row >= 0 && row < count() &&
         itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

void PopupMenu::SetTextSize(float points) {
  size_ = points;
  setFont(DesignText::Font(QApplication::font(this), points, false, false));
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_PopupMenu.cpp"
