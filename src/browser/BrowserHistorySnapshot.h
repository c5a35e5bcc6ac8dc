#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "controls/LargeListState.h"
#include "platform/Color.h"

// The browser's path as it stands: every level with its saved state, the level shown, the pull
// triple and the search field. A walk that opens levels by itself (locating a track) takes one
// first and puts it back when it finds nothing: the user stays where they were, with what they
// had typed.
class BrowserHistorySnapshot {
 public:
  // Stores a copy of the shown list into its level first, so that it comes back as it looks now.
  static BrowserHistorySnapshot Take();
  // The levels again, the shown one from its saved state (selection and scroll included). Plays no
  // transition: the caller shows the list.
  void Restore() const;

 private:
  QStringList titles_, kinds_, targets_;
  QList<LargeListState> states_;  // sharing their rows with the history's until either changes
  std::vector<bool> reload_;
  int position_ = 0;
  QString pullTitle_, pullKind_, pullTarget_;
  QString searchText_;
  Color searchColor_;
  int searchField_ = 0;
};
