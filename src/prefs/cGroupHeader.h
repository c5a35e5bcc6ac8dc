#pragma once
#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace prefs {

// A collapsible group of the preferences window's Presentation pane: a canvas that holds the
// group's controls as children and carries its member index in the window's array (1 to 3),
// from which the window's handlers take the group's title.
class cGroupHeader : public Canvas {
  Q_OBJECT
 public:
  // The index is set before the canvas itself is built.
  cGroupHeader(int index, QWidget* parent);
  int Index() const { return index_; }

  // Shown under whatever the Paint handler draws, scaled to the control; none at first.
  PicturePtr Backdrop;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const int index_;
};

}  // namespace prefs
