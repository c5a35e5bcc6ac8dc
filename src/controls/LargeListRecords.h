#pragma once
#include <QByteArrayView>
#include <algorithm>
#include <climits>

#include "core/KeyList.h"

// Binary key-list bytes read in place, as the list's saved view state is: a state holds one record
// per row, and copying each into items of its own costs more than the reading.
namespace LargeListRecords {

// The end of the record at `pos` (key length byte, key, value length, value), or -1 when the data
// ends before it does; the lengths are unsigned, so a record never ends before it starts.
inline qsizetype RecordEnd(QByteArrayView data, qsizetype pos, int width) {
  const qsizetype n = data.size();
  if (pos + 1 >= n) return -1;
  const qsizetype lengthAt = pos + 1 + static_cast<unsigned char>(data[pos]);
  if (lengthAt + width > n) return -1;
  qsizetype valueLength = 0;
  for (int i = 0; i < width; ++i) valueLength = (valueLength << 8) | static_cast<unsigned char>(data[lengthAt + i]);
  const qsizetype valueAt = lengthAt + width;
  if (valueLength > n - valueAt) return -1;
  return valueAt + valueLength;
}

// Calls `take(key, value)` for each item of binary key-list bytes, in order, as KeyList reads them:
// the width byte, then complete records; a record cut short ends the reading. The views point into
// `data`.
template <typename Take>
void ForEachItem(QByteArrayView data, Take take) {
  if (data.isEmpty()) return;
  const int width = static_cast<unsigned char>(data[0]);
  if (width != 1 && width != 2 && width != 4) return;
  for (qsizetype pos = 1, end = RecordEnd(data, pos, width); end >= 0; pos = end, end = RecordEnd(data, pos, width)) {
    const qsizetype keyLength = static_cast<unsigned char>(data[pos]);
    const qsizetype valueAt = pos + 1 + keyLength + width;
    take(data.sliced(pos + 1, keyLength), data.sliced(valueAt, end - valueAt));
  }
}

// A stored flag and a stored whole number, as the key list reads them.
inline bool IsTrue(QByteArrayView text) { return KeyList::KeysEqual(text, "True"); }
inline int ToInt(QByteArrayView text) {
  return static_cast<int>(std::clamp<qint64>(KeyList::ToInt64(text), INT_MIN, INT_MAX));
}

}  // namespace LargeListRecords
