#pragma once
#include <QObject>
#include <functional>

// Watches the stars for the release of a press that the window follows: the press is not taken
// by the control, yet the release still comes to it, and that is when a rating is sent.
class RatingRelease : public QObject {
 public:
  using Released = std::function<void(int x, int y)>;
  RatingRelease(QObject* watched, Released released);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Released released_;
};
