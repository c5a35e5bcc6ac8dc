#pragma once
#include <QPointF>
#include <QRect>
#include <QString>

#include "controls/cDisplayCanvas.h"

// The text that stands in the track display until the first track shows: "Loading..." just above
// the middle, or a message when one is given. It paints itself in whatever rectangle it is given,
// so drawn into a face it is laid out on the face's whole size.
class StartupOverlay : public cDisplayCanvas {
  Q_OBJECT
  // Shown instead of "Loading..." when not empty.
  Q_PROPERTY(QString Message MEMBER Message)

 public:
  explicit StartupOverlay(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  // Stores the message; a visible overlay repaints at once, a hidden one shows it at its next paint.
  void SetText(const QString& text);

  QString Message;

  // The text size for a rectangle of w x h: a share of its size for "Loading...", three quarters
  // of its height for a message; never below 1, so a tiny control still has a font.
  static double TextSize(int w, int h, bool hasMessage);
  // Where the text's baseline starts in `area`: centred across; "Loading..." ends its line box at
  // the middle of the height (leaving a second line's room below), a message is centred on it.
  static QPointF TextOrigin(const QRect& area, bool hasMessage, double lineHeight, double ascent, double textWidth);

 protected:
  void PaintArea(Graphics& g, const QRect& area) override;
};
