#pragma once
// Small pictures that the picture toolkit's tests are built from.
#include <QRandomGenerator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Picture.h"

inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgb(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << ") t" << int(c.transparency);
}

namespace ImagePlayTest {

inline constexpr Color kRed = Color::Rgb(255, 0, 0);
inline constexpr Color kBlue = Color::Rgb(0, 0, 255);
inline constexpr Color kWhite = Color::Rgb(255, 255, 255);
inline constexpr Color kBlack = Color::Rgb(0, 0, 0);
inline constexpr Color kGreen = Color::Rgb(0, 255, 0);

inline Color Grey(int level) { return Color::Rgb(level, level, level); }

inline PicturePtr Solid(int w, int h, Color c) {
  PicturePtr p = Picture::Create(w, h);
  p->MutableImage().fill(qRgb(c.red, c.green, c.blue));
  return p;
}

// Opaque picture from rows of colours.
inline PicturePtr FromRows(const std::vector<std::vector<Color>>& rows) {
  PicturePtr p = Picture::Create(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < int(rows[y].size()); ++x) p->SetPixel(x, y, rows[y][x]);
  return p;
}

// A picture of random colours, the same for the same seed.
inline PicturePtr Noise(int w, int h, quint32 seed) {
  PicturePtr p = Picture::Create(w, h);
  QRandomGenerator random(seed);
  QImage& image = p->MutableImage();
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
  }
  return p;
}

// A `colour` picture whose mask makes its left third opaque, its middle third partly transparent
// (grey 0x7F) and its right third fully transparent.
inline PicturePtr MaskedThirds(int w, int h, Color colour) {
  PicturePtr p = Solid(w, h, colour);
  PicturePtr mask = p->Mask();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) mask->SetPixel(x, y, x < w / 3 ? kBlack : x < 2 * w / 3 ? Grey(0x7F) : kWhite);
  return p;
}

// The level of a grey mask pixel.
inline int MaskLevel(const PicturePtr& picture, int x, int y) { return picture->Mask()->Pixel(x, y).red; }

// One letter per distinct colour of a row or column, for comparing flips and turns as strings.
inline char Letter(Color c) {
  const Color palette[] = {Color::Rgb(10, 0, 0), Color::Rgb(20, 0, 0), Color::Rgb(30, 0, 0), Color::Rgb(40, 0, 0),
                           Color::Rgb(50, 0, 0), Color::Rgb(60, 0, 0), Color::Rgb(70, 0, 0), Color::Rgb(80, 0, 0),
                           Color::Rgb(90, 0, 0), Color::Rgb(100, 0, 0)};
  for (int i = 0; i < 10; ++i)
    if (palette[i] == c) return char('a' + i);
  return '?';
}
inline Color OfLetter(char l) { return Color::Rgb((l - 'a' + 1) * 10, 0, 0); }

inline std::string RowString(const PicturePtr& p, int y) {
  std::string s;
  for (int x = 0; x < p->Width(); ++x) s += Letter(p->Pixel(x, y));
  return s;
}
inline std::string ColumnString(const PicturePtr& p, int x) {
  std::string s;
  for (int y = 0; y < p->Height(); ++y) s += Letter(p->Pixel(x, y));
  return s;
}

// A picture whose columns (or rows) are coloured by the letters of `text`.
inline PicturePtr Columns(const std::string& text, int height = 2) {
  PicturePtr p = Picture::Create(int(text.size()), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < int(text.size()); ++x) p->SetPixel(x, y, OfLetter(text[size_t(x)]));
  return p;
}
inline PicturePtr Rows(const std::string& text, int width = 2) {
  PicturePtr p = Picture::Create(width, int(text.size()));
  for (int y = 0; y < int(text.size()); ++y)
    for (int x = 0; x < width; ++x) p->SetPixel(x, y, OfLetter(text[size_t(y)]));
  return p;
}

inline bool SamePixels(const PicturePtr& a, const PicturePtr& b) {
  return a->Width() == b->Width() && a->Height() == b->Height() && a->Image() == b->Image();
}

}  // namespace ImagePlayTest
