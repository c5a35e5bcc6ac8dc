/*
 * Turns design values into QLabel settings and lets the owner take mouse presses. Each setter
 * stores its value first; font and alignment are then rebuilt from the stored fields together, so
 * setters may be called in any order. A press asks MouseDown, and the answer, kept in pressTaken_,
 * decides whether the release goes out as MouseUp or to QLabel.
 */
#include "platform/Label.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/DesignText.h"

Label::Label(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::NoFocus);
  ApplyAlignment();
  SetTextColor(color_);
}

void Label::SetText(const QString& text) {
  text_ = text;
  QString shown = DesignText::Shown(text);
  // Pairs go first: "a\r\nb" becomes "a\nb", where replacing single returns first would leave two
  // breaks.
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setText(shown);
}

void Label::SetTextSize(float points) {
  size_ = points;
  ApplyFont();
}

void Label::SetBold(bool on) {
  bold_ = on;
  ApplyFont();
}

void Label::SetUnderline(bool on) {
  underline_ = on;
  ApplyFont();
}

void Label::SetTextColor(Color color) {
  color_ = color;
  // A disabled label keeps the style's greyed text, whatever its design colour.
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::WindowText, color.ToQColor());
  p.setColor(QPalette::Inactive, QPalette::WindowText, color.ToQColor());
  setPalette(p);
}

void Label::SetTextAlign(int align) {
  align_ = align;
  ApplyAlignment();
}

void Label::SetMultiline(bool on) {
  multiline_ = on;
  setWordWrap(on);
  ApplyAlignment();
}

void Label::SetSelectable(bool on) {
  selectable_ = on;
  setTextInteractionFlags(on ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::ApplyFont() { setFont(DesignText::Font(QApplication::font(this), size_, bold_, underline_)); }

void Label::ApplyAlignment() {
  // Left also serves AlignDefault and a value outside the enum.
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (align_ == AlignCenter) horizontal = Qt::AlignHCenter;
  if (align_ == AlignRight) horizontal = Qt::AlignRight;
  // One line sits in the middle of its box; wrapped text starts at the top.
  setAlignment(horizontal | (multiline_ ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // An unset MouseDown counts as a refusal; QLabel then gets the press, which it needs for
  // selecting text.
  pressTaken_ = MouseDown && MouseDown(p.x(), p.y());
  if (!pressTaken_) QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
  if (!pressTaken_) return QLabel::mouseReleaseEvent(e);
  // Cleared before the signal, so a slot that leads back here does not find the old press still
  // taken.
  pressTaken_ = false;
  const QPoint p = e->position().toPoint();
  Q_EMIT MouseUp(p.x(), p.y());
}

void Label::enterEvent(QEnterEvent* e) {
  QLabel::enterEvent(e);
  Q_EMIT MouseEnter();
}

void Label::leaveEvent(QEvent* e) {
  QLabel::leaveEvent(e);
  Q_EMIT MouseExit();
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_Label.cpp"
