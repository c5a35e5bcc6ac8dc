/*
 * Keeps transition kinds, their ratings and the counts derived from them in parallel lists, where
 * one index means one entry. Load starts from the built-in defaults, lays the stored ratings over
 * them and then works out the counts; Save writes kinds and ratings alone. A kind may occur more
 * than once, so Load matches entries by occurrence, while Rating and SetRating deal with the first
 * one.
 */
#include "core/TransitionManager.h"

#include <QHash>

#include "core/KeyList.h"
#include "core/TransitionKinds.h"

namespace TransitionManager {

namespace {

struct DefaultEntry {
  qint64 kind;
  qint64 rating;
};

using TransitionKinds::kCover;
using TransitionKinds::kFadeOutIn;
using TransitionKinds::kFlip;
using TransitionKinds::kRevealRated;
using TransitionKinds::kSlideRated;
using TransitionKinds::kZoomFade;
using TransitionKinds::kZoomPush;
// Cover comes twice; Reveal and Slide are kept by their rated numbers.
constexpr DefaultEntry kDefaults[] = {{kCover, 2}, {kRevealRated, 2}, {kSlideRated, 2}, {kFadeOutIn, 2},
                                      {kFlip, 0},  {kCover, 1},       {kZoomPush, 0},   {kZoomFade, 5}};

// The index of the n-th entry (0 the first) of that kind, or -1.
qsizetype NthEntryOf(qint64 kind, int n) {
  // n falls only on a matching kind: with the defaults, kCover is found at index 0 for n 0 and at
  // index 5 for n 1.
  for (qsizetype i = 0; i < iType.size(); ++i) {
    if (iType[i] == kind && n-- == 0) return i;
  }
  return -1;
}

void Append(qint64 kind, qint64 rating, qint64 count) {
  iType.append(kind);
  iRating.append(rating);
  iCount.append(count);
}

}  // namespace

qint64 CountForRating(qint64 rating, qint64 current) {
  static constexpr qint64 kCounts[] = {0, 1, 3, 5, 8, 10};
  // Rating 3 gives 5; a rating outside 0 to 5 leaves the count unchanged.
  return (rating >= 0 && rating <= 5) ? kCounts[rating] : current;
}

void Load(const QByteArray& stored) {
  iType.clear();
  iRating.clear();
  iCount.clear();
  LoadDefaults();
  if (!stored.isEmpty()) {
    KeyList list;
    list.BinaryFormat = true;
    list.AddData(QByteArrayView(stored).first(KeyList::CompleteRecordsLength(stored)));
    QHash<qint64, int> seen;  // stored items read so far, per kind
    QByteArray value;
    while (list.NextItem("t", value)) {
      KeyList item;
      item.BinaryFormat = true;
      item.AddData(QByteArrayView(value).first(KeyList::CompleteRecordsLength(value)));
      // An entry damaged on the disk so far that its kind or rating is gone names no transition.
      bool hasKind = false, hasRating = false;
      const qint64 kind = qint64(KeyList::ToDouble(item.GetItem("i", hasKind)));
      const qint64 rating = qint64(KeyList::ToDouble(item.GetItem("r", hasRating)));
      if (!hasKind || !hasRating) continue;
      // The second stored entry of a kind goes to its second default, so both kCover ratings
      // survive a save and load; entries beyond the defaults are appended.
      const qsizetype index = NthEntryOf(kind, seen[kind]++);
      if (index >= 0) {
        iRating[index] = rating;
      } else {
        Append(kind, rating, 0);
      }
    }
  }
  iCount.resize(iType.size());
  ResetCounts();
}

QByteArray Save() {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (qsizetype i = 0; i < iType.size(); ++i) {
    KeyList item;
    item.BinaryFormat = true;
    item.OptimizeBinaryLengthData = true;
    item.AddItem("i", iType[i]);
    // An entry without a rating is written as 0.
    item.AddItem("r", i < iRating.size() ? iRating[i] : 0);
    list.AddItem("t", item.GetData());
  }
  return list.GetData();
}

// Appends without clearing; on filled lists the defaults would come twice, so Load empties them
// first.
void LoadDefaults() {
  for (const DefaultEntry& entry : kDefaults) {
    iType.append(entry.kind);
    iRating.append(entry.rating);
  }
  iCount.resize(iType.size());
  ResetCounts();
}

void ResetCounts() {
  iCount.resize(iType.size());
  for (qsizetype i = 0; i < iType.size() && i < iRating.size(); ++i) iCount[i] = CountForRating(iRating[i], iCount[i]);
}

qint64 Rating(qint64 kind) {
  const qsizetype index = NthEntryOf(kind, 0);
  return index >= 0 && index < iRating.size() ? iRating[index] : 0;
}

void SetRating(qint64 kind, qint64 rating) {
  const qsizetype index = NthEntryOf(kind, 0);
  if (index >= 0) {
    // The entry's count stays as it was until ResetCounts runs.
    iRating[index] = rating;
  } else {
    Append(kind, rating, 0);
  }
}

}  // namespace TransitionManager
