#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

#include "Glyphs.h"
#include "platform/Picture.h"

// The house styles every picture is made in. Each returns a picture of exactly the asked size.
namespace Style {

// A transparent canvas with the glyph drawn in black (design box inset by `margin` pixels).
QImage GlyphImage(int width, int height, const std::function<void(const Ink&)>& draw, double margin = 0);

// Paints the glyph in `colour` into a box (in pixels) of the painter's device.
void PaintGlyph(QPainter& p, const QRectF& box, const std::function<void(const Ink&)>& draw, QColor colour);

// Tintable glyph: opaque, black shape on white (white is transparent when used as a mask).
// A strength below 1 draws it grey, so it shows only partly through a mask.
PicturePtr Mask(int width, int height, const std::function<void(const Ink&)>& draw, double margin = 0,
                double strength = 1.0);
// A glyph in `colour` on a transparent ground (toolbar icons).
PicturePtr Tinted(int width, int height, const std::function<void(const Ink&)>& draw, QColor colour, double margin = 0);
// Stand-in artwork for an item without its own: a dark-grey glyph on a light ground, opaque, so
// that the dark theme can turn it into a white glyph on black.
PicturePtr NoArt(int width, int height, Glyph::Fn glyph, double glyphScale = 0.55, double glyphCentreY = 0.5);
// A genre badge: a gradient of one hue, a record watermark and the label.
PicturePtr GenreBadge(int width, int height, const QString& label, int hue, Glyph::Fn watermark = nullptr);
// A station badge: a dark ground, a broadcast mark in the accent hue and the name.
PicturePtr StationBadge(int width, int height, const QString& label, int hue);
// A service badge: a rounded graphite tile with a short label or a glyph in white.
PicturePtr ServiceBadge(int width, int height, const QString& label, Glyph::Fn glyph, QColor tile, bool round);

// Text that fits `maxWidth` x `maxHeight` (design sizes in pixels), as a path centred on (cx, cy).
QPainterPath FittedText(const QString& text, double cx, double cy, double maxWidth, double maxHeight);

}  // namespace Style
