#pragma once
#include "controls/cDisplayCanvas.h"
#include "platform/Picture.h"

// A round push button of the control bar (previous, play/pause, next).
class cButtonBlack : public cDisplayCanvas {
  Q_OBJECT
  // True while the button has the keyboard focus.
  Q_PROPERTY(bool HasFocus MEMBER HasFocus)
  // The pressed state with which the cached button picture was last rendered.
  Q_PROPERTY(bool bBufferDown MEMBER bBufferDown)

 public:
  explicit cButtonBlack(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  bool HasFocus = false;
  bool bBufferDown = false;
  // The button's picture; null until the owner makes one in the present colours.
  PicturePtr Icon;

 Q_SIGNALS:
  // A press that the button took, released inside the button.
  void Action();
  // Raised at the start of every paint with the area being repainted.
  void PaintBackground(Graphics& g, int x, int y, int width, int height);

 protected:
  void PaintArea(Graphics& g, const QRect& area) override {
    Q_EMIT PaintBackground(g, area.x(), area.y(), area.width(), area.height());
  }
};
