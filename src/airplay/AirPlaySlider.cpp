/*
 * Offers a press to MouseDown first; the base slider gets it only if that is unset or returns
 * false.
 */
#include "airplay/AirPlaySlider.h"

#include <QMouseEvent>

void AirPlaySlider::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (MouseDown && MouseDown(at.x(), at.y())) {
    e->accept();
    return;
  }
  Slider::mousePressEvent(e);
}
