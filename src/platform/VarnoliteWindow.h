#pragma once
#include <QWidget>

// Base of the program's own windows. It tracks whether the window is the active one in `Active`
// (other code reads it, e.g. the main window takes keys only while active) and re-raises the
// window's activation and deactivation as the events Activate and Deactivate, always after
// `Active` has changed.
class VarnoliteWindow : public QWidget {
  Q_OBJECT
 public:
  explicit VarnoliteWindow(QWidget* parent = nullptr);

  bool Active() const { return active_; }

 Q_SIGNALS:
  void Activate();
  void Deactivate();

 protected:
  bool event(QEvent* e) override;

 private:
  bool active_ = false;
};
