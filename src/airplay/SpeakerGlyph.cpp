/*
 * Supplies the speaker sign as text, tells whether a font has it, and paints a substitute on a
 * 16-unit grid scaled to the wanted height.
 */
#include "airplay/SpeakerGlyph.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace SpeakerGlyph {

namespace {
constexpr char32_t kSpeaker = 0x1F508;
}

QString Text() {
  const char32_t c = kSpeaker;
  // The character lies beyond 16 bits, so the string holds two code units.
  return QString::fromUcs4(&c, 1);
}

bool FontHasIt(const QFont& font) { return QFontMetrics(font).inFontUcs4(kSpeaker); }

// A box and a flared cone, with one sound wave: legible down to about 12 pixels.
QPixmap Icon(int height, const QColor& colour) {
  // A height below 8, zero and negative included, still gives an 8-pixel icon.
  const int side = std::max(8, height);
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = side / 16.0;
  QPainterPath cone;
  cone.moveTo(2 * s, 6 * s);
  cone.lineTo(5 * s, 6 * s);
  cone.lineTo(9 * s, 2.5 * s);
  cone.lineTo(9 * s, 13.5 * s);
  cone.lineTo(5 * s, 10 * s);
  cone.lineTo(2 * s, 10 * s);
  cone.closeSubpath();
  p.fillPath(cone, colour);
  QPen pen(colour, 1.2 * s);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  // Angles count in sixteenths of a degree: the wave runs from -50 to +50 degrees, centred on the
  // right of the cone.
  p.drawArc(QRectF(7 * s, 5 * s, 6 * s, 6 * s), -50 * 16, 100 * 16);
  return pixmap;
}

}  // namespace SpeakerGlyph
