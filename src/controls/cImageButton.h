#pragma once
#include <QRect>

#include "controls/BarControlDelegate.h"
#include "controls/cDisplayCanvas.h"
#include "platform/Picture.h"

// A picture button of the control bar: a theme-coloured picture at half the button's size,
// darkened while pressed, thin darker lines at its left and right edges and, for a button that
// opens a menu, a small drop-down arrow at its lower right. A menu button acts on the press, so
// its owner shows the menu while the button shows pressed; the others act on the release.
class cImageButton : public cDisplayCanvas {
  Q_OBJECT
  // Drawn pressed.
  Q_PROPERTY(bool Pressed MEMBER Pressed)
  // True: only the owner sets Pressed; presses and releases leave it alone.
  Q_PROPERTY(bool ManualSwitchPressed MEMBER ManualSwitchPressed)
  // True: Action is raised on the press instead of on the release, and the arrow is drawn.
  Q_PROPERTY(bool HasMenu MEMBER HasMenu)
  // The answer of the owner's MouseDown to the current press; True makes the release raise MouseUp.
  Q_PROPERTY(bool bMouseDownHandled MEMBER bMouseDownHandled)

 public:
  explicit cImageButton(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  // The window that owns the button; null leaves it on its own.
  void SetDelegate(BarControlDelegate* delegate) { delegate_ = delegate; }

  bool Pressed = false;
  bool ManualSwitchPressed = false;
  bool HasMenu = false;
  bool bMouseDownHandled = false;

  // The picture, always kept with an alpha channel (one without is copied into one); none is
  // allowed and draws no picture. Clears the stale mark; does not repaint.
  void SetImage(const PicturePtr& picture);
  const PicturePtr& Image() const { return pImage; }
  // True while the button has no picture or the owner has marked it stale: the owner's picture
  // updater then gives it a new one in the present colours.
  bool ImageNeedsUpdate() const { return !pImage || bImageNeedsUpdate; }
  // Marks the picture stale until the next SetImage.
  void SetImageNeedsUpdate() { bImageNeedsUpdate = true; }
  // Raises Action as a click would, leaving Pressed alone.
  void Push();

  // Where the picture goes in a paint rectangle: half the button (at least 10 x 10), keeping its
  // proportions, centred; `scale` is the factor from the picture's pixels.
  struct Place {
    QRect rect;
    double scale = 0;
  };
  static Place FitPicture(const QRect& area, int pictureWidth, int pictureHeight);
  // The drop-down arrow of a menu button: a fifth of the button (at least 4 x 4), its bottom on the
  // button's bottom edge and its right edge half its width in from the right edge.
  static QRect ArrowRect(const QRect& area, int arrowWidth, int arrowHeight);

 Q_SIGNALS:
  // A click, a press on a menu button, or Push.
  void Action();
  // Raised first in every paint: the owner draws what lies behind the button.
  void PaintBackground(Graphics& g, int x, int y, int width, int height);

 protected:
  // Every press is taken; the owner's MouseDown answer only decides whether MouseUp follows.
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void paintEvent(QPaintEvent* e) override;
  void PaintArea(Graphics& g, const QRect& area) override;

 private:
  void ResetIdle() const {
    if (delegate_) delegate_->ResetIdleTimer();
  }
  bool Animating() const { return delegate_ && delegate_->IsDoingAnimation(); }
  void SetPressed(bool pressed);
  void PaintPicture(Graphics& g, const QRect& area);
  void PaintArrow(Graphics& g, const QRect& area);

  PicturePtr pImage;
  PicturePtr pImageCache;
  bool bImageNeedsUpdate = false;
  BarControlDelegate* delegate_ = nullptr;
};
