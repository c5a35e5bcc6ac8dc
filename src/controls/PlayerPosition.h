#pragma once
#include "controls/cDisplayCanvas.h"

// The position bar: elapsed and total (or remaining) time, download progress and seeking.
class PlayerPosition : public cDisplayCanvas {
  Q_OBJECT
  Q_PROPERTY(double Position MEMBER Position)
  Q_PROPERTY(double Duration MEMBER Duration)
  Q_PROPERTY(bool DurationAsRemaining MEMBER DurationAsRemaining)
  // -1 for none.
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
  explicit PlayerPosition(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  double Position = 0;
  double Duration = 0;
  bool DurationAsRemaining = false;
  double Progress = 0;
  int SliderHeight = 0;
  int SliderMinX = 0;
  int SliderMaxX = 0;
  int SliderX = 0;
  int SliderW = 0;
  int DurationTimeX = 0;
  int DurationTimeY = 0;
  bool bAllowPositionChange = false;
  bool AlternateAppearance = false;

  // Seeking is allowed only while the control is enabled too.
  bool AllowPositionChange() const { return bAllowPositionChange && isEnabled(); }
  // Drops the pictures drawn in the present colours (none are kept yet).
  void ClearCaches() {}
  // Repaints the whole bar.
  void Redraw() { update(); }

 Q_SIGNALS:
  // Raised at the start of every paint.
  void PaintBackground(Graphics& g);

 protected:
  void PaintArea(Graphics& g, const QRect& area) override {
    Q_EMIT PaintBackground(g);
    cDisplayCanvas::PaintArea(g, area);
  }
};
