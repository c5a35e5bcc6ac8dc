#include "browser/BrowserCacheFileReader.h"

#include <QFile>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <utility>

#include "core/KeyList.h"
#include "core/ZlibInflater.h"

namespace {

// What is read from the file at a time.
constexpr qint64 kFileReadBytes = 256 * 1024;
// The ".dbz" form's length header: only a hint, the stream itself tells where it ends.
constexpr qint64 kDbzLengthHeader = 8;
// The most the file may unfold to. Read a part at a time, it is never held whole, so the general
// limit for a stream uncompressed in one block does not apply: a library of a million songs has
// several replies near 100 MB, and a file the cache wrote at quit must read back at the next start.
// The cap only stops a damaged stream from unfolding without end.
constexpr qint64 kMostUnfoldedBytes = qint64(4) * 1024 * 1024 * 1024;

// A bound's size in words, for the message that tells of a file past it.
QString BoundSizeText(qint64 bytes) { return QLocale::c().formattedDataSize(bytes); }

}  // namespace

BrowserCacheFileReader::BrowserCacheFileReader(const Limits& limits)
    : limits_(limits),
      list_({[this](QByteArrayView key, qsizetype) { BeginItem(key); },
             [this](QByteArrayView part) { AddToItem(part); }, [this] { EndItem(); }}) {}

BrowserCacheFileReader::Contents BrowserCacheFileReader::Read(const QString& compressed, const QString& plain,
                                                              const Limits& limits) {
  BrowserCacheFileReader reader(limits);
  Contents contents;
  bool whole = false;
  if (!compressed.isEmpty() && QFile::exists(compressed)) {
    contents.file = compressed;
    whole = reader.ReadCompressed(compressed);
  } else if (!plain.isEmpty() && QFile::exists(plain)) {
    contents.file = plain;
    whole = reader.ReadPlain(plain);
  }
  if (reader.PastBound()) {
    contents.pastBound = reader.pastBound_;
    return contents;
  }
  if (!whole) return contents;
  if (reader.list_.FormUnknown()) reader.unknownWidths_.prepend(reader.list_.Width());
  contents.unknownWidths = std::move(reader.unknownWidths_);
  contents.records = std::move(reader.records_);
  return contents;
}

bool BrowserCacheFileReader::ReadCompressed(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.read(kDbzLengthHeader).size() < kDbzLengthHeader) return false;
  ZlibInflater inflater(kMostUnfoldedBytes, [this, &inflater](QByteArrayView data) {
    list_.Add(data);
    if (PastBound()) inflater.Stop();
  });
  while (!inflater.Ended() && !inflater.Failed()) {
    const QByteArray part = file.read(kFileReadBytes);
    if (part.isEmpty()) break;
    inflater.Add(part);
  }
  return inflater.Ended();
}

bool BrowserCacheFileReader::ReadPlain(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  for (QByteArray part = file.read(kFileReadBytes); !part.isEmpty() && !PastBound(); part = file.read(kFileReadBytes))
    list_.Add(part);
  return !PastBound();
}

void BrowserCacheFileReader::SetPastBound(const QString& which) {
  if (PastBound()) return;
  pastBound_ = which;
  // Nothing of a damaged file is given: what was read of it goes at once. (The item's stream may
  // be the caller: it stays until the next item, and takes nothing more meanwhile.)
  record_ = {};
  text_.clear();
  pieces_.clear();
  piece_.clear();
  records_.clear();
}

bool BrowserCacheFileReader::Keep(qsizetype bytes) {
  keptBytes_ += bytes;
  if (keptBytes_ <= limits_.keptBytes) return true;
  SetPastBound(QStringLiteral("it holds more than %1 of entries").arg(BoundSizeText(limits_.keptBytes)));
  return false;
}

void BrowserCacheFileReader::BeginItem(QByteArrayView key) {
  item_.reset();
  if (PastBound()) return;
  if (++recordsSeen_ > limits_.records) {
    SetPastBound(QStringLiteral("it holds more than %1 records").arg(limits_.records));
    return;
  }
  if (!KeyList::KeysEqual(key, "item")) return;
  record_ = {};
  haveKey_ = haveData_ = haveDate_ = false;
  field_ = Field::None;
  item_.emplace(
      KeyListStream::Handler{[this](QByteArrayView fieldKey, qsizetype length) { BeginField(fieldKey, length); },
                             [this](QByteArrayView part) { AddToField(part); }, [this] { EndField(); }});
}

void BrowserCacheFileReader::AddToItem(QByteArrayView part) {
  if (item_ && !PastBound()) item_->Add(part);
}

void BrowserCacheFileReader::EndItem() {
  if (!item_ || PastBound()) return;
  // An item whose own list cannot be read holds nothing that could be taken.
  if (item_->FormUnknown()) {
    unknownWidths_.append(item_->Width());
  } else {
    records_.push_back(std::move(record_));
  }
  item_.reset();
}

void BrowserCacheFileReader::BeginField(QByteArrayView key, qsizetype length) {
  field_ = Field::None;
  text_.clear();
  if (PastBound()) return;
  if (!haveKey_ && KeyList::KeysEqual(key, "key")) field_ = Field::Key;
  if (!haveDate_ && KeyList::KeysEqual(key, "date")) field_ = Field::Date;
  if (!haveData_ && KeyList::KeysEqual(key, "data")) {
    field_ = Field::Data;
    pieces_.clear();
    piece_.clear();
    dataLeft_ = length;
  }
  // Told by the record's head, before any of it is taken.
  if (field_ == Field::Key && length > limits_.keyBytes) {
    SetPastBound(QStringLiteral("an entry's key is longer than %1").arg(BoundSizeText(limits_.keyBytes)));
  } else if (field_ == Field::Date && length > limits_.stampBytes) {
    SetPastBound(QStringLiteral("an entry's date is longer than %1").arg(BoundSizeText(limits_.stampBytes)));
  } else if (field_ != Field::None && keptBytes_ + length > limits_.keptBytes) {
    Keep(length);
  }
  if (PastBound()) field_ = Field::None;
}

void BrowserCacheFileReader::AddToField(QByteArrayView part) {
  if (field_ == Field::None || !Keep(part.size())) return;
  if (field_ == Field::Key || field_ == Field::Date) {
    text_.append(part);
    return;
  }
  while (!part.isEmpty()) {
    // A piece is given the room it will take at once: the reply's rest, at most a whole piece.
    if (piece_.isEmpty()) piece_.reserve(std::min(kPieceBytes, dataLeft_));
    const qsizetype take = std::min(part.size(), kPieceBytes - piece_.size());
    piece_.append(part.first(take));
    part = part.sliced(take);
    dataLeft_ -= take;
    if (piece_.size() == kPieceBytes) pieces_.push_back(std::exchange(piece_, QByteArray()));
  }
}

void BrowserCacheFileReader::EndField() {
  switch (field_) {
    case Field::Key:
      record_.key = std::exchange(text_, QByteArray());
      haveKey_ = true;
      break;
    case Field::Date:
      record_.stamp = std::exchange(text_, QByteArray());
      haveDate_ = true;
      break;
    case Field::Data:
      if (!piece_.isEmpty()) pieces_.push_back(std::exchange(piece_, QByteArray()));
      record_.data = std::exchange(pieces_, {});
      haveData_ = true;
      break;
    case Field::None:
      break;
  }
  field_ = Field::None;
}
