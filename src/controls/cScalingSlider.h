#pragma once
#include "platform/Canvas.h"
#include "platform/Picture.h"

// A self-drawn slider whose track and knob are pictures made from the control's own size, so
// one class gives a tall vertical slider and a wide horizontal one. A control narrower than it is
// tall is vertical; the low end (Minimum) is at the top or at the left. It reacts to presses and
// drags only, and raises ValueChanged for every change of the value, by the user or by code.
class cScalingSlider : public Canvas {
  Q_OBJECT
  Q_PROPERTY(int Minimum READ Minimum WRITE SetMinimum)
  Q_PROPERTY(int Maximum READ Maximum WRITE SetMaximum)
  Q_PROPERTY(int Value READ Value WRITE SetValue)

 public:
  // The parts for a control of W x H pixels.
  struct Geometry {
    bool vertical = false;
    int trackWidth = 0, trackHeight = 0;
    int knob = 0;  // the knob's side before its shadow
    int blur = 0;  // the shadow's blur radius
  };
  static Geometry GeometryFor(int width, int height);
  // The value a knob fraction f (0 low end .. 1 high end) stands for.
  static int ValueAt(double f, int minimum, int maximum);

  explicit cScalingSlider(QWidget* parent = nullptr);

  int Minimum() const { return Minimum_; }
  // Changing the range by itself neither re-clamps the value nor moves the knob.
  void SetMinimum(int v) { Minimum_ = v; }
  int Maximum() const { return Maximum_; }
  void SetMaximum(int v) { Maximum_ = v; }
  int Value() const { return mValue; }
  // Clamped to the range (Minimum wins when Maximum is below it); a change places the knob at the
  // value's fraction and raises ValueChanged.
  void SetValue(int v);

  // Brings the track and knob pictures up to date with the size and the pressed state; rebuilds
  // only what changed.
  void RenderElements();
  // Moves the knob to the pointer and sets the value.
  void doDrag(int x, int y);
  // Draws track and knob on a surface of the control's size.
  void PaintSlider(Graphics& g);

  double Position() const { return position; }
  const PicturePtr& KnobPicture() const { return pButton; }
  const PicturePtr& TrackPicture() const { return pTrack; }
  int KnobX() const { return buttonX; }
  int KnobY() const { return buttonY; }
  bool Pressed() const { return buttonDown; }

 Q_SIGNALS:
  void ValueChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool HandleMouseDown(int x, int y) override;

 private:
  void OnDrag(int x, int y);
  void OnRelease(int x, int y);

  PicturePtr pButton;
  PicturePtr pTrack;
  int lastButtonSize = 0;
  int buttonX = 0, buttonY = 0;
  double position = 0.0;
  int Minimum_ = 0;
  int Maximum_ = 100;
  int mValue = 0;
  int clickX = 0, clickY = 0;
  bool dragVertical = false;
  int trackX = 0, trackY = 0;
  bool buttonDown = false;
  bool lastButtonDown = false;
  int lastMouseX = 0, lastMouseY = 0;
  bool ValueChangeInternal = false;
};
