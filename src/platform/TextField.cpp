/*
 * Extends QLineEdit with design properties and reports text and focus changes as signals. Style
 * setters copy the current palette or font, change one part and set it back, so the other
 * attributes survive. A key press passes through event, which diverts Tab if asked to, and then
 * keyPressEvent, where the owner's KeyDown may consume it before the line edit acts on it.
 */
#include "platform/TextField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>

#include "platform/KeyText.h"

namespace {

bool IsEditingKey(const QKeyEvent& e) {
  for (const QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                              QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll}) {
    if (e.matches(key)) return true;
  }
  return false;
}

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT TextChange(); });
}

void TextField::SetTextColor(Color c) {
  textColor_ = c;
  QPalette p = palette();
  p.setColor(QPalette::Text, c.ToQColor());
  setPalette(p);
}

void TextField::SetBackColor(Color c) {
  backColor_ = c;
  QPalette p = palette();
  p.setColor(QPalette::Base, c.ToQColor());
  setPalette(p);
}

void TextField::SetTextFont(const QString& family) {
  textFont_ = family;
  ApplyFont();
}

void TextField::SetTextSize(float size) {
  textSize_ = size;
  ApplyFont();
}

void TextField::SetBold(bool on) {
  QFont f = font();
  f.setBold(on);
  setFont(f);
}

void TextField::SetItalic(bool on) {
  QFont f = font();
  f.setItalic(on);
  setFont(f);
}

void TextField::SetUnderline(bool on) {
  QFont f = font();
  f.setUnderline(on);
  setFont(f);
}

// Works out family and size anew from the stored fields; bold, italic and underline come along
// with the widget's current font. A default-constructed QFont supplies the application's defaults.
void TextField::ApplyFont() {
  QFont f = font();
  const bool system = textFont_.isEmpty() || textFont_.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
  f.setFamily(system ? QFont().family() : textFont_);
  if (textSize_ > 0) {
    // 12.6 becomes 13 pixels; 0.3 would round to 0, which Qt does not accept, and is raised to 1.
    f.setPixelSize(qMax(1, qRound(textSize_)));
  } else {
    f.setPointSizeF(QFont().pointSizeF());
  }
  setFont(f);
}

void TextField::SetAlignment(int alignment) {
  // Kept as given: an out-of-range value is shown left-aligned, yet Alignment() still answers it.
  alignment_ = alignment;
  static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  setAlignment((alignment >= 0 && alignment <= 3 ? kAlign[alignment] : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TextField::SetLimitText(int chars) {
  limitText_ = qMax(0, chars);
  // 32767 is QLineEdit's own default maximum. A limit below the current length cuts the text.
  setMaxLength(limitText_ > 0 ? limitText_ : 32767);
}

int TextField::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int TextField::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void TextField::SetSelection(int start, int length) {
  // The start is bounded first, so the room left for the length is never negative. In "hello",
  // start 3 and length 10 select the last 2 characters.
  start = qBound(0, start, int(text().size()));
  length = qBound(0, length, int(text().size()) - start);
  if (length > 0) {
    setSelection(start, length);
  } else {
    deselect();
    setCursorPosition(start);
  }
}

void TextField::SetSelText(const QString& text) {
  // Without a selection, del would remove the character right of the caret.
  if (hasSelectedText()) del();
  insert(text);
}

bool TextField::event(QEvent* e) {
  // A field that takes Tab keys must see them before Qt moves the focus.
  if (acceptTabs_ && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      // Reported as handled even when KeyDown declines the key, so the focus stays here.
      return true;
    }
  }
  return QLineEdit::event(e);
}

void TextField::keyPressEvent(QKeyEvent* e) {
  // The editing keys are the Edit menu's, which acts before any key handler of the window: the
  // field edits with them as the menu would, whatever its owner does with other keys.
  if (IsEditingKey(*e)) return QLineEdit::keyPressEvent(e);
  const QString key = KeyText(*e);
  // A key for which KeyText gives nothing goes straight to the line edit.
  if (!key.isEmpty() && KeyDown && KeyDown(key)) return;
  QLineEdit::keyPressEvent(e);
}

void TextField::focusInEvent(QFocusEvent* e) {
  // The base class goes first, so a GotFocus handler finds its focus work done, such as selecting
  // the text after Tab, and can override it.
  QLineEdit::focusInEvent(e);
  Q_EMIT GotFocus();
}

void TextField::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  Q_EMIT LostFocus();
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_TextField.cpp"
