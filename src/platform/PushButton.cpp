#include "platform/PushButton.h"

#include <QApplication>

#include "platform/DesignText.h"

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
  // Return goes to the window's default button, not to whichever button has the focus.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Q_EMIT Action(); });
}

void PushButton::SetCaption(const QString& caption) {
  caption_ = caption;
  setText(DesignText::ForButton(caption));
}

void PushButton::SetTextSize(float points) {
  size_ = points;
  setFont(DesignText::Font(QApplication::font(this), points, false, false));
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_PushButton.cpp"
