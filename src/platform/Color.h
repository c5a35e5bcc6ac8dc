#pragma once
#include <QColor>
#include <QRgb>
#include <QtGlobal>

// A colour as the program's painters use it: 8-bit red, green and blue and a transparency byte,
// where 0 is opaque and 255 fully transparent (the reverse of Qt's alpha).
struct Color {
  quint8 red = 0;
  quint8 green = 0;
  quint8 blue = 0;
  quint8 transparency = 0;

  static constexpr Color Rgb(int r, int g, int b, int t = 0) {
    return Color{static_cast<quint8>(r), static_cast<quint8>(g), static_cast<quint8>(b), static_cast<quint8>(t)};
  }
  // 0xRRGGBB, opaque.
  static constexpr Color FromHex(quint32 rgb) { return Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
  static Color FromQRgb(QRgb argb) { return Rgb(qRed(argb), qGreen(argb), qBlue(argb), 255 - qAlpha(argb)); }
  static Color FromQColor(const QColor& c) { return FromQRgb(c.rgba()); }

  QRgb ToQRgb() const { return qRgba(red, green, blue, 255 - transparency); }
  QColor ToQColor() const { return QColor(red, green, blue, 255 - transparency); }
  bool IsOpaque() const { return transparency == 0; }

  friend constexpr bool operator==(const Color& a, const Color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.transparency == b.transparency;
  }
  friend constexpr bool operator!=(const Color& a, const Color& b) { return !(a == b); }
};
