#include "windows/ExchangePartReader.h"

#include <algorithm>
#include <cstring>

#include "core/KeyList.h"

namespace {

// A binary list whose every record ends inside it: nothing cut short, nothing after the last one.
bool IsWholeList(QByteArrayView data) { return !data.isEmpty() && KeyList::CompleteRecordsLength(data) == data.size(); }

qsizetype ReadBigEndian(const char* at, int width) {
  qsizetype value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(at[i]);
  return value;
}

void WriteBigEndian(char* at, qsizetype value, int width) {
  for (int i = width - 1; i >= 0; --i, value >>= 8) at[i] = static_cast<char>(value & 0xFF);
}

}  // namespace

ExchangePartReader::ExchangePartReader(qsizetype maxEntries, qint64 length) : maxEntries_(maxEntries) {
  kept_.reserve(qsizetype(std::clamp<qint64>(length, 0, kMostRoomAtOnce)));
}

void ExchangePartReader::Add(QByteArrayView bytes) {
  if (damaged_ || bytes.isEmpty()) return;
  if (width_ == 0) {
    width_ = static_cast<unsigned char>(bytes[0]);
    damaged_ = !KeyList::IsBinaryWidth(width_);
    if (damaged_) return;
    kept_.append(static_cast<char>(width_));
    bytes = bytes.sliced(1);
  }
  // Records that lie whole in the piece are read where they lie; only a record cut by the piece's
  // end waits, with the bytes after it, for the next piece.
  if (pending_.isEmpty()) {
    pending_ = bytes.sliced(TakeRecords(bytes)).toByteArray();
  } else {
    pending_.append(bytes);
    pending_.remove(0, TakeRecords(pending_));
  }
}

qsizetype ExchangePartReader::TakeRecords(QByteArrayView data) {
  qsizetype pos = 0;
  for (qsizetype end = KeyList::RecordEnd(data, pos, width_); end >= 0 && !damaged_;
       end = KeyList::RecordEnd(data, pos, width_)) {
    TakeRecord(data.sliced(pos, end - pos));
    pos = end;
  }
  return pos;
}

void ExchangePartReader::TakeRecord(QByteArrayView record) {
  const qsizetype keyLength = static_cast<unsigned char>(record[0]);
  const QByteArrayView value = record.sliced(1 + keyLength + width_);
  ++records_;
  if (KeyList::KeysEqual(record.sliced(1, keyLength), "item")) {
    if (!IsWholeList(value)) {
      damaged_ = true;
      return;
    }
    if (entries_++ >= maxEntries_) {
      ++refused_;
      return;
    }
  }
  kept_.append(record);
  longestKept_ = std::max(longestKept_, value.size());
}

bool ExchangePartReader::Finish() {
  if (damaged_ || width_ == 0 || !pending_.isEmpty()) {
    kept_.clear();
    pending_.clear();
    return false;
  }
  // A list of no more records than are kept is kept as it came; one that lost records is written
  // as a list writer writes what is left of it.
  if (records_ > maxEntries_) NarrowKept(KeyList::OptimalWidth(longestKept_));
  kept_.squeeze();
  return true;
}

void ExchangePartReader::NarrowKept(int width) {
  char* data = kept_.data();
  data[0] = static_cast<char>(width);
  if (width == width_) return;
  qsizetype from = 1, to = 1;
  while (from < kept_.size()) {
    const qsizetype head = 1 + static_cast<unsigned char>(data[from]);
    const qsizetype valueLength = ReadBigEndian(data + from + head, width_);
    std::memmove(data + to, data + from, size_t(head));
    WriteBigEndian(data + to + head, valueLength, width);
    std::memmove(data + to + head + width, data + from + head + width_, size_t(valueLength));
    from += head + width_ + valueLength;
    to += head + width + valueLength;
  }
  kept_.truncate(to);
}
