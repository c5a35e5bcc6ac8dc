#include "controls/PlayerPosition.h"

#include "core/ColorScheme.h"
#include "core/FillRectPlusModule.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace {

// White over a dark theme, black over a light one, at a quarter to a half opacity.
Color ElapsedColor(bool themeIsDark) { return themeIsDark ? Color::Rgb(255, 255, 255, 127) : Color::Rgb(0, 0, 0, 191); }

}  // namespace

void PlayerPosition::SetAllowPositionChange(bool allow) {
  if (allow != bAllowPositionChange) pTrackThumb.reset();
  bAllowPositionChange = allow;
}

void PlayerPosition::ClearCaches() {
  pTrackBack.reset();
  pTrackThumb.reset();
}

void PlayerPosition::Redraw() {
  // isVisible covers the parent and the window: it is false as soon as any of them is hidden.
  if (isVisible()) update();
}

void PlayerPosition::RedrawWhenChanged(bool now) {
  const QRect changed = ChangedArea();
  if (changed.isEmpty() || !isVisible()) return;
  // A knob moving a pixel repaints a few columns, not the texts; the window sends on only those.
  if (now) {
    repaint(changed);
  } else {
    update(changed);
  }
}

PlayerPosition::Shown PlayerPosition::ShownAt(int width, int height) const {
  const PlayerPositionLayout::Geometry geo = PlayerPositionLayout::Compute(width, height, Position, Duration);
  return Shown{PlayerPositionLayout::TimeTextSeconds(Position, Duration, DurationAsRemaining),
               geo.hasKnob ? geo.sliderX : 0, Progress, isEnabled(), AllowPositionChange()};
}

bool PlayerPosition::ShowsSomethingNew() const {
  // A pulsing strip changes colour with the clock.
  if (paintedWidth_ <= 0 || Progress < 0) return true;
  return !(ShownAt(paintedWidth_, paintedHeight_) == painted_);
}

QRect PlayerPosition::ChangedArea() const {
  // Another size lays the whole bar out afresh; a pulsing strip changes all along.
  if (paintedWidth_ <= 0 || paintedWidth_ != width() || paintedHeight_ != height() || Progress < 0) return rect();
  Shown now = ShownAt(width(), height());
  if (now == painted_) return {};
  if (now.sliderX == painted_.sliderX || !textsKeepSizes_.Holds(now.sliderX)) return rect();
  now.sliderX = painted_.sliderX;
  if (!(now == painted_)) return rect();
  const PlayerPositionLayout::Geometry geo = PlayerPositionLayout::Compute(width(), height(), Position, Duration);
  return PlayerPositionLayout::KnobMoveArea(painted_.sliderX, geo, width(), height());
}

void PlayerPosition::PaintArea(Graphics& g, const QRect& area) {
  // The bar lays itself out on the whole surface and draws only within the area: a paint of the
  // knob alone leaves the rest as the last paint drew it.
  const int w = g.Width(), h = g.Height();
  const bool partial = area != QRect(0, 0, w, h);
  if (partial) g.SetClip(area.x(), area.y(), area.width(), area.height());
  g.SetForeColor(ColorScheme::Background);
  g.FillRect(0, 0, w, h);
  Q_EMIT PaintBackground(g);

  const Shown shown = ShownAt(w, h);
  // The texts are written again only when their seconds change: a paint of the knob alone keeps them.
  if (!(shown.texts == painted_.texts) || paintedWidth_ <= 0) {
    const PlayerPositionLayout::Texts texts = PlayerPositionLayout::TimeTexts(shown.texts);
    sTimePosition = texts.position;
    sTimeDuration = texts.duration;
  }
  iPos = shown.texts.iPos;

  const PlayerPositionLayout::Geometry geo = PlayerPositionLayout::Compute(w, h, Position, Duration);
  SliderW = geo.sliderW;
  SliderHeight = geo.sliderHeight;
  SliderMinX = geo.sliderMinX;
  SliderMaxX = geo.sliderMaxX;
  SliderX = geo.sliderX;

  PaintStrip(g, geo, w, h);
  PaintTexts(g, geo, w, h, area);
  paintedWidth_ = w;
  paintedHeight_ = h;
  painted_ = shown;

  if (!isEnabled()) {
    FillRectPlusModule::FillRectPlusSetup(ColorScheme::Background, 0.5);
    FillRectPlusModule::FillRectPlus(g, area.x(), area.y(), area.width(), area.height());
  }
  if (partial) g.ClearClip();
}

void PlayerPosition::PaintStrip(Graphics& g, const PlayerPositionLayout::Geometry& geo, int w, int h) {
  const int s = geo.strip;
  g.SetForeColor(PlayerPositionLayout::StripColor(Progress, Ticks(), ColorScheme::ThemeIsDark, ColorScheme::SubTitle));
  g.FillRect(0, h - s, w, s);
  g.SetForeColor(PlayerPositionLayout::kProgressBlue);
  g.FillRect(0, h - s, PlayerPositionLayout::ProgressWidth(w, Progress), s);
  if (!geo.hasKnob) return;

  g.SetForeColor(ElapsedColor(ColorScheme::ThemeIsDark));
  g.FillRect(0, h - s, geo.sliderX, s);
  const bool seekable = isEnabled() && !sTimeDuration.isEmpty() && AllowPositionChange();
  g.SetForeColor(seekable ? ColorScheme::Title : ColorScheme::SubTitle);
  g.FillRoundRect(geo.knob.x(), geo.knob.y(), geo.knob.width(), geo.knob.height(), geo.sliderW, geo.sliderW);
}

double PlayerPosition::WidthAt(Graphics& g, const QString& text, double size) {
  g.SetTextSize(size);
  return textWidths_.Width(g.Font(), text, [&] { return g.StringWidth(text); });
}

void PlayerPosition::PaintTexts(Graphics& g, const PlayerPositionLayout::Geometry& geo, int w, int h,
                                const QRect& area) {
  g.SetTextFont(QString());
  g.SetBold(false);
  g.SetUnderline(false);
  const PlayerPositionLayout::TextSizes sizes = textSizes_.Get(h, geo.sliderHeight, geo.strip, [&g](double size) {
    g.SetTextSize(size);
    return g.TextHeight();
  });
  const int margin = 4 * retinaMultiple;
  // A glyph may reach a little past its advance and its line; a text is drawn when the area comes
  // that close to it (its pixels outside the area stay as they are).
  const auto reaches = [&area](double x, double width, double height) {
    return QRectF(x - 2, -2, width + 4, height + 4).intersects(area);
  };

  // The texts shrink, down to the small size, as the knob comes near them. Each is new every
  // second, so they are drawn without being kept as shaped texts.
  const double positionSize = PlayerPositionLayout::ShrinkToFit(sizes.large, sizes.small, [&](double size) {
    if (!geo.hasKnob) return true;
    return WidthAt(g, sTimePosition, size) + margin > geo.sliderX;
  });
  const double positionWidth = WidthAt(g, sTimePosition, positionSize);
  if (reaches(1, positionWidth, g.TextHeight())) {
    g.SetForeColor(ColorScheme::Title);
    g.DrawPassingString(sTimePosition, 1, g.TextAscent());
  }

  const double durationSize = PlayerPositionLayout::ShrinkToFit(sizes.large, sizes.small, [&](double size) {
    if (!geo.hasKnob) return false;
    return geo.sliderX + geo.sliderW > w - WidthAt(g, sTimeDuration, size) - margin;
  });
  const double durationWidth = WidthAt(g, sTimeDuration, durationSize);
  DurationTimeX = int(w - durationWidth);
  DurationTimeY = int(g.TextHeight());
  if (reaches(DurationTimeX - 1, durationWidth, g.TextHeight())) {
    g.SetForeColor(ColorScheme::Title);
    g.DrawPassingString(sTimeDuration, DurationTimeX - 1, g.TextAscent());
  }

  textsKeepSizes_ = {};
  if (geo.hasKnob) {
    textsKeepSizes_ = PlayerPositionLayout::LeftTextKeepsSize(positionSize, sizes.large, sizes.small, positionWidth,
                                                              margin, geo.sliderX) &
                      PlayerPositionLayout::RightTextKeepsSize(durationSize, sizes.large, sizes.small, durationWidth,
                                                               margin, geo.sliderX, geo.sliderW, w);
  }
}
