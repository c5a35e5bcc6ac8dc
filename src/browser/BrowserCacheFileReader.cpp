#include "browser/BrowserCacheFileReader.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/KeyList.h"
#include "core/ZlibInflater.h"

namespace {

// What is read from the file at a time.
constexpr qint64 kFileReadBytes = 256 * 1024;
// The ".dbz" form's length header: only a hint, the stream itself tells where it ends.
constexpr qint64 kDbzLengthHeader = 8;

const QString kCutShort = QStringLiteral("it is cut short or damaged");

}  // namespace

BrowserCacheFileReader::BrowserCacheFileReader(const Limits& limits, const std::atomic<bool>* stop)
    : bounds_(limits),
      stop_(stop),
      list_({[this](QByteArrayView key, qsizetype) { BeginItem(key); },
             [this](QByteArrayView part) { AddToItem(part); }, [this] { EndItem(); }}) {}

BrowserCacheFileReader::Contents BrowserCacheFileReader::Read(const QString& compressed, const QString& plain,
                                                              const Limits& limits, const std::atomic<bool>* stop) {
  BrowserCacheFileReader reader(limits, stop);
  Contents contents;
  bool whole = true;
  if (!compressed.isEmpty() && QFile::exists(compressed)) {
    contents.file = compressed;
    whole = reader.ReadCompressed(compressed);
  } else if (!plain.isEmpty() && QFile::exists(plain)) {
    contents.file = plain;
    whole = reader.ReadPlain(plain);
  }
  if (reader.Stopped()) {
    contents.stopped = true;
    return contents;
  }
  // A list that ends inside a record was cut, whichever form held it: the file that was written
  // whole holds whole records only.
  if (!reader.Damaged() && (!whole || reader.list_.InsideRecord())) reader.SetDamage(kCutShort);
  if (reader.Damaged()) {
    contents.damage = reader.damage_;
    return contents;
  }
  if (reader.list_.FormUnknown()) reader.unknownWidths_.prepend(reader.list_.Width());
  contents.unknownWidths = std::move(reader.unknownWidths_);
  contents.records = std::move(reader.records_);
  return contents;
}

bool BrowserCacheFileReader::ReadCompressed(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    SetDamage(QStringLiteral("it could not be opened (%1)").arg(file.errorString()));
    return false;
  }
  // An empty file holds nothing to lose: it reads as no file.
  if (file.size() == 0) return true;
  if (file.read(kDbzLengthHeader).size() < kDbzLengthHeader) return false;
  // The bound on what unfolds is the reader's own, told apart from damage below.
  ZlibInflater inflater(bounds_.limits().unfoldedBytes, [this, &inflater](QByteArrayView data) {
    AddToList(data);
    // A piece of a few bytes can unfold to many megabytes: a quit is heard between its pieces too.
    if (Damaged() || Stopped()) inflater.Stop();
  });
  while (!inflater.Ended() && !inflater.Failed() && !Stopped()) {
    const QByteArray part = file.read(kFileReadBytes);
    if (part.isEmpty()) break;
    inflater.Add(part);
  }
  // The inflater stops at the bound without handing on what passed it.
  if (inflater.Produced() > bounds_.limits().unfoldedBytes) SetDamage(bounds_.UnfoldedPast());
  return inflater.Ended();
}

bool BrowserCacheFileReader::ReadPlain(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    SetDamage(QStringLiteral("it could not be opened (%1)").arg(file.errorString()));
    return false;
  }
  for (QByteArray part = file.read(kFileReadBytes); !part.isEmpty() && !Damaged() && !Stopped();
       part = file.read(kFileReadBytes))
    AddToList(part);
  return !Damaged();
}

void BrowserCacheFileReader::AddToList(QByteArrayView part) {
  if (const std::optional<QString> past = bounds_.TakeUnfolded(part.size())) {
    SetDamage(*past);
    return;
  }
  list_.Add(part);
}

void BrowserCacheFileReader::SetDamage(const QString& which) {
  if (Damaged()) return;
  damage_ = which;
  // Nothing of a damaged file is given: what was read of it goes at once. (The item's stream may
  // be the caller: it stays until the next item, and takes nothing more meanwhile.)
  record_ = {};
  text_.clear();
  pieces_.clear();
  piece_.clear();
  records_.clear();
}

void BrowserCacheFileReader::BeginItem(QByteArrayView key) {
  item_.reset();
  if (Damaged()) return;
  if (const std::optional<QString> past = bounds_.TakeRecord()) {
    SetDamage(*past);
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
  if (item_ && !Damaged()) item_->Add(part);
}

void BrowserCacheFileReader::EndItem() {
  if (!item_ || Damaged()) return;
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
  if (Damaged()) return;
  if (!haveKey_ && KeyList::KeysEqual(key, "key")) field_ = Field::Key;
  if (!haveDate_ && KeyList::KeysEqual(key, "date")) field_ = Field::Date;
  if (!haveData_ && KeyList::KeysEqual(key, "data")) {
    field_ = Field::Data;
    pieces_.clear();
    piece_.clear();
    dataLeft_ = length;
  }
  // Told by the record's head, before any of it is taken: the value that follows is that long.
  std::optional<QString> past;
  if (field_ == Field::Key) past = bounds_.TakeKey(length);
  if (field_ == Field::Date) past = bounds_.TakeStamp(length);
  if (!past && field_ != Field::None) past = bounds_.TakeKept(length);
  if (past) SetDamage(*past);
  if (Damaged()) field_ = Field::None;
}

void BrowserCacheFileReader::AddToField(QByteArrayView part) {
  if (field_ == Field::None || Damaged()) return;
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
