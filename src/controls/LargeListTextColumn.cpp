#include "controls/LargeListTextColumn.h"

#include <QHashFunctions>
#include <QStringDecoder>
#include <QUtf8StringView>
#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>

#include "core/StoredText.h"

namespace {

// The table of a sharing column stops growing here (256 KB): past some 32,000 distinct texts the
// rest are kept unshared rather than the table costing as much as the texts.
constexpr size_t kMaxTableSlots = size_t(1) << 16;
constexpr size_t kFirstTableSlots = 64;

const char16_t kNoCharacters[1] = {0};

// The text whose length is written at `at`: one unit below 0x8000, else two (the high bit set).
QStringView TextAt(const char16_t* at) {
  if (at[0] < 0x8000) return QStringView(at + 1, qsizetype(at[0]));
  return QStringView(at + 2, (qsizetype(at[0] & 0x7FFF) << 16) | qsizetype(at[1]));
}

}  // namespace

QString LargeListTextColumn::At(size_t row) const {
  const uint32_t start = StartOf(row);
  if (start == kNull) return QString();
  if (start == kEmpty) return QStringLiteral("");
  return ViewOf(start).toString();
}

QStringView LargeListTextColumn::View(size_t row) const {
  const uint32_t start = StartOf(row);
  if (start == kNull) return QStringView();
  if (start == kEmpty) return QStringView(kNoCharacters, 0);
  return ViewOf(start);
}

QStringView LargeListTextColumn::ViewOf(uint32_t start) const { return TextAt(chars_.At(start)); }

void LargeListTextColumn::Set(size_t row, const QString& text) {
  if (nullRows_ > 0) {
    if (text.isNull()) return;
    WriteOutNulls();
  }
  if (text.isNull() || text.isEmpty()) {
    Forget(row, starts_[row]);
    starts_[row] = text.isNull() ? kNull : kEmpty;
    return;
  }
  const QStringView view(text);
  if (const uint32_t old = starts_[row]; HoldsCharacters(old) && ViewOf(old) == view) return;
  uint32_t kept = Existing(row, view);
  // Appending may compact the buffer, which moves every row's text: the row's old text is
  // looked up again afterwards.
  if (kept == kNone) kept = AppendText(view);
  Point(row, kept);
}

void LargeListTextColumn::Point(size_t row, uint32_t kept) {
  Forget(row, starts_[row]);
  starts_[row] = kept;
}

void LargeListTextColumn::SetStored(size_t row, QByteArrayView bytes) {
  // Null and empty stay apart, as they read back from stored text; bytes that are not UTF-8 read
  // as escapes, which the general reader makes.
  if (bytes.isEmpty() || !QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8()) {
    Set(row, StoredText::FromBytes(bytes));
    return;
  }
  WriteOutNulls();
  // Decoded at the end of the buffer behind room for its length (UTF-8 never takes fewer bytes
  // than UTF-16 code units); kept there if no text to share turns up, else given back.
  CompactIfMostlyDead();
  const size_t most = KeptUnits(size_t(bytes.size()));
  if (chars_.EndAfter(most) >= kEmpty) Compact();
  if (chars_.EndAfter(most) >= kEmpty) throw std::length_error("list text column full");
  char16_t* at = nullptr;
  const size_t start = chars_.Extend(most, at);
  const size_t lengthUnits = most - size_t(bytes.size());
  // Decoded as QString::fromUtf8 decodes any stored text (a byte-order mark at the start is
  // dropped there too), so a restored row reads as it did before.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QChar* const first = reinterpret_cast<QChar*>(at + lengthUnits);
  const size_t length = size_t(decoder.appendToBuffer(first, bytes) - first);
  // Fewer characters than bytes may need the shorter length form.
  const size_t textAt = KeptUnits(length) - length;
  if (textAt != lengthUnits) std::memmove(at + textAt, at + lengthUnits, length * sizeof(char16_t));
  if (length < 0x8000) {
    at[0] = char16_t(length);
  } else {
    at[0] = char16_t(0x8000 | (length >> 16));
    at[1] = char16_t(length & 0xFFFF);
  }
  chars_.Shrink(start, KeptUnits(length));
  const QStringView text = ViewOf(uint32_t(start));
  if (const uint32_t old = starts_[row]; HoldsCharacters(old) && ViewOf(old) == text) {
    chars_.Shrink(start, 0);
    return;
  }
  if (const uint32_t kept = Existing(row, text); kept != kNone) {
    chars_.Shrink(start, 0);
    Point(row, kept);
    return;
  }
  appendedSince_ += KeptUnits(length);
  if (sharing_ == Sharing::EqualTexts) AddToTable(uint32_t(start));
  Point(row, uint32_t(start));
}

uint32_t LargeListTextColumn::Existing(size_t row, QStringView text) const {
  for (size_t next : {row - 1, row + 1}) {
    if (next >= starts_.size()) continue;  // row - 1 of row 0 wraps past the end
    const uint32_t start = starts_[next];
    if (HoldsCharacters(start) && ViewOf(start) == text) return start;
  }
  return sharing_ == Sharing::EqualTexts ? FindInTable(text) : kNone;
}

uint32_t LargeListTextColumn::AppendText(QStringView text) {
  CompactIfMostlyDead();
  const size_t units = KeptUnits(size_t(text.size()));
  if (chars_.EndAfter(units) >= kEmpty) Compact();
  if (chars_.EndAfter(units) >= kEmpty) throw std::length_error("list text column full");
  const uint32_t start = Write(text);
  appendedSince_ += units;
  if (sharing_ == Sharing::EqualTexts) AddToTable(start);
  return start;
}

uint32_t LargeListTextColumn::Write(QStringView text) {
  const size_t length = size_t(text.size());
  char16_t* at = nullptr;
  const uint32_t start = uint32_t(chars_.Extend(KeptUnits(length), at));
  if (length < 0x8000) {
    *at++ = char16_t(length);
  } else {
    *at++ = char16_t(0x8000 | (length >> 16));
    *at++ = char16_t(length & 0xFFFF);
  }
  std::copy_n(text.utf16(), length, at);
  return start;
}

void LargeListTextColumn::Forget(size_t row, uint32_t old) {
  if (!HoldsCharacters(old)) return;
  if ((row > 0 && starts_[row - 1] == old) || (row + 1 < starts_.size() && starts_[row + 1] == old)) return;
  // Rows further away may still share it (in a column sharing every equal text): then this
  // counts too much, which only brings the next compaction forward.
  dead_ += KeptUnits(size_t(ViewOf(old).size()));
}

void LargeListTextColumn::CompactIfMostlyDead() {
  // Besides half the buffer being dead, as much must have been appended since the last
  // compaction as it then kept (and one unit a row): each compaction, which walks every row,
  // is paid for by the writes before it, however many rows share few characters.
  if (dead_ * 2 > chars_.Units() && appendedSince_ >= std::max(liveAtCompaction_, starts_.size())) Compact();
}

void LargeListTextColumn::Compact() {
  LargeListTextBuffer old;
  old.swap(chars_);
  chars_.Reserve(old.Units() - std::min(dead_, old.Units()));
  table_.clear();
  tableCount_ = 0;
  uint32_t previousOld = kNone, previousNew = kNone;
  starts_.ForEachBlock([&](uint32_t* starts, size_t count) {
    for (uint32_t& start : std::span(starts, count)) {
      if (!HoldsCharacters(start)) continue;
      if (start == previousOld) {
        start = previousNew;
        continue;
      }
      previousOld = start;
      const QStringView text = TextAt(old.At(start));
      uint32_t kept = sharing_ == Sharing::EqualTexts ? FindInTable(text) : kNone;
      if (kept == kNone) {
        kept = Write(text);
        if (sharing_ == Sharing::EqualTexts) AddToTable(kept);
      }
      start = previousNew = kept;
    }
  });
  dead_ = 0;
  appendedSince_ = 0;
  liveAtCompaction_ = chars_.Units();
}

void LargeListTextColumn::WriteOutNulls() {
  if (nullRows_ == 0) return;
  starts_.clear();
  starts_.resize(nullRows_, kNull);
  nullRows_ = 0;
}

void LargeListTextColumn::push_back(const QString& text) {
  if (text.isNull()) return emplace_back();
  WriteOutNulls();
  starts_.push_back(kNull);
  Set(starts_.size() - 1, text);
}

void LargeListTextColumn::resize(size_t n) {
  if (n == 0) {
    clear();
    return;
  }
  if (starts_.empty()) {
    nullRows_ = n;  // the rows are null, as new rows are
    return;
  }
  const bool cut = n < starts_.size();
  starts_.resize(n, kNull);
  // The cut rows' texts are dead; a cut is rare and walks the rows anyway.
  if (cut) Compact();
}

void LargeListTextColumn::clear() {
  chars_.clear();
  starts_.clear();
  nullRows_ = 0;
  std::vector<uint32_t>().swap(table_);
  tableCount_ = 0;
  dead_ = appendedSince_ = liveAtCompaction_ = 0;
}

void LargeListTextColumn::swap(LargeListTextColumn& other) noexcept {
  std::swap(sharing_, other.sharing_);
  chars_.swap(other.chars_);
  starts_.swap(other.starts_);
  std::swap(nullRows_, other.nullRows_);
  std::swap(dead_, other.dead_);
  std::swap(appendedSince_, other.appendedSince_);
  std::swap(liveAtCompaction_, other.liveAtCompaction_);
  table_.swap(other.table_);
  std::swap(tableCount_, other.tableCount_);
}

void LargeListTextColumn::TakeOver(LargeListTextColumn& other) {
  const Sharing mine = sharing_;
  swap(other);
  other.clear();
  if (sharing_ == mine) return;
  // Texts kept the other way: the table (or its absence) must match this column's way.
  sharing_ = mine;
  Compact();
}

void LargeListTextColumn::AppendAll(LargeListTextColumn&& more) {
  if (empty()) {
    TakeOver(more);
    return;
  }
  if (nullRows_ > 0 && more.starts_.empty()) {
    nullRows_ += more.nullRows_;
    more.clear();
    return;
  }
  WriteOutNulls();
  more.WriteOutNulls();
  if (chars_.EndAfterAppending(more.chars_) >= kEmpty) Compact();
  if (chars_.EndAfterAppending(more.chars_) >= kEmpty) throw std::length_error("list text column full");
  appendedSince_ += more.chars_.Units();
  // `more`'s blocks change hands whole; its rows' starts move with them.
  const uint32_t moved = uint32_t(chars_.AppendAll(std::move(more.chars_)));
  starts_.reserve(starts_.size() + more.starts_.size());
  more.starts_.ForEachBlock([&](const uint32_t* starts, size_t count) {
    for (uint32_t start : std::span(starts, count)) starts_.push_back(HoldsCharacters(start) ? start + moved : start);
  });
  dead_ += more.dead_;
  more.clear();
}

void LargeListTextColumn::AdoptBehind(LargeListTextColumn&& whole) {
  const size_t kept = std::min(size(), whole.size());
  for (size_t i = 0; i < kept; ++i) whole.Set(i, At(i));
  TakeOver(whole);
}

uint32_t LargeListTextColumn::FindInTable(QStringView text) const {
  if (table_.empty()) return kNone;
  const size_t mask = table_.size() - 1;
  for (size_t i = qHash(text) & mask;; i = (i + 1) & mask) {
    const uint32_t start = table_[i];
    if (start == kNone || ViewOf(start) == text) return start;
  }
}

void LargeListTextColumn::AddToTable(uint32_t start) {
  if (table_.empty()) Rehash(kFirstTableSlots);
  if ((tableCount_ + 1) * 2 > table_.size()) {
    if (table_.size() >= kMaxTableSlots) return;
    Rehash(table_.size() * 2);
  }
  const size_t mask = table_.size() - 1;
  size_t i = qHash(ViewOf(start)) & mask;
  while (table_[i] != kNone) i = (i + 1) & mask;
  table_[i] = start;
  ++tableCount_;
}

void LargeListTextColumn::Rehash(size_t slotCount) {
  std::vector<uint32_t> old(slotCount, kNone);
  old.swap(table_);
  tableCount_ = 0;
  for (uint32_t start : old) {
    if (start != kNone) AddToTable(start);
  }
}

bool operator==(const LargeListTextColumn& a, const LargeListTextColumn& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a.View(i) != b.View(i)) return false;
  }
  return true;
}
