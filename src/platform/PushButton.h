#pragma once
#include <QPushButton>

// A push button with its design values: caption, text size, and whether it is its window's
// default button (Return) or cancel button (Escape). The window routes those keys; the button
// only carries the marks (and the default one looks it). Action is raised by a click.
class PushButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(float TextSize READ TextSize WRITE SetTextSize)
  Q_PROPERTY(bool Default READ Default WRITE SetDefault)
  Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)

 public:
  explicit PushButton(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  float TextSize() const { return size_; }
  void SetTextSize(float points);
  bool Default() const { return isDefault(); }
  void SetDefault(bool on) { setDefault(on); }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }

 Q_SIGNALS:
  void Action();

 private:
  QString caption_;
  float size_ = 0;
  bool cancel_ = false;
};
