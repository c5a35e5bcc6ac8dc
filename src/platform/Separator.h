#pragma once
#include <QFrame>

// A thin etched line across its box: horizontal when the box is wider than tall, else vertical.
class Separator : public QFrame {
  Q_OBJECT
 public:
  explicit Separator(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* e) override;
};
