#include "browser/BrowserNameTally.h"

#include <utility>

void BrowserNameTally::Add(const QString& name, bool flag) {
  // A track's neighbours mostly share its album and artist: the same name again skips the folding
  // and the look-up.
  if (lastEntry_ < 0 || name != names_[lastEntry_]) {
    qsizetype& entryPlusOne = entryOfPlusOne_[name.toCaseFolded()];  // 0: a name not seen yet
    if (entryPlusOne == 0) {
      names_.append(name);
      counts_.push_back(0);
      flags_.push_back(false);
      entryPlusOne = names_.size();
    }
    lastEntry_ = entryPlusOne - 1;
  }
  const auto entry = size_t(lastEntry_);
  ++counts_[entry];
  if (flag) flags_[entry] = true;
}

void BrowserNameTally::Take(QStringList& names, std::vector<qint64>& counts, std::vector<bool>& flags) {
  names = std::exchange(names_, {});
  counts = std::exchange(counts_, {});
  flags = std::exchange(flags_, {});
  entryOfPlusOne_.clear();
  lastEntry_ = -1;
}
