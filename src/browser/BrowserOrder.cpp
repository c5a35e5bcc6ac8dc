// Two small operations on the parallel lists the loaders build rows from.
#include <algorithm>

#include "browser/Browser.h"
#include "browser/BrowserNameTally.h"

namespace Browser {

void ReverseOrder(std::vector<qint64>& values) { std::reverse(values.begin(), values.end()); }

void ReverseOrder(QStringList& values) { std::reverse(values.begin(), values.end()); }

void StripDuplicates(QStringList& titles, std::vector<qint64>& counts) {
  std::vector<bool> noFlags;
  StripDuplicates(titles, counts, noFlags);
}

void StripDuplicates(QStringList& titles, std::vector<qint64>& counts, std::vector<bool>& flags) {
  // Missing flags become false and surplus ones are cut, so the loop can index flags by title.
  flags.resize(size_t(titles.size()), false);
  BrowserNameTally tally(titles.size());
  for (qsizetype i = 0; i < titles.size(); ++i) tally.Add(titles[i], flags[size_t(i)]);
  // The counts passed in are never read, only replaced by occurrences: "A", "b", "a" becomes "A",
  // "b" with counts 2, 1.
  tally.Take(titles, counts, flags);
}

}  // namespace Browser
