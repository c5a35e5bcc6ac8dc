#pragma once
#include <QPointer>
#include <QWidget>
#include <climits>

// What the window's non-visual objects (timers, threads, the kiosk dialog) and its embedded
// container know of their owner: the window, held weakly so that they never keep it alive, and
// their index in a control array.
class WindowOwned {
 public:
  // The value that stands for "not part of a control array".
  static constexpr int kNoIndex = INT_MIN;

  virtual ~WindowOwned() = default;

  // The owner window, or null when none was set or it no longer exists.
  QWidget* Window() const { return window_.data(); }
  void SetWindow(QWidget* window) { window_ = window; }
  int Index() const { return index_; }

 private:
  QPointer<QWidget> window_;
  int index_ = kNoIndex;
};

// A window-owned object of class Base: adds nothing to Base but the owner and the index.
template <class Base>
class OwnedByWindow : public Base, public WindowOwned {
 public:
  using Base::Base;
};
