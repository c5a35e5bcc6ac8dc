#pragma once
#include <QTimer>
#include <QWidget>

// The spinning progress wheel of a window at work: twelve spokes, the brightest turning once a
// second while it shows. It has no value; showing it says "busy".
class ProgressWheel : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressWheel(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QTimer timer_;
};
