#pragma once
#include <QRect>

#include "controls/BarControlDelegate.h"
#include "controls/cDisplayCanvas.h"
#include "platform/Picture.h"

// A pill-shaped push button of the control bar (previous, play/pause, next): a faint pill in the
// theme's title colour, more opaque while pressed, with the owner's icon centred on it. It tracks
// its own press and raises Action when the mouse is released over it; Space pushes it from code.
class cButtonBlack : public cDisplayCanvas {
  Q_OBJECT
  // True while the button has the keyboard focus.
  Q_PROPERTY(bool HasFocus MEMBER HasFocus)
  // The pressed state with which the cached button picture was last rendered.
  Q_PROPERTY(bool bBufferDown MEMBER bBufferDown)

 public:
  explicit cButtonBlack(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  // The window that owns the button; null leaves it on its own.
  void SetDelegate(BarControlDelegate* delegate) { delegate_ = delegate; }

  void OpenControl() override;

  // The icon, always kept with an alpha channel (a picture without one is copied into one); none
  // leaves the pill alone. Drops the pictures made from the old icon; does not repaint.
  void SetIcon(const PicturePtr& picture);
  const PicturePtr& Icon() const { return pImage; }

  // Repaints the whole button now.
  void Redraw();
  void ReDraw() override { Redraw(); }
  // Presses the button from code: pressed for 3 ticks (other work goes on meanwhile), then Action,
  // then at rest again, also when a handler of Action fails.
  void Push();
  // A new pill picture of w x h pixels; -1 stands for the button's size times the pixel multiple.
  void Render(int w, int h);

  // Where the icon goes in a paint rectangle: half the width less 1 and half the height less 1.5
  // at most, keeping its proportions, centred. `scale` is the factor from the icon's pixels.
  struct IconPlace {
    QRect rect;
    double scale = 0;
  };
  static IconPlace FitIcon(const QRect& area, int iconWidth, int iconHeight);
  // The button's own area for a release, edges included.
  static bool Inside(int x, int y, int width, int height) { return x >= 0 && x <= width && y >= 0 && y <= height; }

  bool bDown = false;
  bool bEnabled = false;
  bool HasFocus = false;
  bool bBufferDown = false;
  PicturePtr pBuffer;
  PicturePtr pImage;
  PicturePtr pImageCache;

 Q_SIGNALS:
  // Released over the button, or pushed.
  void Action();
  // Raised at the start of every paint: the owner draws what lies behind the button.
  void PaintBackground(Graphics& g, int x, int y, int width, int height);

 protected:
  // The owner's MouseDown answered True takes the press away from the button.
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void mousePressEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void PaintArea(Graphics& g, const QRect& area) override;

 private:
  void ResetIdle() const {
    if (delegate_) delegate_->ResetIdleTimer();
  }
  bool Animating() const { return delegate_ && delegate_->IsDoingAnimation(); }
  void SetDown(bool down);
  void PaintIcon(Graphics& g, const QRect& area, bool animating);

  bool contextualClick_ = false;
  BarControlDelegate* delegate_ = nullptr;
};
