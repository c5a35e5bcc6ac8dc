#include "platform/CheckBox.h"

#include <QApplication>

#include "platform/DesignText.h"

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QCheckBox::toggled, this, [this] { Q_EMIT Action(); });
}

void CheckBox::SetCaption(const QString& caption) {
  caption_ = caption;
  setText(DesignText::ForButton(caption));
}

void CheckBox::SetTextSize(float points) {
  size_ = points;
  setFont(DesignText::Font(QApplication::font(this), points, false, false));
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_CheckBox.cpp"
