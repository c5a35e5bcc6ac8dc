#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/ReplyBounds.h"

// What the browser cache's file may hold, and its entries counted against it as they are read or
// written. The reader (BrowserCacheFileReader) calls a file past a bound damage; the writer
// (BrowserCache::SaveCache) leaves out what would take the file past one. Both count with this one
// class, so the program never writes a file that its own next start refuses.
class BrowserCacheFileBounds {
 public:
  struct Limits {
    // One entry's key. The cache's keys are a category's code, "pls" and a playlist's id, the
    // playlists' list, "almsng" and an album's title (a list row's line, at most 16 KiB), or a
    // search: its kind, its playlist's id and the text typed, which a text field holds to 32,767
    // characters (under 96 KiB of UTF-8).
    qsizetype keyBytes = 128 * 1024;
    // The keys together. A real one is some tens of bytes: 100,000 albums' keys take some 6 MB. Each
    // key is hashed and compared as the cache takes it in, which costs by its length: a file of
    // thousands of keys at the bound would hold the reading (and a quit) for many seconds.
    qint64 keyBytesInAll = qint64(32) * 1024 * 1024;
    // One entry's stamp: a count of seconds written as decimal digits.
    qsizetype stampBytes = 256;
    // Records of the list, entries or not: a million-song library holds some 100,000 albums, and
    // its browsing stores an entry per album, list and search seen in the week an entry is kept.
    qsizetype records = 500000;
    // The keys, replies and stamps taken, in all: the whole cache of a million-song library unfolds
    // to some 73 MB. Each bound above is far from this one, so that it is this one that holds; it
    // holds the longest list the player may send (ReplyBoundsFor::kList) with room to spare.
    qint64 keptBytes = qint64(256) * 1024 * 1024;
    // The file's list unfolded, records passed over and the records' heads too.
    qint64 unfoldedBytes = qint64(512) * 1024 * 1024;
  };

  explicit BrowserCacheFileBounds(const Limits& limits) : limits_(limits) {}

  // Each counts what the file holds next and answers nothing while the file stays within its
  // bounds; past one, what the file would be, in words ("it holds more than 30 records"), and then
  // nothing of what it was told is counted.
  //
  // A record of the file's list, an entry or not.
  std::optional<QString> TakeRecord();
  // An entry's key of `bytes`, then its stamp.
  std::optional<QString> TakeKey(qint64 bytes);
  std::optional<QString> TakeStamp(qint64 bytes);
  // What an entry keeps: its key, reply or stamp, each counted once its record's head tells its length.
  std::optional<QString> TakeKept(qint64 bytes);
  // The file's list as it unfolds, every byte of it.
  std::optional<QString> TakeUnfolded(qint64 bytes);
  // A whole entry as the writer writes it: its record, its key, reply and stamp, and `listBytes` of
  // the list (the record with its heads). Counted whole or not at all.
  std::optional<QString> TakeEntry(qint64 keyBytes, qint64 replyBytes, qint64 stampBytes, qint64 listBytes);

  // The damage of a list past the bound on what unfolds, in words.
  QString UnfoldedPast() const;
  const Limits& limits() const { return limits_; }

 private:
  Limits limits_;
  qsizetype records_ = 0;
  qint64 keyBytes_ = 0;
  qint64 keptBytes_ = 0;
  qint64 unfoldedBytes_ = 0;
};

// The longest list the player may send is one entry the file keeps, with its key and stamp.
static_assert(BrowserCacheFileBounds::Limits{}.keptBytes >= ReplyBoundsFor::kList.maxBytes +
                                                                BrowserCacheFileBounds::Limits{}.keyBytes +
                                                                BrowserCacheFileBounds::Limits{}.stampBytes);
static_assert(BrowserCacheFileBounds::Limits{}.unfoldedBytes > BrowserCacheFileBounds::Limits{}.keptBytes);
