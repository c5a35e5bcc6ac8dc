#pragma once
#include "platform/Canvas.h"

// A canvas that also reports the pointer entering and leaving it.
class HoverCanvas : public Canvas {
  Q_OBJECT
 public:
  explicit HoverCanvas(QWidget* parent = nullptr);

 Q_SIGNALS:
  void MouseEnter();
  void MouseExit();

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
};
