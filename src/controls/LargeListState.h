#pragma once
#include <QString>
#include <memory>

#include "controls/LargeListRows.h"

// A list's view kept while the list shows something else: the browser keeps one per level of its
// history. It holds the rows themselves, not a record of them: a level of 100,000 rows is left and
// shown again without writing or reading a byte of it (LargeList::TakeState, LargeList::LoadState).
//
// Copies share the rows. The list restoring a state moves the rows back when no copy shares them,
// and copies them otherwise, so a copy kept aside (a snapshot of the whole path) stays as it was.
//
// What it keeps is what the stored form (LargeList::SaveState) keeps: the rows' fields, their check
// marks and the view settings. A row's loaded flag, pictures and place on the screen are not kept:
// the rows take their pictures from the owner's icon cache, or are loaded again, as they are drawn.
class LargeListState {
 public:
  // An empty state: restoring it leaves the list as it is.
  LargeListState() = default;

  bool IsEmpty() const { return !held_; }
  int RowCount() const { return held_ ? held_->rows.Count() : 0; }
  double ScrollPosition() const { return held_ ? held_->view.scrollPosition : 0; }
  // The rows kept, whoever holds them: the same for every copy of this state, and for none other
  // even once these rows are gone. Empty for an empty state. An owner notes beside it what it
  // worked out from the rows (an index of them, say) to take up again with them.
  std::weak_ptr<const void> Identity() const { return held_; }

 private:
  friend class LargeList;

  // The view settings the list is put back to, after its rows.
  struct View {
    bool alternatingRows = false;
    int listIndex = -1;
    double scrollPosition = 0;
    double scale = 0;
    bool autofitRows = false;
    QString emptyMessage;
    QString emptyMessageSub;
    int progress = 0;
  };
  struct Held {
    LargeListRows rows;
    View view;
  };
  std::shared_ptr<Held> held_;
};
