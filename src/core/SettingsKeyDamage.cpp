#include "core/SettingsKeyDamage.h"

#include <QChar>
#include <QHash>
#include <utility>
#include <vector>

#include "core/KeyList.h"

namespace SettingsKeyDamage {

namespace {

// A key that a damaged byte or two have changed: as long as the key, differing in few places.
constexpr int kMaxDamagedKeyBytes = 2;

struct Record {
  QByteArray key;
  QByteArray folded;  // the key without letter case, as the binary form compares keys
  QByteArray value;
  bool keep = true;
};

// The places of the write order's keys, by folded key.
class WriteOrder {
 public:
  explicit WriteOrder(const QList<QByteArray>& keys) : keys_(keys) {
    for (const QByteArray& key : keys) folded_ << key.toLower();
    for (qsizetype i = 0; i < folded_.size(); ++i) place_.insert(folded_[i], i);
  }
  qsizetype PlaceOf(const QByteArray& folded) const { return place_.value(folded, -1); }
  // The key written at `place`, or "" outside the order.
  QByteArray At(qsizetype place) const { return place >= 0 && place < folded_.size() ? folded_[place] : QByteArray(); }
  qsizetype Size() const { return folded_.size(); }
  // The key as it is written, for a folded key of the order.
  QByteArray Written(const QByteArray& folded) const { return keys_.value(PlaceOf(folded)); }

 private:
  QList<QByteArray> keys_;
  QList<QByteArray> folded_;
  QHash<QByteArray, qsizetype> place_;
};

std::vector<Record> RecordsOf(KeyList& list) {
  std::vector<Record> records;
  QByteArray key, value;
  for (int i = 0; i < list.ItemCount(); ++i) {
    list.BinGetItem(i, key, value);
    records.push_back({key, key.toLower(), value});
  }
  return records;
}

// Whether record `i` stands where the write order puts its key: right after the key written before
// it, or right before the key written after it (the file's first and last places count).
bool InItsPlace(const std::vector<Record>& records, qsizetype i, const WriteOrder& order) {
  const qsizetype place = order.PlaceOf(records[i].folded);
  if (place < 0) return false;
  const qsizetype last = qsizetype(records.size()) - 1;
  const bool after = i == 0 ? place == 0 : place > 0 && records[i - 1].folded == order.At(place - 1);
  const bool before = i == last ? place == order.Size() - 1 : records[i + 1].folded == order.At(place + 1);
  return after || before;
}

// The key the write order expects where record `i` stands, judged by the record before it, else by
// the one after it; "" when neither is a key of the order.
QByteArray KeyExpectedAt(const std::vector<Record>& records, qsizetype i, const WriteOrder& order) {
  if (i > 0) {
    const qsizetype before = order.PlaceOf(records[i - 1].folded);
    if (before >= 0) return order.At(before + 1);
  }
  if (i + 1 < qsizetype(records.size())) {
    const qsizetype after = order.PlaceOf(records[i + 1].folded);
    if (after > 0) return order.At(after - 1);
  }
  return {};
}

}  // namespace

bool IsDamagedFormOf(QByteArrayView stored, QByteArrayView key) {
  if (stored.size() != key.size()) return false;
  int differing = 0;
  for (qsizetype i = 0; i < key.size(); ++i) {
    if (QChar::toLower(uchar(stored[i])) != QChar::toLower(uchar(key[i])) && ++differing > kMaxDamagedKeyBytes)
      return false;
  }
  return differing > 0;
}

bool SettleRepeatedKeys(KeyList& list, const QList<QByteArray>& writeOrder, QList<RepeatedKey>* settled) {
  std::vector<Record> records = RecordsOf(list);
  QHash<QByteArray, QList<qsizetype>> where;
  QList<QByteArray> repeatedKeys;  // folded, in the order of their first records
  for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
    QList<qsizetype>& places = where[records[i].folded];
    places << i;
    if (places.size() == 2) repeatedKeys << records[i].folded;
  }
  if (repeatedKeys.isEmpty()) return false;
  const WriteOrder order(writeOrder);
  QHash<QByteArray, RepeatedKey> outcome;
  for (const QByteArray& folded : std::as_const(repeatedKeys)) {
    const QList<qsizetype>& places = where[folded];
    QList<qsizetype> inPlace;
    for (const qsizetype i : places) {
      if (InItsPlace(records, i, order)) inPlace << i;
    }
    for (const qsizetype i : places) records[i].keep = inPlace.size() == 1 && inPlace.first() == i;
    outcome.insert(folded, {records[places.first()].key, int(places.size()), inPlace.size() == 1, {}});
  }
  // The records that lost their key go back under the key missing in their place, where theirs is
  // a damaged form of it.
  for (qsizetype i = 0; i < qsizetype(records.size()); ++i) {
    Record& record = records[i];
    if (record.keep) continue;
    const QByteArray expected = KeyExpectedAt(records, i, order);
    if (expected.isEmpty() || where.contains(expected) || !IsDamagedFormOf(record.key, expected)) continue;
    outcome[record.folded].givenBack << order.Written(expected);
    record.key = order.Written(expected);
    record.folded = expected;
    record.keep = true;
    where[expected] << i;
  }
  KeyList kept;
  kept.BinaryFormat = true;
  for (const Record& record : records) {
    if (record.keep) kept.AddItem(record.key, record.value);
  }
  list = std::move(kept);
  if (settled) {
    for (const QByteArray& folded : std::as_const(repeatedKeys)) *settled << outcome.value(folded);
  }
  return true;
}

}  // namespace SettingsKeyDamage
