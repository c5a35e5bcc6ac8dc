#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <memory>
#include <optional>

#include "platform/Color.h"
#include "platform/Picture.h"

// A drawing surface: either a picture's own (kept with the picture, opening its painter only
// while drawing) or a widget's during a paint event. It keeps the framework's drawing state:
// colour, pen size, font, smoothing, clip. Coordinates are whole pixels; text is drawn at a
// baseline; rectangles are drawn inside their bounds.
class Graphics {
 public:
  // The surface of a picture; used by Picture::Surface().
  explicit Graphics(Picture* target);
  // A surface over a painter that someone else owns (a paint event), `width` x `height` in size.
  Graphics(QPainter* painter, int width, int height);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // In drawing units: a picture's view units (its pixels over its multiple), or the size given.
  int Width() const;
  int Height() const;

  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color color) { foreColor_ = color; }
  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int w) { penWidth_ = qMax(1, w); }
  int PenHeight() const { return penHeight_; }
  void SetPenHeight(int h) { penHeight_ = qMax(1, h); }
  void SetPenSize(int size) { SetPenWidth(size), SetPenHeight(size); }

  // Fonts: "System" (or empty) is the default interface font; a size of 0 is its default size.
  // Sizes are in pixels, as the display measures them.
  QString TextFont() const { return textFont_; }
  void SetTextFont(const QString& family);
  double TextSize() const { return textSize_; }
  void SetTextSize(double size);
  bool Bold() const { return bold_; }
  void SetBold(bool on);
  bool Italic() const { return italic_; }
  void SetItalic(bool on);
  bool Underline() const { return underline_; }
  void SetUnderline(bool on);
  QFont Font() const;
  static double DefaultTextSize();

  // Device pixels per drawing unit (2 on a double-density display): the device's own ratio (a
  // picture's multiple) unless set. Painters read it to build their pictures at the display's
  // density; a set value does not scale the drawing (a picture's multiple does).
  double ScaleX() const;
  double ScaleY() const;
  void SetScale(double x, double y);

  // Smoothing of scaled pictures and edges of shapes and text.
  bool AntiAlias() const { return antiAlias_; }
  void SetAntiAlias(bool on) { antiAlias_ = on; }

  void DrawLine(int x1, int y1, int x2, int y2);
  void DrawRect(int x, int y, int w, int h);
  void FillRect(int x, int y, int w, int h);
  // Makes the area fully transparent on an alpha picture, white on an opaque one.
  void ClearRect(int x, int y, int w, int h);
  void DrawOval(int x, int y, int w, int h);
  void FillOval(int x, int y, int w, int h);
  void DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
  void FillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
  void DrawPolygon(const QPolygon& points);
  void FillPolygon(const QPolygon& points);

  // Text at baseline `y`. A positive wrap width breaks lines at that width.
  void DrawString(const QString& text, double x, double y, double wrapWidth = 0);
  // A single line at baseline `y` that is seldom drawn twice (a clock's time): shaped for this
  // drawing only, the same pixels as DrawString, without keeping its shape among the texts that
  // lists draw again and again.
  void DrawPassingString(const QString& text, double x, double y);
  double StringWidth(const QString& text) const;
  double StringHeight(const QString& text, double wrapWidth) const;
  double TextHeight() const;
  double TextAscent() const;

  // Pictures honour their mask or alpha channel. At its own size a picture covers its view units
  // (its pixels over its multiple); source rectangles are in its pixels.
  void DrawPicture(const PicturePtr& picture, int x, int y);
  void DrawPicture(const PicturePtr& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
  // Draws the picture rotated by `radians` about its centre, which lands on (cx, cy).
  void DrawPictureRotated(const PicturePtr& picture, double cx, double cy, double radians);

  // Drawing is limited to this rectangle until ClearClip.
  void SetClip(int x, int y, int w, int h);
  void ClearClip();

  // The painter for drawing this class does not offer; it is set up with the clip and smoothing.
  QPainter& Painter();
  // Ends the current painting pass of a picture's surface, so its pixels can be read directly.
  void End();

 private:
  QPainter& Begin();
  void Changed();
  QColor PenColor() const { return foreColor_.ToQColor(); }
  // The font of the current family, size and style with its metrics, made when first asked for
  // after one of them changed: a paint measures and draws many texts in few fonts.
  struct KeptFont {
    QFont font;
    QFontMetricsF metrics;
  };
  const KeptFont& Kept() const;
  // What a font is made from: the application's font for the "System" family (else the family
  // alone), the size in pixels, the device's resolution and the style.
  struct FontSettings {
    QFont base;
    QString family;
    double size = 0;
    double dpi = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSettings& other) const = default;
  };
  FontSettings CurrentFontSettings() const;
  static QFont MakeFont(const FontSettings& settings);
  void DrawPictureImpl(const Picture& picture, const QRectF& dest, const QRectF& source);

  Picture* target_ = nullptr;
  QPainter* external_ = nullptr;
  std::unique_ptr<QPainter> own_;
  int width_ = 0;
  int height_ = 0;

  Color foreColor_{};
  int penWidth_ = 1;
  int penHeight_ = 1;
  QString textFont_ = QStringLiteral("System");
  double textSize_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  mutable std::optional<KeptFont> keptFont_;
  bool antiAlias_ = true;
  double scaleX_ = 0;  // 0: the device's ratio
  double scaleY_ = 0;
  bool clipped_ = false;
  QRect clip_;
};
