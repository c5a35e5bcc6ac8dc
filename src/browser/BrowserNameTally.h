#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// Names equal but for letter case counted as one entry, kept as the first of them was written and
// in the order each first came. Names are added one at a time, so a reply that repeats an album's
// name for each of its 100,000 tracks is folded as it is read: only the distinct names are held.
class BrowserNameTally {
 public:
  // `expected`: the most names there may be, when known, to size the look-up once.
  explicit BrowserNameTally(qsizetype expected = 0) { entryOfPlusOne_.reserve(expected); }

  // `flag` is set on the name's entry when any of its occurrences has it.
  void Add(const QString& name, bool flag = false);

  // Hands the entries over, leaving the tally empty: the names, the number of occurrences of each
  // and their flags, in the same order.
  void Take(QStringList& names, std::vector<qint64>& counts, std::vector<bool>& flags);

 private:
  QHash<QString, qsizetype> entryOfPlusOne_;  // by the name folded
  QStringList names_;
  std::vector<qint64> counts_;
  std::vector<bool> flags_;
  qsizetype lastEntry_ = -1;  // the entry of the name added last
};
