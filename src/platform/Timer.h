#pragma once
#include <QObject>
#include <QTimer>

// A timer with the three modes the program's windows are designed with: Off (does not fire),
// Single (fires once after the period, then turns itself Off) and Multiple (fires every period).
// Setting the mode to Single or Multiple (again) restarts the countdown, so code can push a
// single-shot timer back by setting its mode once more.
class Timer : public QObject {
  Q_OBJECT
 public:
  enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

  explicit Timer(QObject* parent = nullptr);
  Timer(int periodMs, Mode mode, QObject* parent = nullptr);

  int Mode() const { return mode_; }
  void SetMode(int mode);
  int Period() const { return period_; }
  // A new period takes effect at once for a running timer (its countdown starts over).
  void SetPeriod(int ms);
  // Starts the countdown over without changing the mode.
  void Reset();
  bool IsRunning() const { return timer_.isActive(); }

  // The shortest interval a Multiple timer waits between actions, so a period of 0 never spins.
  static constexpr int kMinimumRepeatMs = 10;

 Q_SIGNALS:
  void Action(Timer* timer);

 private:
  void Fire();
  void Arm();

  QTimer timer_;
  int mode_ = ModeOff;
  int period_ = 1000;
};
