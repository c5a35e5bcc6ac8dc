#pragma once
#include <QLineEdit>
#include <QString>
#include <functional>

#include "platform/Color.h"

// A one-line text field with the design properties the program's windows give it and its events
// as signals. KeyDown is asked first for every key: True consumes the key, False lets the field
// type it. TextChange follows every change of the text, also one made by code.
class TextField : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE SetText)
  Q_PROPERTY(Color TextColor READ TextColor WRITE SetTextColor)
  Q_PROPERTY(Color BackColor READ BackColor WRITE SetBackColor)
  // "System" (or empty) is the interface font; a size of 0 its default size.
  Q_PROPERTY(QString TextFont READ TextFont WRITE SetTextFont)
  Q_PROPERTY(float TextSize READ TextSize WRITE SetTextSize)
  Q_PROPERTY(bool Bold READ Bold WRITE SetBold)
  Q_PROPERTY(bool Italic READ Italic WRITE SetItalic)
  Q_PROPERTY(bool Underline READ Underline WRITE SetUnderline)
  Q_PROPERTY(bool Password READ Password WRITE SetPassword)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
  Q_PROPERTY(bool Border READ Border WRITE SetBorder)
  Q_PROPERTY(bool AutomaticallyCheckSpelling MEMBER automaticallyCheckSpelling_)
  // 0 default (left), 1 left, 2 centre, 3 right.
  Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
  // 0: no limit.
  Q_PROPERTY(int LimitText READ LimitText WRITE SetLimitText)
  Q_PROPERTY(int TextUnit MEMBER textUnit_)
  Q_PROPERTY(QString Mask MEMBER mask_)
  Q_PROPERTY(QString Format MEMBER format_)
  Q_PROPERTY(QString CueText READ CueText WRITE SetCueText)
  Q_PROPERTY(QString DataSource MEMBER dataSource_)
  Q_PROPERTY(QString DataField MEMBER dataField_)
  Q_PROPERTY(bool AcceptTabs MEMBER acceptTabs_)

 public:
  explicit TextField(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void SetText(const QString& text) { setText(text); }
  Color TextColor() const { return textColor_; }
  void SetTextColor(Color c);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c);
  QString TextFont() const { return textFont_; }
  void SetTextFont(const QString& family);
  float TextSize() const { return textSize_; }
  void SetTextSize(float size);
  bool Bold() const { return font().bold(); }
  void SetBold(bool on);
  bool Italic() const { return font().italic(); }
  void SetItalic(bool on);
  bool Underline() const { return font().underline(); }
  void SetUnderline(bool on);
  bool Password() const { return echoMode() == QLineEdit::Password; }
  void SetPassword(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool on) { setReadOnly(on); }
  bool Border() const { return hasFrame(); }
  void SetBorder(bool on) { setFrame(on); }
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  int LimitText() const { return limitText_; }
  void SetLimitText(int chars);
  QString CueText() const { return placeholderText(); }
  void SetCueText(const QString& text) { setPlaceholderText(text); }

  // The selection, counted in characters: its start (the caret when nothing is selected) and length.
  int SelStart() const;
  int SelLength() const;
  void SetSelection(int start, int length);
  // Replaces the selection (or inserts at the caret) with `text`.
  void SetSelText(const QString& text);

 Q_SIGNALS:
  void TextChange();
  void GotFocus();
  void LostFocus();

 public:
  // Asked first for every key: True consumes it. Unset it answers False and the field types the key.
  std::function<bool(const QString& key)> KeyDown;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void ApplyFont();

  Color textColor_ = Color::Rgb(0, 0, 0);
  Color backColor_ = Color::Rgb(255, 255, 255);
  QString textFont_ = QStringLiteral("System");
  float textSize_ = 0;
  int alignment_ = 0;
  int limitText_ = 0;
  bool automaticallyCheckSpelling_ = false;
  int textUnit_ = 0;
  QString mask_;
  QString format_;
  QString dataSource_;
  QString dataField_;
  bool acceptTabs_ = false;
};
