#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>
#include <vector>

// A binary key list written straight into bytes, exactly as KeyList::BinaryWriter's GetData would
// write the same items: the width byte, then per item its key's length, the key, the value's length
// in that width (big-endian) and the value. The width is the least that holds the longest value.
// A state holds one record per row: for 100,000 rows the item lists and their copies cost more than
// the bytes themselves.
class LargeListRecordWriter {
 public:
  void Add(const char* key, QByteArrayView value) {
    items_.push_back({key, value});
    longest_ = std::max(longest_, value.size());
  }
  // The record's size in bytes.
  qsizetype Size() const {
    const int width = WidthFor(longest_);
    qsizetype size = 1;
    for (const Item& item : items_) size += ItemSize(item.key, item.value.size(), width);
    return size;
  }
  // Appends the record, `size` bytes, to `out`; the values added must still be alive. The buffer
  // grows once and the bytes go in place: a state of 100,000 rows makes some six million small
  // writes, and an append each cost more than the bytes.
  void WriteTo(QByteArray& out, qsizetype size) const {
    const int width = WidthFor(longest_);
    char* at = Grow(out, size);
    *at++ = char(width);
    for (const Item& item : items_) at = Put(at, item.key, item.value, width);
  }
  void Clear() {
    items_.clear();
    longest_ = 0;
  }
  static int WidthFor(qsizetype longest) { return longest <= 0xFF ? 1 : longest <= 0xFFFF ? 2 : 4; }
  static void Append(QByteArray& out, const char* key, QByteArrayView value, int width) {
    Put(Grow(out, ItemSize(key, value.size(), width)), key, value, width);
  }
  // Appends an item's key and the length of its value, which the caller writes next.
  static void AppendHead(QByteArray& out, const char* key, qsizetype length, int width) {
    PutHead(Grow(out, ItemSize(key, 0, width)), key, length, width);
  }

  static QByteArrayView Flag(bool value) { return value ? QByteArrayView("True") : QByteArrayView("False"); }

  // A state's items go in with four-byte lengths as they come, each row's record written straight
  // after its head; once the longest is known, the lengths are narrowed in place. So the records
  // are written once, into the state itself: a separate buffer of them (16 MB for 100,000 rows)
  // would be as many pages of new memory again, the costliest part of a first save.
  static constexpr int kWideWidth = 4;
  // Rewrites the items of `state`, a key list in four-byte lengths, in `width`-byte lengths. Each
  // item moves towards the front, never over bytes not yet read.
  static void NarrowLengths(QByteArray& state, int width);

 private:
  struct Item {
    const char* key;
    QByteArrayView value;
  };
  static qsizetype ItemSize(const char* key, qsizetype length, int width) {
    return 1 + qsizetype(std::strlen(key)) + width + length;
  }
  // Room for `size` more bytes at the end of `out` (growing it by its usual steps); where they begin.
  static char* Grow(QByteArray& out, qsizetype size) {
    const qsizetype at = out.size();
    out.resize(at + size);
    return out.data() + at;
  }
  // An item's head: its key's length, the key, the value's length in `width` bytes (big-endian).
  static char* PutHead(char* at, const char* key, qsizetype length, int width) {
    const auto keyLength = qsizetype(std::strlen(key));
    *at++ = char(keyLength);
    std::memcpy(at, key, size_t(keyLength));
    at += keyLength;
    for (int i = width - 1; i >= 0; --i) *at++ = char((quint32(length) >> (8 * i)) & 0xFF);
    return at;
  }
  // One item: its head, then the value.
  static char* Put(char* at, const char* key, QByteArrayView value, int width) {
    at = PutHead(at, key, value.size(), width);
    if (!value.isEmpty()) std::memcpy(at, value.data(), size_t(value.size()));
    return at + value.size();
  }

  std::vector<Item> items_;
  qsizetype longest_ = 0;
};
