#pragma once
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

// The message overlay's slide in from above the window and out again, one frame per turn of the
// window's event loop. The slide lasts a quarter of a second: run in one go, it left the window
// answering nothing meanwhile (the window manager's pings among them), each time a stalled player
// brought the overlay in and each time it answered again.
//
// A toggle during a slide turns it back from where it is, taking the share of the time left to go.
// The slide is the overlay's child, made at its first toggle.
class OverlaySlide : public QObject {
 public:
  // Slides `overlay` in when it is hidden or going, out when it shows or is coming; `repaint`
  // redraws what it moves over. The slide goes on after the call.
  static void Toggle(QWidget* overlay, const std::function<void()>& repaint);
  // Whether the overlay shows or is coming in (not going out).
  static bool Shown(const QWidget* overlay);
  static bool Sliding(const QWidget* overlay);

  // A whole slide, in ticks.
  static constexpr int kTicks = 15;

 private:
  OverlaySlide(QWidget* overlay, std::function<void()> repaint);
  static OverlaySlide* Of(const QWidget* overlay);
  void Toggle();
  // One frame at the clock's present tick: true for the last.
  bool Step();

  QWidget* overlay_;
  std::function<void()> repaint_;
  QTimer timer_;
  bool shown_ = false;
  double from_ = 1;    // the hidden share the slide started from: 1 above the window, 0 in place
  double hidden_ = 1;  // the hidden share shown now
  qint64 t0_ = 0;
  int ticks_ = kTicks;
  int frame_ = 0;
};
