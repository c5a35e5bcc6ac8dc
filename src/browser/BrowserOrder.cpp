// Two small operations on the parallel lists the loaders build rows from.
#include <QHash>
#include <algorithm>

#include "browser/Browser.h"

namespace Browser {

void ReverseOrder(std::vector<qint64>& values) { std::reverse(values.begin(), values.end()); }

void ReverseOrder(QStringList& values) { std::reverse(values.begin(), values.end()); }

void StripDuplicates(QStringList& titles, std::vector<qint64>& counts) {
  std::vector<bool> noFlags;
  StripDuplicates(titles, counts, noFlags);
}

// One pass: each title, folded, finds the place its first occurrence got in the kept list, so a
// list of any length costs one hash lookup per title.
void StripDuplicates(QStringList& titles, std::vector<qint64>& counts, std::vector<bool>& flags) {
  const qsizetype n = titles.size();
  flags.resize(size_t(n), false);
  QHash<QString, qsizetype> keptAtPlusOne;  // 0: not kept yet
  keptAtPlusOne.reserve(n);
  QStringList kept;
  std::vector<qint64> keptCounts;
  std::vector<bool> keptFlags;
  for (qsizetype i = 0; i < n; ++i) {
    qsizetype& slot = keptAtPlusOne[titles[i].toCaseFolded()];
    if (slot == 0) {
      kept.append(titles[i]);
      keptCounts.push_back(1);
      keptFlags.push_back(flags[size_t(i)]);
      slot = kept.size();
    } else {
      ++keptCounts[size_t(slot - 1)];
      if (flags[size_t(i)]) keptFlags[size_t(slot - 1)] = true;
    }
  }
  titles = std::move(kept);
  counts = std::move(keptCounts);
  flags = std::move(keptFlags);
}

}  // namespace Browser
