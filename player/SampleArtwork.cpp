/*
 * Paints a square cover in layers: a diagonal two-colour gradient, five soft discs, then a thin
 * translucent frame. A small generator started from the seed supplies the colours, places and
 * sizes, so adding or moving a draw changes the pictures of existing seeds. The size must be above
 * zero, because disc centres are taken modulo it.
 */
#include "player/SampleArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace player {

QImage SampleArtwork(int seed, int size) {
  QImage image(size, size, QImage::Format_RGB32);
  // The added 1 gives seed 0 a nonzero start; from zero the xorshift steps would return zero for
  // ever.
  quint32 state = quint32(seed) * 2654435761u + 1u;
  auto next = [&state] {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  };
  const QColor a = QColor::fromHsv(int(next() % 360), 120 + int(next() % 100), 140 + int(next() % 100));
  const QColor b = QColor::fromHsv((a.hue() + 120 + int(next() % 120)) % 360, 160, 60 + int(next() % 80));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient background(0, 0, size, size);
  background.setColorAt(0, a);
  background.setColorAt(1, b);
  painter.fillRect(image.rect(), background);
  // A few soft discs whose places and sizes come from the seed.
  for (int i = 0; i < 5; ++i) {
    const double r = size * (0.08 + double(next() % 30) / 100.0);
    const QPointF centre(double(next() % quint32(size)), double(next() % quint32(size)));
    QRadialGradient disc(centre, r);
    QColor c = QColor::fromHsv((a.hue() + int(next() % 60)) % 360, 80, 255);
    c.setAlpha(150);
    disc.setColorAt(0, c);
    c.setAlpha(0);
    disc.setColorAt(1, c);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(centre, r, r);
  }
  painter.setPen(QPen(QColor(255, 255, 255, 90), size / 60.0));
  painter.setBrush(Qt::NoBrush);
  const double inset = size * 0.12;
  painter.drawRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
  return image;
}

}  // namespace player
