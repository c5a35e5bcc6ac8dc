#pragma once
#include <QImage>
#include <QRandomGenerator>

#include "core/GlobalModule_Pictures.h"

// A photograph-like picture: smooth ramps with noise on top, so no scaler meets flat areas only.
inline PicturePtr PhotoPicture(int side) {
  PicturePtr p = GlobalModule::NewPictureSafe(side, side, 32);
  QRandomGenerator random(side);
  QImage& image = p->MutableImage();
  for (int y = 0; y < side; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      const int noise = int(random.bounded(48u));
      row[x] =
          qRgb((x * 200 / side + noise) & 0xFF, (y * 200 / side + noise) & 0xFF, ((x + y) * 100 / side + noise) & 0xFF);
    }
  }
  return p;
}
