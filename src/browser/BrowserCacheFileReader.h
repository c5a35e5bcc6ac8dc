#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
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
class BrowserCacheFileReader {
 public:
  // One entry as the file holds it.
  struct Record {
    QByteArray key;
    std::vector<QByteArray> data;  // the reply, in pieces
    QByteArray stamp;
  };
  using Records = std::vector<Record>;

  // The longest piece a reply is read in.
  static constexpr qsizetype kPieceBytes = 1024 * 1024;

  // Every record of the stored file, of any age: the compressed file when there is one, else the
  // older uncompressed file. A damaged compressed file gives none. A list whose form the reader
  // does not know is told of (a message box on the window's thread); a reading on a worker gives
  // up at one (nothing), so that the window's thread reads that file itself and the user is told.
  static std::optional<Records> Read(const QString& compressed, const QString& plain, bool onWorker);

 private:
  BrowserCacheFileReader();

  // Feeds the list from the file; false when the file could not be read whole.
  bool ReadCompressed(const QString& path);
  bool ReadPlain(const QString& path);

  // The file's list, one record at a time.
  void BeginItem(QByteArrayView key);
  void AddToItem(QByteArrayView part);
  void EndItem();
  // One item's list.
  void BeginField(QByteArrayView key, qsizetype length);
  void AddToField(QByteArrayView part);
  void EndField();

  enum class Field { None, Key, Data, Date };

  KeyListStream list_;
  std::optional<KeyListStream> item_;  // the "item" record being read, when it is one
  Record record_;                      // what it holds so far
  bool haveKey_ = false, haveData_ = false, haveDate_ = false;
  Field field_ = Field::None;       // the item's record being read
  QByteArray text_;                 // its value, when it is the key or the stamp
  std::vector<QByteArray> pieces_;  // its value, when it is the reply: the pieces so far
  QByteArray piece_;                // and the piece being filled
  qsizetype dataLeft_ = 0;
  QList<qint64> unknownWidths_;  // the width bytes found that the form does not know, in order
  Records records_;
};
