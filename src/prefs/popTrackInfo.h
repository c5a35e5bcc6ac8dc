#pragma once
#include "platform/PopupMenu.h"

namespace prefs {

// The tag popup of one track line on the preferences window's Presentation pane, carrying its
// member index in the window's array (0 to 3): the line it chooses the tag for.
class popTrackInfo : public PopupMenu {
  Q_OBJECT
 public:
  // The index is set before the popup itself is built.
  popTrackInfo(int index, QWidget* parent);
  int Index() const { return index_; }

 private:
  const int index_;
};

}  // namespace prefs
