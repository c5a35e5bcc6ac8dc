#pragma once
#include <QRect>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "controls/LargeListGridGeometry.h"
#include "controls/LargeListPlacement.h"
#include "controls/LargeListRows.h"

// Where the grid view's tiles lie, kept from one paint to the next. Laying the tiles out walks every
// row and writes each row's place (line and column, right edge, bottom edge in the list's own
// coordinates), which at 200,000 rows cost more than the drawing; it is done again only when
// something the places follow has changed: the rows, which of them are shown or end a line, the
// tile size or the band the tiles are laid out in. Every line is one tile high, so the lines a
// scroll offset brings on screen follow by arithmetic, and each line's first tile gives the tiles on
// them: a paint costs what the screen shows, whatever the number of rows.
class LargeListGridLayout {
 public:
  // Lays the tiles out unless the places kept are still right: every row's place is written, no
  // row is on screen, and a hidden row keeps no scaled picture. Without room for a tile (`tiles`
  // does not fit) every row has no place. `shown` must have listed the shown rows of `rows` first.
  void Update(LargeListRows& rows, const LargeListPlacement& shown, quint64 generation, int leftInset,
              const LargeListGridGeometry::Tiles& tiles);
  // The height of all lines: 0 with no shown row or no room for a tile.
  int TotalRowsHeight() const { return totalRowsHeight_; }

  // Marks on screen the rows whose tiles a control `height` high shows at `scrollOffset` (taking
  // the rows marked last time off it) and returns those whose tile meets `area`, in row order.
  std::vector<int> PlaceOnScreen(LargeListRows& rows, const LargeListPlacement& shown, int scrollOffset, int height,
                                 const QRect& area);
  // The tops on screen of the lines that follow a divider and lie near the control's `height` at
  // `scrollOffset` (a bar further off would not show).
  std::vector<int> DividerTopsOnScreen(int scrollOffset, int height) const;

  // Another painter (the list view) wrote over the places.
  void Invalidate() { laidOut_.reset(); }

 private:
  struct Key {
    quint64 generation = 0;  // the list's rows generation: a new one means other rows
    int count = 0;
    quint64 shownListing = 0;
    size_t dividers = 0;  // a hash of the divider flags
    int leftInset = 0, itemWidth = 0, itemHeight = 0, tilesWidth = 0;
    bool fits = false;
    bool operator==(const Key&) const = default;
  };

  // Every row shown and none ending a line early: the lines are full, and the places follow rules
  // by arithmetic instead of a walk that writes a place for each of a million rows.
  void LayOutFullLines(LargeListRows& rows, int leftInset, const LargeListGridGeometry::Tiles& tiles);

  std::optional<Key> laidOut_;
  int itemWidth_ = 0, itemHeight_ = 0;
  int totalRowsHeight_ = 0;
  std::vector<int> lineStarts_;   // as LargeListGridGeometry::Places keeps them; empty without room
  std::vector<int> dividerTops_;  // in the list's own coordinates, top to bottom
  std::vector<int> onScreen_;     // the rows marked on screen by the last paint
};
