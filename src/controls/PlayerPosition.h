#pragma once
#include <QRect>
#include <QString>

#include "controls/PlayerPositionLayout.h"
#include "controls/cDisplayCanvas.h"
#include "platform/Picture.h"

// The position bar of the control bar: the elapsed time at the left, the length (or the time
// remaining) at the right, a strip along the bottom that fills as the track plays and shows a
// download's progress, and a knob at the playing position. It only draws: the owner turns clicks
// and drags into seeks from the geometry each paint leaves behind (SliderMinX, SliderMaxX,
// DurationTimeX, DurationTimeY).
class PlayerPosition : public cDisplayCanvas {
  Q_OBJECT
  Q_PROPERTY(double Position MEMBER Position)
  Q_PROPERTY(double Duration MEMBER Duration)
  Q_PROPERTY(bool DurationAsRemaining MEMBER DurationAsRemaining)
  // -1 while a download of unknown size runs (the strip pulses), its share done above 0, 0 for none.
  Q_PROPERTY(double Progress MEMBER Progress)
  Q_PROPERTY(int SliderHeight MEMBER SliderHeight)
  Q_PROPERTY(int SliderMinX MEMBER SliderMinX)
  Q_PROPERTY(int SliderMaxX MEMBER SliderMaxX)
  Q_PROPERTY(int SliderX MEMBER SliderX)
  Q_PROPERTY(int SliderW MEMBER SliderW)
  Q_PROPERTY(int DurationTimeX MEMBER DurationTimeX)
  Q_PROPERTY(int DurationTimeY MEMBER DurationTimeY)
  Q_PROPERTY(bool bAllowPositionChange MEMBER bAllowPositionChange)
  Q_PROPERTY(bool AlternateAppearance MEMBER AlternateAppearance)

 public:
  // Every paint covers the whole bar (the theme's background, then the owner's back), so nothing
  // behind it is painted first: the bar is repainted each second while a track plays.
  explicit PlayerPosition(QWidget* parent = nullptr) : cDisplayCanvas(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  // Seconds; 0 means no length is known (a stream).
  double Position = 0;
  double Duration = 0;
  bool DurationAsRemaining = false;
  double Progress = 0;
  // Set by every paint. Without a length SliderX stays 0 and no knob is drawn.
  int SliderHeight = 0;
  int SliderMinX = 0;
  int SliderMaxX = 0;
  int SliderX = 0;
  int SliderW = 0;
  // The right-hand text's left edge and height: a click right of and above them toggles it.
  int DurationTimeX = 0;
  int DurationTimeY = 0;
  bool bAllowPositionChange = false;
  // Set by the owner for a seek drag; the bar does not read it.
  bool ThumbPressed = false;
  bool AlternateAppearance = false;
  // Picture slots for the track and the knob; the bar draws both itself, so they stay empty.
  PicturePtr pTrackBack;
  PicturePtr pTrackThumb;

  // The time text of both sides; the now-playing engine uses it too.
  static QString SecondsToTime(qint64 seconds) { return PlayerPositionLayout::SecondsToTime(seconds); }

  // Seeking is allowed only while the control is enabled too.
  bool AllowPositionChange() const { return bAllowPositionChange && isEnabled(); }
  // Does not repaint.
  void SetAllowPositionChange(bool allow);
  // Drops the pictures drawn in the present colours; the next paint reads the theme afresh.
  void ClearCaches();
  // Repaints the bar when it shows; a bar hidden (or in a hidden container) is left alone.
  void Redraw();
  void ReDraw() override { Redraw(); }
  // Repaints only what a paint now would show differently from the last one: the bar is moved on
  // twice a second, most of those moves change no pixel, and most of the others move the knob alone.
  // `now` paints at once instead of asking for a paint with the window's next update: from a timer
  // that saves a second pass of the event loop (a posted update writes to and reads back the
  // loop's wake-up descriptor) on every tick that paints.
  void RedrawWhenChanged(bool now = false);
  // Whether the texts, the knob, the strip or the seekable look would differ from the last paint
  // (always so before the first paint, and while a download of unknown size pulses).
  bool ShowsSomethingNew() const;
  // The part of the bar that would differ: nothing; the knob's old and new places with the strip
  // between them when only the knob moved and both texts keep their sizes; else the whole bar.
  QRect ChangedArea() const;

  // The texts of the last paint.
  const QString& TimePositionText() const { return sTimePosition; }
  const QString& TimeDurationText() const { return sTimeDuration; }

 Q_SIGNALS:
  // Raised at the start of every paint, after the bar's area has been filled with the theme's
  // background: the owner draws the control bar's background there.
  void PaintBackground(Graphics& g);

 protected:
  void PaintArea(Graphics& g, const QRect& area) override;

 private:
  void PaintStrip(Graphics& g, const PlayerPositionLayout::Geometry& geo, int w, int h);
  void PaintTexts(Graphics& g, const PlayerPositionLayout::Geometry& geo, int w, int h, const QRect& area);
  // `text`'s width at `size` (which it leaves set), measured once per font and text.
  double WidthAt(Graphics& g, const QString& text, double size);

  // What a paint shows that the position, the download or the seek state can change.
  struct Shown {
    PlayerPositionLayout::TextSeconds texts;
    int sliderX = 0;
    double progress = 0;
    bool enabled = false;
    bool seekable = false;
    bool operator==(const Shown&) const = default;
  };
  Shown ShownAt(int width, int height) const;

  QString sTimeDuration;
  QString sTimePosition;
  int iPos = 0;
  // Of the last paint, in its surface's pixels; 0 before the first.
  int paintedWidth_ = 0;
  int paintedHeight_ = 0;
  Shown painted_;
  // Where the knob may go with both texts keeping the sizes of the last paint.
  PlayerPositionLayout::KnobRange textsKeepSizes_;
  PlayerPositionLayout::TextSizeCache textSizes_;
  PlayerPositionLayout::TextWidthMemo textWidths_;
};
