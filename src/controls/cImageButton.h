#pragma once
#include <functional>
#include "controls/cDisplayCanvas.h"
#include "platform/Picture.h"

// A picture button of the control bar. It raises its own MouseDown after every press.
class cImageButton : public cDisplayCanvas {
  Q_OBJECT
  // Drawn pressed.
  Q_PROPERTY(bool Pressed MEMBER Pressed)
  // True: presses and releases leave Pressed alone.
  Q_PROPERTY(bool ManualSwitchPressed MEMBER ManualSwitchPressed)
  // True: Action is raised on the press instead of on the release.
  Q_PROPERTY(bool HasMenu MEMBER HasMenu)
  // The answer of the last MouseDown; True makes the release raise MouseUp.
  Q_PROPERTY(bool bMouseDownHandled MEMBER bMouseDownHandled)

 public:
  explicit cImageButton(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  bool Pressed = false;
  bool ManualSwitchPressed = false;
  bool HasMenu = false;
  bool bMouseDownHandled = false;
  // The button's picture; null until the owner makes one in the present colours.
  PicturePtr Image;

 Q_SIGNALS:
  void Action();
  void PaintBackground(Graphics& g, int x, int y, int width, int height);

 protected:
  bool HandleMouseDown(int x, int y) override {
    // The button takes every press; the owner's answer only decides whether MouseUp follows.
    bMouseDownHandled = Canvas::HandleMouseDown(x, y);
    return true;
  }
  void PaintArea(Graphics& g, const QRect& area) override {
    Q_EMIT PaintBackground(g, area.x(), area.y(), area.width(), area.height());
  }
};
