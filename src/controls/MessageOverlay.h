#pragma once
#include <QString>

#include "controls/cDisplayCanvas.h"
#include "platform/Color.h"
#include "platform/Picture.h"

// The message strip that hangs from the top of the track display when something needs the user's
// attention: the message wrapped over as many lines as it needs on a translucent panel with
// rounded lower corners, and a bottom row with a close button at the left and an action button
// (a label and an arrow) at the right.
class MessageOverlay : public cDisplayCanvas {
  Q_OBJECT
  Q_PROPERTY(QString Message MEMBER Message)
  Q_PROPERTY(QString ActionText MEMBER ActionText)
  Q_PROPERTY(QString ActionTextShort MEMBER ActionTextShort)
  Q_PROPERTY(int iCancelX MEMBER iCancelX)
  Q_PROPERTY(int iCancelY MEMBER iCancelY)
  Q_PROPERTY(int iActionX MEMBER iActionX)
  Q_PROPERTY(int iActionY MEMBER iActionY)
  // 0 none, 1 close button under the mouse, 2 action button under the mouse, 3 close button
  // pressed, 4 action button pressed.
  Q_PROPERTY(int iButtonHighlighted MEMBER iButtonHighlighted)

 public:
  explicit MessageOverlay(QWidget* parent = nullptr);

  QString Message;
  QString ActionText;
  // Shown when ActionText does not fit.
  QString ActionTextShort;
  // The buttons' hit areas, relative to the control, as the last paint laid them out: the close
  // button left of iCancelX from iCancelY down, the action button right of iActionX from iActionY down.
  int iCancelX = 0;
  int iCancelY = 0;
  int iActionX = 0;
  int iActionY = 0;
  int iButtonHighlighted = 0;
  PicturePtr pBuffer;
  PicturePtr pClose;
  PicturePtr pArrow;

  // The text size of a strip that wide: 5 % of the width, at least 9.
  static int GetTextSize(int width);
  // Fits the height to the message wrapped to the present width, plus the button row; so the
  // owner sets the width first.
  void UpdateHeight();
  // The button under a point in control coordinates: 0 none, 1 close, 2 action (which wins where
  // the two meet). Before the first paint has laid the buttons out there are none.
  int MouseIn(int x, int y) const;
  // Drops the two button pictures, so the next paint builds them again; the panel stays.
  void ClearCache();

  // The action button's label and where it starts: the full label when it leaves room for the
  // close button, else the short one, which never starts over the close button (when even that
  // is too wide it is cut to the room there is, `room` wide).
  struct ActionLabel {
    bool useShort = false;
    int x = 0;
    int room = 0;  // the width the label may take
  };
  static ActionLabel LayoutActionLabel(int width, int textSize, double fullWidth, double shortWidth);

 Q_SIGNALS:
  // The mouse was released over the button it pressed: True for the close button, False for
  // the action button.
  void Action(bool closeButton);
  // Raised first in every paint, before the strip draws anything.
  void PaintBackground(Graphics& g);

 protected:
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseUp(int x, int y) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void PaintArea(Graphics& g, const QRect& area) override;

 private:
  void SetHighlight(int state);
  bool PaintPanel(Graphics& g, const QRect& area, int s);
  bool PaintButtons(Graphics& g, const QRect& area, int s);
  void PaintTexts(Graphics& g, const QRect& area, int s);
  // The button picture from a bundle glyph: a disc with a half-opaque rim and the glyph cut out,
  // softened, in `colour`.
  static PicturePtr BuildButtonPicture(const PicturePtr& glyph, double blurRadius, Color colour);
  static void Tint(const PicturePtr& picture, Color colour);

  bool laidOut_ = false;
  Color closeColour_{};
  Color arrowColour_{};
};
