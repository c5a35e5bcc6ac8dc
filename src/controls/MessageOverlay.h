#pragma once
#include <algorithm>

#include "controls/cDisplayCanvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

// The message strip with an action button and a close button.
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
  explicit MessageOverlay(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  QString Message;
  QString ActionText;
  QString ActionTextShort;
  int iCancelX = 0;
  int iCancelY = 0;
  int iActionX = 0;
  int iActionY = 0;
  int iButtonHighlighted = 0;

  // Fits the height to the message wrapped to the present width (less 4), plus one text line and
  // 8, all at a text size of max(9, 0.05 x width); so the owner sets the width first.
  void UpdateHeight() {
    static const PicturePtr measure = Picture::Create(1, 1);
    Graphics g(measure.get());
    g.SetTextSize(std::max(9.0, 0.05 * width()));
    const double wrap = std::max(1, width() - 4);
    resize(width(), int(g.StringHeight(Message, wrap) + g.TextHeight() + 8));
  }

 Q_SIGNALS:
  // The mouse was released over the button it pressed: True for the close button, False for
  // the action button.
  void Action(bool closeButton);
  void PaintBackground(Graphics& g);

 protected:
  void PaintArea(Graphics& g, const QRect& area) override {
    Q_EMIT PaintBackground(g);
    cDisplayCanvas::PaintArea(g, area);
  }
};
