#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "core/KeyListStream.h"

// Reads the browser cache's file, "itunes.dbz" (or the older uncompressed "itunes.db"), a bounded
// part at a time: the file is uncompressed as it is read and its key list parsed as it comes out,
// each entry's reply kept in pieces of at most kPieceBytes. A cache holding the Library of a
// million songs is so read without any block as large as the file, or as its longest reply.
//
// The file is a key list of "item" records, each a key list holding the entry's "key", "data"
// (the reply) and "date" (its stamp); records of other keys are passed over, and a record that
// repeats a key keeps its first.
//
// What the file may hold is bounded (Limits), far above what the cache of the largest library
// writes: a file past a bound is damage, and the reading stops where it is found, having taken
// nothing, so that no file can swell the program or hold it up for long.
class BrowserCacheFileReader {
 public:
  // One entry as the file holds it.
  struct Record {
    QByteArray key;
    std::vector<QByteArray> data;  // the reply, in pieces
    QByteArray stamp;
  };
  // A deque: growing it never moves, nor holds twice, the records read so far.
  using Records = std::deque<Record>;

  // The most the file may hold.
  struct Limits {
    // One entry's key: the cache's keys are a code, a playlist's id, a search or an album's names.
    qsizetype keyBytes = 1024 * 1024;
    // One entry's stamp: a count of seconds written as decimal digits.
    qsizetype stampBytes = 256;
    // Records of the list, entries or not: a million-song library holds some 100,000 albums, and
    // its browsing stores an entry per album, list and search seen in the week an entry is kept.
    qsizetype records = 500000;
    // The keys, replies and stamps taken, in all: a million-song library's lists take some hundreds
    // of megabytes.
    qint64 keptBytes = qint64(2) * 1024 * 1024 * 1024;
  };

  // What a reading found.
  struct Contents {
    Records records;
    // The width bytes found that the list's form does not know, in order: those parts were not read.
    QList<qint64> unknownWidths;
    // The file that was read, and when it passed a bound, which one (in words): it is then damage,
    // and no record is given.
    QString file;
    QString pastBound;
  };

  // The longest piece a reply is read in.
  static constexpr qsizetype kPieceBytes = 1024 * 1024;

  // Every record of the stored file, of any age: the compressed file when there is one, else the
  // older uncompressed file. A damaged compressed file gives none. Touches nothing shared: it runs
  // on a worker, and the unknown forms it met are told by the caller, on the window's thread.
  static Contents Read(const QString& compressed, const QString& plain, const Limits& limits);

 private:
  explicit BrowserCacheFileReader(const Limits& limits);

  // Feeds the list from the file; false when the file could not be read whole.
  bool ReadCompressed(const QString& path);
  bool ReadPlain(const QString& path);
  bool PastBound() const { return !pastBound_.isEmpty(); }
  void SetPastBound(const QString& which);

  // The file's list, one record at a time.
  void BeginItem(QByteArrayView key);
  void AddToItem(QByteArrayView part);
  void EndItem();
  // One item's list.
  void BeginField(QByteArrayView key, qsizetype length);
  void AddToField(QByteArrayView part);
  void EndField();
  // Counts what a field keeps against the bound in all; false once past it.
  bool Keep(qsizetype bytes);

  enum class Field { None, Key, Data, Date };

  const Limits limits_;
  KeyListStream list_;
  std::optional<KeyListStream> item_;  // the "item" record being read, when it is one
  Record record_;                      // what it holds so far
  bool haveKey_ = false, haveData_ = false, haveDate_ = false;
  Field field_ = Field::None;       // the item's record being read
  QByteArray text_;                 // its value, when it is the key or the stamp
  std::vector<QByteArray> pieces_;  // its value, when it is the reply: the pieces so far
  QByteArray piece_;                // and the piece being filled
  qsizetype dataLeft_ = 0;
  qsizetype recordsSeen_ = 0;
  qint64 keptBytes_ = 0;
  QString pastBound_;            // the bound the file passed, in words; empty while within them
  QList<qint64> unknownWidths_;  // the width bytes found that the form does not know, in order
  Records records_;
};
