#include "controls/LargeListMoves.h"

#include <algorithm>
#include <map>

namespace LargeListMoves {

namespace {

// The first row holding each tile code; a long grid is searched line by line without rescanning.
class Codes {
 public:
  explicit Codes(LargeListIntView columnRow) {
    for (size_t row = 0; row < columnRow.size(); ++row) first_.emplace(columnRow[row], int(row));
  }
  int Find(int code) const {
    const auto found = first_.find(code);
    return found == first_.end() ? -1 : found->second;
  }
  // The row of the highest code from `high` down to `low`, both included.
  int HighestIn(int low, int high) const {
    auto above = first_.upper_bound(high);
    if (above == first_.begin()) return -1;
    --above;
    return above->first >= low ? above->second : -1;
  }

 private:
  std::map<int, int> first_;
};

}  // namespace

int NextShown(const std::vector<bool>& visible, int from) {
  for (int row = std::max(from + 1, 0); row < int(visible.size()); ++row) {
    if (visible[size_t(row)]) return row;
  }
  return -1;
}

int PreviousShown(const std::vector<bool>& visible, int from) {
  for (int row = std::min(from, int(visible.size())) - 1; row >= 0; --row) {
    if (visible[size_t(row)]) return row;
  }
  return -1;
}

int GridDown(LargeListIntView columnRow, const std::vector<bool>& visible, int current) {
  const Codes codes(columnRow);
  const int cur = columnRow[size_t(current)];
  const int lastShown = PreviousShown(visible, int(visible.size()));
  const int bottom = lastShown >= 0 ? columnRow[size_t(lastShown)] : 0;
  for (int code = cur + 1000;; code += 1000) {
    if (const int row = codes.Find(code); row >= 0) return row;
    if (code > bottom) break;
  }
  // A shorter line below: its tile nearest to the left of the column.
  return codes.HighestIn((cur + 1000) / 1000 * 1000 - 1, cur + 999);
}

int GridUp(LargeListIntView columnRow, int current) {
  const Codes codes(columnRow);
  const int cur = columnRow[size_t(current)];
  for (int code = cur - 1000;; code -= 1000) {
    if (const int row = codes.Find(code); row >= 0) return row;
    if (code < 1000) break;
  }
  if (cur - 1000 < 1000) return -1;
  return codes.HighestIn(999, cur - 1001);
}

}  // namespace LargeListMoves
