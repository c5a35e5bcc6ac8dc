#pragma once
#include <QToolButton>

// A bevel button with its design values: caption, and with Disclosure a disclosure triangle that
// points right while its value is off and down while it is on, the value turning at each click.
// Action is raised by a click.
class BevelButton : public QToolButton {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Disclosure READ Disclosure WRITE SetDisclosure)
  Q_PROPERTY(bool Value READ Value WRITE SetValue)

 public:
  explicit BevelButton(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool Disclosure() const { return disclosure_; }
  void SetDisclosure(bool on);
  bool Value() const { return isChecked(); }
  void SetValue(bool on) { setChecked(on); }

 Q_SIGNALS:
  void Action();

 private:
  void ShowTriangle();

  QString caption_;
  bool disclosure_ = false;
};
