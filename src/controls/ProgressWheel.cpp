/*
 * Paints twelve spokes whose fading tail turns with the clock, while a timer that runs only
 * between show and hide asks for the repaints.
 */
#include "controls/ProgressWheel.h"

#include <QPainter>
#include <cmath>

#include "platform/Clock.h"

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent) {
  timer_.setInterval(1000 / 12);
  connect(&timer_, &QTimer::timeout, this, [this] { update(); });
  setFocusPolicy(Qt::NoFocus);
}

void ProgressWheel::showEvent(QShowEvent*) { timer_.start(); }
void ProgressWheel::hideEvent(QHideEvent*) { timer_.stop(); }

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(width() / 2.0, height() / 2.0);
  const double r = std::min(width(), height()) / 2.0;
  const int lead = int(Ticks() / 5) % 12;
  for (int i = 0; i < 12; ++i) {
    // Steps since this spoke led, wrapped to stay within 0 to 11: with lead 2, spoke 11 has age 3
    // and alpha 255 - 54 = 201.
    const int age = (lead - i + 12) % 12;
    p.setPen(QPen(QColor(0x40, 0x40, 0x40, 255 - age * 18), r * 0.16, Qt::SolidLine, Qt::RoundCap));
    const double a = i * M_PI / 6;
    p.drawLine(QPointF(std::sin(a) * r * 0.45, -std::cos(a) * r * 0.45),
               QPointF(std::sin(a) * r * 0.9, -std::cos(a) * r * 0.9));
  }
}
