#pragma once
#include <vector>

#include "controls/LargeListIntColumn.h"

// Where a keyboard move takes the selection, as plain searches over the rows' shown flags and, in
// the grid, the tile codes the grid painter left (1000 x tile line + column, both from 1; -1 for a
// hidden row). Each answers the row to select, or -1 when the selection is to stay.
namespace LargeListMoves {

// The first shown row after `from` (-1: from the top), and the last shown row before it.
int NextShown(const std::vector<bool>& visible, int from);
int PreviousShown(const std::vector<bool>& visible, int from);

// The tile below `current` in the same column; else, on the next tile line, the nearest tile left of
// that column (the last tile of a shorter line).
int GridDown(LargeListIntView columnRow, const std::vector<bool>& visible, int current);
// The tile above in the same column; else, on the line above, the nearest tile left of that column.
int GridUp(LargeListIntView columnRow, int current);

}  // namespace LargeListMoves
