#pragma once
#include <QLabel>
#include <functional>

#include "platform/Color.h"

// A text label as the windows' designs describe it: its text (a doubled ampersand shows as one,
// a carriage return breaks the line), size, weight, underline, colour and alignment, on one line
// or wrapped. It reports the mouse to its owner: MouseDown is asked, and when the owner takes the
// press, MouseUp follows at the release; MouseEnter and MouseExit report the pointer.
class Label : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE SetText)
  Q_PROPERTY(float TextSize READ TextSize WRITE SetTextSize)
  Q_PROPERTY(bool Bold READ Bold WRITE SetBold)
  Q_PROPERTY(bool Underline READ Underline WRITE SetUnderline)
  Q_PROPERTY(Color TextColor READ TextColor WRITE SetTextColor)
  Q_PROPERTY(int TextAlign READ TextAlign WRITE SetTextAlign)
  Q_PROPERTY(bool Multiline READ Multiline WRITE SetMultiline)
  Q_PROPERTY(bool Selectable READ Selectable WRITE SetSelectable)

 public:
  enum Align { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };

  explicit Label(QWidget* parent = nullptr);

  // Raised once by the owning window after all its controls exist.
  void OpenControl() { Q_EMIT Open(); }

  // The text as designed; text() is the text shown.
  QString Text() const { return text_; }
  void SetText(const QString& text);
  float TextSize() const { return size_; }
  void SetTextSize(float points);
  bool Bold() const { return bold_; }
  void SetBold(bool on);
  bool Underline() const { return underline_; }
  void SetUnderline(bool on);
  Color TextColor() const { return color_; }
  void SetTextColor(Color color);
  int TextAlign() const { return align_; }
  void SetTextAlign(int align);
  bool Multiline() const { return multiline_; }
  void SetMultiline(bool on);
  bool Selectable() const { return selectable_; }
  void SetSelectable(bool on);

 Q_SIGNALS:
  void Open();
  void MouseUp(int x, int y);
  void MouseEnter();
  void MouseExit();

 public:
  // The owner's answer to a press; unset, a press is not taken.
  std::function<bool(int x, int y)> MouseDown;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void ApplyFont();
  void ApplyAlignment();

  QString text_;
  float size_ = 0;
  bool bold_ = false;
  bool underline_ = false;
  Color color_ = Color::FromHex(0x000000);
  int align_ = AlignDefault;
  bool multiline_ = false;
  bool selectable_ = false;
  bool pressTaken_ = false;
};
