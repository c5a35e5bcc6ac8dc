#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <type_traits>
#include <vector>

// An ordered list of byte-string keys and values: the one format in which the program keeps data
// between runs (settings, caches, favourites, tunemarks, exports). Keys may repeat; nothing sorts or
// merges items. A structured value is the serialised data of a child list stored as a value.
//
// Two serialised forms:
// - binary: a width byte W (1, 2 or 4), then per item a 1-byte key length, the key, the value length
//   as a W-byte big-endian number and the value. Every writer uses it; keys are looked up without
//   regard to letter case.
// - tagged text: "<key>value</key>" per item, keys lower-cased by the writer; looked up byte for byte
//   in the raw input.
//
// Writing: set BinaryFormat and OptimizeBinaryLengthData, AddItem per item, GetData once.
// Reading: set BinaryFormat, AddData(the whole stored text), then GetItem / HasItem, and walk a
// repeated key with NextItem.
class KeyList {
 public:
  KeyList() = default;
  // An empty list for writing the compact binary form that stored snapshots and caches use.
  static KeyList BinaryWriter() {
    KeyList list;
    list.BinaryFormat = true;
    list.OptimizeBinaryLengthData = true;
    return list;
  }

  // The list's form: true for binary. Set before AddData/GetData, or decided by the first AddData.
  bool BinaryFormat = false;
  // When true, a successful binary lookup removes the item it returns.
  bool RemoveItemsAsFound = false;
  // Automatic width: the narrowest width of value lengths, and a width byte on every GetData.
  bool OptimizeBinaryLengthData = false;

  // Appends input. The first call decides the form; in the binary form every complete record is
  // parsed at once, and a record cut at the end waits for the bytes of the next call.
  void AddData(QByteArrayView data);

  QByteArray GetItem(QByteArrayView key, bool& found);
  QByteArray GetItem(QByteArrayView key);
  // Stores the value (or "" when absent) in `value` and returns whether the key was there.
  bool GetItem(QByteArrayView key, QVariant& value);
  // The value of item `index` (0-based); throws std::out_of_range outside 0..BinUbound().
  QByteArray GetItem(int index);
  QVariant GetItemV(QByteArrayView key);
  bool HasItem(QByteArrayView key);

  // One step of a walk over a key that repeats: true with the next value carrying that key, taking
  // it out of the list (binary form) or dropping the input up to it (text form); false once no
  // further complete item has the key, also when the input was cut inside such a record (where
  // HasItem still answers true). Use as `while (list.NextItem("item", value)) ...`.
  bool NextItem(QByteArrayView key, QByteArray& value);

  // Drops the input before the read position.
  void ReduceBuffer();
  // The items serialised in the list's form.
  QByteArray GetData();

  // Appends an item. Numbers are stored through StrLong, Booleans as "True"/"False", QString as
  // the bytes it was read from (StoredText). Refuses (and returns false) a key longer than 255 bytes, which the binary
  // form cannot hold, and a value longer than 2,147,483,647 bytes.
  bool AddItem(QByteArrayView key, QByteArrayView value);
  bool AddItem(QByteArrayView key, const QByteArray& value) { return AddItem(key, QByteArrayView(value)); }
  bool AddItem(QByteArrayView key, const char* value) { return AddItem(key, QByteArrayView(value)); }
  bool AddItem(QByteArrayView key, const QString& value);
  bool AddItem(QByteArrayView key, bool value) { return AddItem(key, QByteArrayView(value ? "True" : "False")); }
  template <typename T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
           !std::is_same_v<T, char>) bool AddItem(QByteArrayView key, T value) {
    return AddItem(key, QByteArrayView(StrLong(static_cast<double>(value))));
  }

  void BinGetItem(int index, QByteArray& key, QByteArray& value);
  int BinUbound() { return ItemCount() - 1; }
  int ItemCount() const { return static_cast<int>(items_.size() - dead_); }
  QByteArray GetItemKey(int index);
  void RemoveItem(QByteArrayView key);
  // Empties the items; the input buffer, the read position, the form and the flags stay.
  void RemoveAllItems();

  // A number as stored text: "-" for negatives, no grouping, no zero before the point, at most 25
  // fraction digits without trailing zeros, no point for whole numbers, "" for zero. The shortest
  // such text that reads back as the same number.
  static QByteArray StrLong(double x);

  // The conversions readers apply to stored texts. ToDouble reads the number at the start of the
  // text (blanks skipped; 0 when there is none); ToInt64 drops its fraction (saturating at the
  // 64-bit limits); ToBoolean is true for "True" (any letter case) and for a non-zero number.
  static double ToDouble(QByteArrayView text);
  static qint64 ToInt64(QByteArrayView text);
  static bool ToBoolean(QByteArrayView text);

  // Key comparison of the binary form: equal in full, letter case ignored.
  static bool KeysEqual(QByteArrayView a, QByteArrayView b);

  // For a writer that streams large values instead of holding them in a list: the width GetData
  // chooses with OptimizeBinaryLengthData when the longest value has this length, and the bytes
  // of one binary record that come before its value (appended to `out`).
  static int OptimalWidth(qsizetype longestValue);
  static void AppendRecordHead(QByteArray& out, QByteArrayView key, qsizetype valueLength, int width);

  // How much of a binary form a reader takes: the width byte and every complete record after it.
  // 0 when the width byte is not 1, 2 or 4. Data that is read whole has this as its length.
  static qsizetype CompleteRecordsLength(QByteArrayView data);
  // A width byte of the binary form: 1, 2 or 4.
  static bool IsBinaryWidth(int width) { return width == 1 || width == 2 || width == 4; }
  // The end (one past the last byte) of the binary record at `pos` whose value lengths are `width`
  // bytes wide; -1 when the data ends before the record does. For readers that take a list in
  // pieces and look at each record as soon as its last byte is in.
  static qsizetype RecordEnd(QByteArrayView data, qsizetype pos, int width);
  // Tells the user (or, off the window's thread, the log) that a list's width byte is unknown, as
  // the reader does when it meets one.
  static void ReportUnknownForm(qint64 width);

 private:
  struct Item {
    QByteArray key;
    QByteArray value;
    bool dead = false;
  };

  // Form of the list: 0 undecided, -2 tagged text, -1 binary before the width byte, else the width.
  enum : qint64 { kUndecided = 0, kText = -2, kBinaryNoWidth = -1 };

  void DetermineInputFormat();
  void ParseBinaryData();
  QByteArray ToString(bool binary);
  qsizetype FindLive(QByteArrayView key);
  void RemoveAt(qsizetype i);
  void Compact();
  const Item& LiveAt(int index);
  bool PendingRecordHasKey(QByteArrayView key) const;
  QByteArray TextLookup(QByteArrayView key, bool& found);

  // Items in order. Removed items stay as empty, dead slots (so that a walk over a repeated key
  // costs the same per step however many items it has taken) until an index operation compacts.
  std::vector<Item> items_;
  qsizetype dead_ = 0;
  // Per folded key, the index before which no live item has that key: items are only appended or
  // removed, so the first match never moves backwards.
  QHash<QByteArray, qsizetype> firstMatchHint_;

  QByteArray sDataBuffer;
  // 0-based read position in sDataBuffer (binary: first unparsed byte; text: past the farthest
  // closing tag found).
  qsizetype iFarthestBufferPosition = 0;
  qint64 iFormatType = kUndecided;
  bool bDidSaveHeader = false;
};
