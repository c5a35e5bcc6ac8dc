#include "windows/FavoritesExchangeReader.h"

#include <algorithm>
#include <utility>

#include "core/KeyList.h"
#include "core/ZlibInflater.h"

using FavoritesExchangeFile::Parts;

namespace {

quint64 LittleEndian(QByteArrayView bytes) {
  quint64 value = 0;
  for (qsizetype i = bytes.size() - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

qint64 BigEndian(QByteArrayView bytes) {
  qint64 value = 0;
  for (const char c : bytes) value = (value << 8) | static_cast<unsigned char>(c);
  return value;
}

Parts Damaged() {
  Parts parts;
  parts.damaged = true;
  return parts;
}

}  // namespace

FavoritesExchangeReader::FavoritesExchangeReader(bool withoutEnvelope) : withoutEnvelope_(withoutEnvelope) {}

FavoritesExchangeReader::~FavoritesExchangeReader() = default;

void FavoritesExchangeReader::Add(QByteArrayView fileBytes) {
  fileBytes_ += fileBytes.size();
  if (fileBytes_ > FavoritesExchangeFile::kMaxFileBytes) Fail();
  if (damaged_ || fileBytes.isEmpty()) return;
  if (withoutEnvelope_) {
    AddContent(fileBytes);
  } else {
    AddEnvelope(fileBytes);
  }
}

void FavoritesExchangeReader::AddEnvelope(QByteArrayView bytes) {
  if (!inflater_) {
    const qsizetype take = std::min(bytes.size(), FavoritesExchangeFile::kEnvelopeHeaderBytes - envelopeHeader_.size());
    envelopeHeader_.append(bytes.first(take));
    bytes = bytes.sliced(take);
    if (envelopeHeader_.size() < FavoritesExchangeFile::kEnvelopeHeaderBytes) return;
    announced_ = LittleEndian(envelopeHeader_);
    // A content announced past the cap is refused before anything is inflated.
    if (announced_ > quint64(FavoritesExchangeFile::kMaxContentBytes)) {
      Fail();
      return;
    }
    // A length of 0 ("unknown") or a false one must not let the stream grow past the cap either.
    inflater_ = std::make_unique<ZlibInflater>(FavoritesExchangeFile::kMaxContentBytes,
                                               [this](QByteArrayView content) { AddInflated(content); });
  }
  inflater_->Add(bytes);
  if (inflater_->Failed()) Fail();
}

void FavoritesExchangeReader::AddInflated(QByteArrayView content) {
  // A length other than 0 must be what the stream holds: past it, the file is already damaged.
  if (announced_ != 0 && quint64(inflater_->Produced()) > announced_) {
    Fail();
  } else {
    AddContent(content);
  }
}

void FavoritesExchangeReader::AddContent(QByteArrayView content) {
  while (!content.isEmpty() && !damaged_) {
    if (width_ == 0) {
      width_ = static_cast<unsigned char>(content[0]);
      content = content.sliced(1);
      if (!KeyList::IsBinaryWidth(width_)) Fail();
    } else if (valueLeft_ > 0) {
      const qsizetype take = qsizetype(std::min<qint64>(valueLeft_, content.size()));
      if (into_) into_->Add(content.first(take));
      content = content.sliced(take);
      valueLeft_ -= take;
      if (valueLeft_ == 0) EndValue();
    } else {
      // A head is the key's length, the key and the value's length: at least two bytes, of which
      // the first says how many.
      const qsizetype headLength = head_.isEmpty() ? 1 : 1 + static_cast<unsigned char>(head_[0]) + width_;
      const qsizetype take = std::min(content.size(), headLength - head_.size());
      head_.append(content.first(take));
      content = content.sliced(take);
      if (head_.size() > 1 && head_.size() == headLength) StartValue();
    }
  }
}

void FavoritesExchangeReader::StartValue() {
  const qsizetype keyLength = static_cast<unsigned char>(head_[0]);
  const QByteArrayView key = QByteArrayView(head_).sliced(1, keyLength);
  valueLeft_ = BigEndian(QByteArrayView(head_).sliced(1 + keyLength));
  into_ = nullptr;
  for (PartSlot* slot : {&radio_, &tunemark_}) {
    if (slot->seen || !KeyList::KeysEqual(key, slot->key)) continue;
    slot->seen = true;
    // An empty value is no part: the file lacks it.
    if (valueLeft_ > 0) into_ = &slot->reader.emplace(FavoritesExchangeFile::kMaxImportEntries, valueLeft_);
  }
  head_.clear();
  if (valueLeft_ == 0) EndValue();
}

void FavoritesExchangeReader::EndValue() {
  ExchangePartReader* part = std::exchange(into_, nullptr);
  if (part && !part->Finish()) Fail();
}

bool FavoritesExchangeReader::ContentIsWhole() const { return width_ != 0 && head_.isEmpty() && valueLeft_ == 0; }

void FavoritesExchangeReader::Fail() {
  damaged_ = true;
  into_ = nullptr;
  radio_.reader.reset();
  tunemark_.reader.reset();
  if (inflater_) inflater_->Stop();
}

Parts FavoritesExchangeReader::Finish() {
  if (damaged_) return Damaged();
  // An empty ".db" file is an empty list, as an older version could leave it.
  if (withoutEnvelope_ && fileBytes_ == 0) return {};
  if (!withoutEnvelope_) {
    if (!inflater_ || !inflater_->Ended()) return Damaged();
    if (announced_ != 0 && quint64(inflater_->Produced()) != announced_) return Damaged();
  }
  if (!ContentIsWhole()) return Damaged();
  Parts parts;
  for (auto [slot, out] : {std::pair{&radio_, &parts.radio}, std::pair{&tunemark_, &parts.tunemark}}) {
    if (!slot->reader) continue;
    *out = slot->reader->TakeKept();
    parts.refused += slot->reader->Refused();
  }
  return parts;
}
