/*
 * Paints one line of text, the message or "Loading...", at a size and place worked out anew from
 * the rectangle at each paint. TextSize and TextOrigin are pure arithmetic; PaintArea feeds them
 * the surface's measurements.
 */
#include "controls/StartupOverlay.h"

#include <algorithm>

#include "core/ColorScheme.h"
#include "platform/Graphics.h"

void StartupOverlay::SetText(const QString& text) {
  Message = text;
  ReDraw();
}

double StartupOverlay::TextSize(int w, int h, bool hasMessage) {
  const double size = hasMessage ? h * 0.75 : (w + h) * 0.02;
  return std::max(1.0, size);
}

QPointF StartupOverlay::TextOrigin(const QRect& area, bool hasMessage, double lineHeight, double ascent,
                                   double textWidth) {
  const double half = area.height() / 2.0;
  // In a height of 100 with a line height of 20, "Loading..." starts at 30 and a message at 40.
  const int top = int(hasMessage ? half - lineHeight / 2 : half - lineHeight);
  const int left = int(area.x() + area.width() / 2.0 - textWidth / 2);
  return QPointF(left, area.y() + top + ascent);
}

void StartupOverlay::PaintArea(Graphics& g, const QRect& area) {
  const bool hasMessage = !Message.isEmpty();
  const QString text = hasMessage ? Message : QStringLiteral("Loading...");
  g.SetTextFont(QString());
  g.SetForeColor(ColorScheme::SubTitle2);
  g.SetTextSize(TextSize(area.width(), area.height(), hasMessage));
  // The measurements depend on the font and size set above, so those come first.
  const QPointF origin = TextOrigin(area, hasMessage, g.TextHeight(), g.TextAscent(), g.StringWidth(text));
  g.DrawString(text, origin.x(), origin.y());
}
