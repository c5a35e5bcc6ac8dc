#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <atomic>
#include <deque>
#include <optional>
#include <vector>

#include "browser/BrowserCacheFileBounds.h"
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
// What the file may hold is bounded (Limits), each bound and all of them together well above what
// the cache of the largest library writes: a file past a bound is damage, as is one cut short or
// not of the form, and the reading stops where it is found, having taken nothing, so that no file
// can swell the program or hold it up for long.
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

  // The most the file may hold: what its writer keeps to as well.
  using Limits = BrowserCacheFileBounds::Limits;

  // What a reading found.
  struct Contents {
    Records records;
    // The width bytes found that the list's form does not know, in order: those parts were not read.
    QList<qint64> unknownWidths;
    // The file that was read, and when it is damage (past a bound, cut short, not of the form),
    // what was found, in words: no record is given then.
    QString file;
    QString damage;
    // The reading was stopped before its end: nothing is given, and the file is not judged.
    bool stopped = false;
  };

  // The longest piece a reply is read in.
  static constexpr qsizetype kPieceBytes = 1024 * 1024;

  // Every record of the stored file, of any age: the compressed file when there is one, else the
  // older uncompressed file. A damaged file gives none; an empty one is no file. Touches nothing
  // shared: it runs on a worker, and the unknown forms it met are told by the caller, on the
  // window's thread. `stop`, once set (a quit), ends the reading between two pieces of the file.
  static Contents Read(const QString& compressed, const QString& plain, const Limits& limits,
                       const std::atomic<bool>* stop = nullptr);

 private:
  BrowserCacheFileReader(const Limits& limits, const std::atomic<bool>* stop);

  // Feeds the list from the file; false when the file could not be read whole.
  bool ReadCompressed(const QString& path);
  bool ReadPlain(const QString& path);
  // The list's next bytes, counted against the bound on all of them.
  void AddToList(QByteArrayView part);
  bool Stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }
  bool Damaged() const { return !damage_.isEmpty(); }
  void SetDamage(const QString& which);

  // The file's list, one record at a time.
  void BeginItem(QByteArrayView key);
  void AddToItem(QByteArrayView part);
  void EndItem();
  // One item's list.
  void BeginField(QByteArrayView key, qsizetype length);
  void AddToField(QByteArrayView part);
  void EndField();

  enum class Field { None, Key, Data, Date };

  BrowserCacheFileBounds bounds_;
  const std::atomic<bool>* stop_;
  KeyListStream list_;
  std::optional<KeyListStream> item_;  // the "item" record being read, when it is one
  Record record_;                      // what it holds so far
  bool haveKey_ = false, haveData_ = false, haveDate_ = false;
  Field field_ = Field::None;       // the item's record being read
  QByteArray text_;                 // its value, when it is the key or the stamp
  std::vector<QByteArray> pieces_;  // its value, when it is the reply: the pieces so far
  QByteArray piece_;                // and the piece being filled
  qsizetype dataLeft_ = 0;
  QString damage_;               // the damage found, in words; empty while there is none
  QList<qint64> unknownWidths_;  // the width bytes found that the form does not know, in order
  Records records_;
};
