#pragma once
#include <QByteArray>
#include <QHash>
#include <functional>

#include "controls/cDisplayCanvas.h"
#include "platform/Color.h"

// The rating stars of the current track: five positions of full stars, at most one half star and
// empty marks, all in the theme's title colour; the whole row brightens while the pointer is over
// it and the owner allows a change. Presses arrive as the canvas's MouseDown, which the control
// leaves to its owner; the owner turns them into ratings with ClickAt.
class RateControl : public cDisplayCanvas {
  Q_OBJECT
  // 0 to 100; every 20 a star, every 10 a half star. The owner repaints after writing it.
  Q_PROPERTY(int Rating MEMBER Rating)
  // While True the control stretches its back buffer instead of making a new one at a new size.
  Q_PROPERTY(bool FastResize MEMBER FastResize)
  // The title colour with which the stars were last drawn.
  Q_PROPERTY(Color cBufferColor MEMBER cBufferColor)

 public:
  explicit RateControl(QWidget* parent = nullptr);

  int Rating = 0;
  // Size of the most recent paint, in view units; ClickAt measures against it.
  int DrawWidth = 0;
  int DrawHeight = 0;
  bool FastResize = false;
  Color cBufferColor = Color::Rgb(0, 0, 0);

  // Sets the rating from a press at x (y is not used): whole stars. With `force` the control
  // redraws and raises Changed even when the rating stays. A press before the first paint, when
  // there is no row to point at, is ignored.
  void ClickAt(int x, int y, bool force);
  // A rating worked out from a stream's text or a station's feed, drawn with its own star.
  bool RatingIsCalculated() const { return bRatingIsCalculated; }
  void SetRatingIsCalculated(bool on);
  // The editable (bright) look.
  bool CanEdit() const { return bCanEdit; }
  void SetCanEdit(bool on);
  // Drops the back buffer (the colour scheme changed); the part pictures stay.
  void ClearCache() { pBuffer.reset(); }
  // The picture of a part kind (1 to 4) in a mask grey, made once per kind, grey and title
  // colour; none for another kind.
  PicturePtr GetPart(int kind, Color grey, Color titleColour);

 Q_SIGNALS:
  void Changed();
  void MouseEnter();
  // For the owner; the control does not raise it itself.
  void NeedsRedraw();
  // Raised at the start of every paint, before the stars.
  void PaintBackground(Graphics& g);

 public:
  // Asked when the mouse enters: whether the rating may be changed now. Unset it answers False.
  std::function<bool()> AllowChange;

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void PaintArea(Graphics& g, const QRect& area) override;

 private:
  friend struct RateControlTestAccess;
  void Event_MouseEnter();
  void Event_MouseExit();
  void RenderMask();
  void Refresh();

  // The whole row at pixel resolution: the colour layer in the title colour, the stars in its mask.
  PicturePtr pBuffer;
  bool bRatingIsCalculated = false;
  // The rating the mask was last drawn for; -1 asks for a new drawing.
  int iLastRating = 0;
  bool bCanEdit = false;
  QHash<QByteArray, PicturePtr> dCache;
  int refreshes_ = 0;
};
