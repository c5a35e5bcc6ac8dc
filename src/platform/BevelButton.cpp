#include "platform/BevelButton.h"

#include "platform/DesignText.h"

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent) {
  connect(this, &QToolButton::toggled, this, [this] { ShowTriangle(); });
  connect(this, &QToolButton::clicked, this, [this] { Q_EMIT Action(); });
}

void BevelButton::SetCaption(const QString& caption) {
  caption_ = caption;
  setText(DesignText::ForButton(caption));
}

void BevelButton::SetDisclosure(bool on) {
  disclosure_ = on;
  setCheckable(on);
  setAutoRaise(on);
  ShowTriangle();
}

void BevelButton::ShowTriangle() {
  if (!disclosure_) return setArrowType(Qt::NoArrow);
  setArrowType(isChecked() ? Qt::DownArrow : Qt::RightArrow);
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_BevelButton.cpp"
