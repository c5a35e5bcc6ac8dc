#pragma once
#include <QCheckBox>

// A check box with its design values: caption, value (ticked) and text size. Action is raised
// whenever the value changes, whether the user or the program changed it; an owner that must not
// act on the program's own changes tells them apart itself.
class CheckBox : public QCheckBox {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Value READ Value WRITE SetValue)
  Q_PROPERTY(float TextSize READ TextSize WRITE SetTextSize)

 public:
  explicit CheckBox(QWidget* parent = nullptr);

  // Raised once by the owning window after all its controls exist.
  void OpenControl() { Q_EMIT Open(); }

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool Value() const { return isChecked(); }
  void SetValue(bool ticked) { setChecked(ticked); }
  float TextSize() const { return size_; }
  void SetTextSize(float points);

 Q_SIGNALS:
  void Action();
  void Open();

 private:
  QString caption_;
  float size_ = 0;
};
