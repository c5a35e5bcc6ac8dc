#pragma once
#include <QTimer>
#include <QWidget>

// The busy wheel: twelve spokes, the brightest turning once a second while it shows.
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
