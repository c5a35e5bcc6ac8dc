#include "platform/Graphics.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ShapedTextCache.h"

Graphics::Graphics(Picture* target) : target_(target), width_(target->Width()), height_(target->Height()) {}

Graphics::Graphics(QPainter* painter, int width, int height) : external_(painter), width_(width), height_(height) {}

Graphics::~Graphics() { End(); }

double Graphics::DefaultTextSize() {
  const QFont font = QGuiApplication::font();
  if (font.pixelSize() > 0) return font.pixelSize();
  return font.pointSizeF() > 0 ? font.pointSizeF() * 96.0 / 72.0 : 13.0;
}

namespace {
// A picture's pixels are its units; a painter's device knows its screen's density.
double DeviceRatio(const QPainter* painter) {
  return painter && painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}
}  // namespace

int Graphics::Width() const { return target_ ? int(target_->ViewWidth()) : width_; }
int Graphics::Height() const { return target_ ? int(target_->ViewHeight()) : height_; }

double Graphics::ScaleX() const {
  if (scaleX_ > 0) return scaleX_;
  return target_ ? target_->PixelRatio() : DeviceRatio(external_);
}
double Graphics::ScaleY() const {
  if (scaleY_ > 0) return scaleY_;
  return target_ ? target_->PixelRatio() : DeviceRatio(external_);
}
void Graphics::SetScale(double x, double y) {
  scaleX_ = x;
  scaleY_ = y;
}

QFont Graphics::Font() const { return Kept().font; }

Graphics::FontSettings Graphics::CurrentFontSettings() const {
  FontSettings settings;
  if (textFont_.isEmpty() || textFont_.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
    settings.base = QGuiApplication::font();
  else
    settings.family = textFont_;
  settings.size = textSize_ > 0 ? textSize_ : DefaultTextSize();
  const QPaintDevice* device = external_ ? external_->device() : (target_ ? &target_->image_ : nullptr);
  settings.dpi = device ? device->logicalDpiY() : 72.0;
  settings.bold = bold_;
  settings.italic = italic_;
  settings.underline = underline_;
  return settings;
}

QFont Graphics::MakeFont(const FontSettings& settings) {
  QFont font = settings.family.isEmpty() ? settings.base : QFont(settings.family);
  // Sizes are pixels; Qt's point sizes depend on the device, so convert through its resolution.
  font.setPointSizeF(settings.size * 72.0 / (settings.dpi > 0 ? settings.dpi : 72.0));
  font.setBold(settings.bold);
  font.setItalic(settings.italic);
  font.setUnderline(settings.underline);
  return font;
}

void Graphics::SetTextFont(const QString& family) {
  if (family == textFont_) return;
  textFont_ = family;
  keptFont_.reset();
}

void Graphics::SetTextSize(double size) {
  if (size == textSize_) return;
  textSize_ = size;
  keptFont_.reset();
}

void Graphics::SetBold(bool on) {
  if (on == bold_) return;
  bold_ = on;
  keptFont_.reset();
}

void Graphics::SetItalic(bool on) {
  if (on == italic_) return;
  italic_ = on;
  keptFont_.reset();
}

void Graphics::SetUnderline(bool on) {
  if (on == underline_) return;
  underline_ = on;
  keptFont_.reset();
}

const Graphics::KeptFont& Graphics::Kept() const {
  if (keptFont_) return *keptFont_;
  // Fonts made on this thread, most recently used first. A font made afresh looks its engine up in
  // the font database again when first measured or drawn, and paints switch among a few fonts all
  // the time (the position bar between its two text sizes several times in every paint, twice a
  // second while a track plays); a copy of a kept one shares the engine it has found.
  constexpr size_t kMadeFonts = 8;
  thread_local std::vector<std::pair<FontSettings, KeptFont>> made;
  const FontSettings settings = CurrentFontSettings();
  auto found = std::find_if(made.begin(), made.end(), [&](const auto& entry) { return entry.first == settings; });
  if (found == made.end()) {
    const QFont font = MakeFont(settings);
    if (made.size() >= kMadeFonts) made.pop_back();
    made.insert(made.begin(), {settings, KeptFont{font, QFontMetricsF(font)}});
  } else {
    std::rotate(made.begin(), found, found + 1);
  }
  keptFont_.emplace(made.front().second);
  return *keptFont_;
}

namespace {
// Every hint set reaches the paint engine, which re-derives its image state even when nothing
// changed; a list's paint draws hundreds of times through here, so only a change is passed on.
void SetHints(QPainter& p, bool smooth) {
  constexpr QPainter::RenderHints kOurs =
      QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;
  const QPainter::RenderHints wanted =
      smooth ? QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing : QPainter::TextAntialiasing;
  if ((p.renderHints() & kOurs) == wanted) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  p.setRenderHint(QPainter::TextAntialiasing, true);
}
}  // namespace

QPainter& Graphics::Begin() {
  if (external_) {
    SetHints(*external_, antiAlias_);
    external_->setClipping(false);
    if (clipped_) external_->setClipRect(clip_);
    return *external_;
  }
  if (!own_) {
    own_ = std::make_unique<QPainter>(&target_->image_);
    if (clipped_) own_->setClipRect(clip_);
  }
  SetHints(*own_, antiAlias_);
  return *own_;
}

void Graphics::End() {
  if (own_) {
    own_->end();
    own_.reset();
  }
}

void Graphics::Changed() {
  if (target_) target_->Touch();
}

QPainter& Graphics::Painter() {
  Changed();
  return Begin();
}

void Graphics::SetClip(int x, int y, int w, int h) {
  clipped_ = true;
  clip_ = QRect(x, y, qMax(0, w), qMax(0, h));
  if (own_) own_->setClipRect(clip_);
}

void Graphics::ClearClip() {
  clipped_ = false;
  if (own_) own_->setClipping(false);
}

void Graphics::FillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  QPainter& p = Begin();
  // Replace, not blend, on alpha pictures, as the framework's fill sets the pixels it covers.
  if (target_ && target_->HasAlphaChannel() && !foreColor_.IsOpaque()) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(x, y, w, h, PenColor());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    p.fillRect(x, y, w, h, PenColor());
  }
  Changed();
}

void Graphics::ClearRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  QPainter& p = Begin();
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const bool transparent = target_ ? target_->HasAlphaChannel() : false;
  p.fillRect(x, y, w, h, transparent ? QColor(Qt::transparent) : QColor(Qt::white));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  Changed();
}

void Graphics::DrawRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  // Four bands inside the bounds, each as thick as the pen, exactly as many pixels as asked.
  const int pw = qMin(penWidth_, w), ph = qMin(penHeight_, h);
  QPainter& p = Begin();
  const QColor c = PenColor();
  p.fillRect(x, y, w, ph, c);
  if (h > ph) p.fillRect(x, y + h - ph, w, ph, c);
  if (h > 2 * ph) {
    p.fillRect(x, y + ph, pw, h - 2 * ph, c);
    if (w > pw) p.fillRect(x + w - pw, y + ph, pw, h - 2 * ph, c);
  }
  Changed();
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  QPainter& p = Begin();
  if (penWidth_ == 1 && penHeight_ == 1) {
    p.setPen(QPen(PenColor(), 0));
    p.drawLine(x1, y1, x2, y2);
  } else {
    // A wide pen is a rectangle dragged along the line, its top-left corner on the path.
    QPen pen(PenColor(), qMax(penWidth_, penHeight_), Qt::SolidLine, Qt::SquareCap);
    p.setPen(pen);
    const double ox = penWidth_ / 2.0, oy = penHeight_ / 2.0;
    p.drawLine(QPointF(x1 + ox, y1 + oy), QPointF(x2 + ox, y2 + oy));
  }
  Changed();
}

void Graphics::DrawOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  QPainter& p = Begin();
  p.setRenderHint(QPainter::Antialiasing, antiAlias_);
  const double pen = qMax(penWidth_, penHeight_);
  p.setPen(QPen(PenColor(), pen));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(x + pen / 2, y + pen / 2, w - pen, h - pen));
  Changed();
}

void Graphics::FillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  QPainter& p = Begin();
  p.setRenderHint(QPainter::Antialiasing, antiAlias_);
  p.setPen(Qt::NoPen);
  p.setBrush(PenColor());
  p.drawEllipse(QRectF(x, y, w, h));
  Changed();
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
  if (w <= 0 || h <= 0) return;
  QPainter& p = Begin();
  p.setRenderHint(QPainter::Antialiasing, antiAlias_);
  const double pen = qMax(penWidth_, penHeight_);
  p.setPen(QPen(PenColor(), pen));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(x + pen / 2, y + pen / 2, w - pen, h - pen), arcWidth / 2.0, arcHeight / 2.0);
  Changed();
}

void Graphics::FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
  if (w <= 0 || h <= 0) return;
  QPainter& p = Begin();
  p.setRenderHint(QPainter::Antialiasing, antiAlias_);
  p.setPen(Qt::NoPen);
  p.setBrush(PenColor());
  p.drawRoundedRect(QRectF(x, y, w, h), arcWidth / 2.0, arcHeight / 2.0);
  Changed();
}

void Graphics::DrawPolygon(const QPolygon& points) {
  if (points.size() < 2) return;
  QPainter& p = Begin();
  p.setRenderHint(QPainter::Antialiasing, antiAlias_);
  p.setPen(QPen(PenColor(), qMax(penWidth_, penHeight_) > 1 ? qMax(penWidth_, penHeight_) : 0));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(points);
  Changed();
}

void Graphics::FillPolygon(const QPolygon& points) {
  if (points.size() < 3) return;
  QPainter& p = Begin();
  p.setRenderHint(QPainter::Antialiasing, antiAlias_);
  p.setPen(Qt::NoPen);
  p.setBrush(PenColor());
  p.drawPolygon(points);
  Changed();
}

double Graphics::StringWidth(const QString& text) const { return ShapedTextCache::Width(text, Kept().font); }

double Graphics::TextHeight() const {
  const QFontMetricsF& m = Kept().metrics;
  return m.ascent() + m.descent() + m.leading();
}

double Graphics::TextAscent() const { return Kept().metrics.ascent(); }

double Graphics::StringHeight(const QString& text, double wrapWidth) const {
  if (wrapWidth <= 0) return TextHeight() * (text.count(QLatin1Char('\n')) + 1);
  const QFontMetricsF& m = Kept().metrics;
  const QRectF r = m.boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::TextWordWrap, text);
  return r.height();
}

void Graphics::DrawString(const QString& text, double x, double y, double wrapWidth) {
  if (text.isEmpty()) return;
  QPainter& p = Begin();
  const KeptFont& kept = Kept();
  // Setting a font builds a new one for the device every time; the rows of a list draw in the same
  // few fonts, so the painter usually has it already.
  if (p.font() != kept.font) p.setFont(kept.font);
  p.setPen(PenColor());
  if (wrapWidth > 0) {
    const QFontMetricsF m(p.font());
    p.drawText(QRectF(x, y - m.ascent(), wrapWidth, 1e6), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  } else if (!underline_) {
    // Shaped once and kept: repaints of the same text blit its glyphs. (An underline drawn this way
    // comes out thicker at multiple 2 than the direct drawing's, so underlined text stays direct.)
    p.drawStaticText(QPointF(x, y - kept.metrics.ascent()), ShapedTextCache::Shaped(text, p.font()));
  } else {
    p.drawText(QPointF(x, y), text);
  }
  Changed();
}

void Graphics::DrawPassingString(const QString& text, double x, double y) {
  if (text.isEmpty()) return;
  QPainter& p = Begin();
  p.setFont(Kept().font);
  p.setPen(PenColor());
  p.drawText(QPointF(x, y), text);
  Changed();
}

void Graphics::DrawPictureImpl(const Picture& picture, const QRectF& dest, const QRectF& source) {
  const Picture* rep = picture.BestRepresentation(int(dest.width()));
  QRectF src = source;
  if (rep != &picture && picture.Width() > 0 && picture.Height() > 0) {
    // Source rectangles of an image set are in points; map them to the representation's pixels.
    const double sx = double(rep->Width()) / picture.Width(), sy = double(rep->Height()) / picture.Height();
    src = QRectF(source.x() * sx, source.y() * sy, source.width() * sx, source.height() * sy);
  }
  const bool sameSurface = target_ && (rep == target_);
  const QImage image = sameSurface ? rep->Composite().copy() : rep->Composite();
  QPainter& p = Begin();
  p.drawImage(dest, image, src);
  Changed();
}

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y) {
  if (!picture) return;
  DrawPictureImpl(*picture, QRectF(x, y, picture->ViewWidth(), picture->ViewHeight()),
                  QRectF(0, 0, picture->Width(), picture->Height()));
}

void Graphics::DrawPicture(const PicturePtr& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
  if (!picture || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  DrawPictureImpl(*picture, QRectF(dx, dy, dw, dh), QRectF(sx, sy, sw, sh));
}

void Graphics::DrawPictureRotated(const PicturePtr& picture, double cx, double cy, double radians) {
  if (!picture) return;
  QPainter& p = Begin();
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, antiAlias_);
  p.translate(cx, cy);
  p.rotate(radians * 180.0 / M_PI);
  const double w = picture->ViewWidth(), h = picture->ViewHeight();
  p.drawImage(QRectF(-w / 2.0, -h / 2.0, w, h), picture->Composite());
  p.restore();
  Changed();
}
