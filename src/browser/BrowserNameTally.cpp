#include "browser/BrowserNameTally.h"

#include <utility>

void BrowserNameTally::Add(const QString& name, bool flag) {
  qsizetype& entryPlusOne = entryOfPlusOne_[name.toCaseFolded()];  // 0: a name not seen yet
  if (entryPlusOne == 0) {
    names_.append(name);
    counts_.push_back(1);
    flags_.push_back(flag);
    entryPlusOne = names_.size();
    return;
  }
  const auto entry = size_t(entryPlusOne - 1);
  ++counts_[entry];
  if (flag) flags_[entry] = true;
}

void BrowserNameTally::Take(QStringList& names, std::vector<qint64>& counts, std::vector<bool>& flags) {
  names = std::exchange(names_, {});
  counts = std::exchange(counts_, {});
  flags = std::exchange(flags_, {});
  entryOfPlusOne_.clear();
}
