#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <utility>

// One list of an exchange file's content (its radio favourites or its tunemarks), taken in pieces
// as the content is inflated. Each record is looked at once its last byte is in and only the
// records kept are held, so a list of a hundred thousand entries costs what its kept entries cost.
//
// The list is a binary KeyList whose "item" records (the entries: a station, a song) are whole
// binary lists themselves; records of other keys are kept as they are. The first `maxEntries`
// entries are kept and the others counted; an entry that is no whole list, also one past the
// limit, makes the whole list damaged.
class ExchangePartReader {
 public:
  // `length` is the list's length as the file gives it: room for the kept records is made for it
  // at once (up to kMostRoomAtOnce, for the length is not believed), since a list within the
  // limit is kept whole. Growing the kept bytes as they come held the old and the new storage
  // together, three times what was kept; room that a list past the limit leaves unwritten costs
  // no memory and is given back when the list ends.
  ExchangePartReader(qsizetype maxEntries, qint64 length);

  // The list's next bytes; nothing is done with them once it is found damaged.
  void Add(QByteArrayView bytes);
  // After the list's last byte: whether it was a whole list of whole entries. Its kept records
  // are then ready: the list's own bytes when it held no more records than `maxEntries`, else the
  // kept records in the narrowest length width for the longest of them, as a list writer puts them.
  bool Finish();

  QByteArray TakeKept() { return std::move(kept_); }
  // The entries left out for lying beyond `maxEntries`.
  qsizetype Refused() const { return refused_; }

 private:
  // Takes every complete record at the start of `data`; the length taken.
  qsizetype TakeRecords(QByteArrayView data);
  void TakeRecord(QByteArrayView record);
  // Writes the kept records again with value lengths `width` bytes wide, in place: never wider
  // than the list's own, whose lengths all fit in it.
  void NarrowKept(int width);

  static constexpr qint64 kMostRoomAtOnce = qint64(16) * 1024 * 1024;

  const qsizetype maxEntries_;
  int width_ = 0;  // the list's length width; 0 before its first byte
  // The bytes of a record not yet whole.
  QByteArray pending_;
  // The width byte, then the records kept as the list holds them.
  QByteArray kept_;
  qsizetype records_ = 0;
  qsizetype entries_ = 0;
  qsizetype refused_ = 0;
  qsizetype longestKept_ = 0;
  bool damaged_ = false;
};
