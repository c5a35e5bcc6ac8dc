#pragma once
#include <QImage>
#include <QPainter>

#include "platform/Graphics.h"

// A surface of w x h points at the given pixel multiple, over a transparent image: what a
// control's paint gets on a screen of that density.
struct ScreenSurface {
  QImage image;
  QPainter painter;
  Graphics g;
  ScreenSurface(int w, int h, int multiple)
      : image(w * multiple, h * multiple, QImage::Format_ARGB32_Premultiplied),
        painter((image.fill(Qt::transparent), image.setDevicePixelRatio(multiple), &image)),
        g(&painter, w, h) {}
};
