#include "controls/LargeListTextColumn.h"

#include <QHashFunctions>
#include <algorithm>
#include <stdexcept>

namespace {

// The table of a sharing column stops growing here (512 KB): past some 32,000 distinct texts the
// rest are kept unshared rather than the table costing as much as the texts.
constexpr size_t kMaxTableSlots = size_t(1) << 16;
constexpr size_t kFirstTableSlots = 64;

const char16_t kNoCharacters[1] = {0};

}  // namespace

QString LargeListTextColumn::At(size_t row) const {
  const Span s = spans_[row];
  if (s.length == kNullLength) return QString();
  if (s.length == 0) return QStringLiteral("");
  return ViewOf(s).toString();
}

QStringView LargeListTextColumn::View(size_t row) const {
  const Span s = spans_[row];
  if (s.length == kNullLength) return QStringView();
  return ViewOf(s);
}

QStringView LargeListTextColumn::ViewOf(Span s) const {
  if (s.length == 0) return QStringView(kNoCharacters, 0);
  return QStringView(chars_.data() + s.offset, qsizetype(s.length));
}

bool LargeListTextColumn::SameSpan(size_t row, Span s) const {
  return row < spans_.size() && spans_[row].offset == s.offset && spans_[row].length == s.length;
}

void LargeListTextColumn::Set(size_t row, const QString& text) {
  if (text.isNull() || text.isEmpty()) {
    Forget(row, spans_[row]);
    spans_[row] = text.isNull() ? kNullSpan : Span{0, 0};
    return;
  }
  const QStringView view(text);
  if (const Span old = spans_[row]; old.length == size_t(view.size()) && ViewOf(old) == view) return;
  Span kept = Existing(row, view);
  // Appending may compact the buffer, which moves every row's text: the row's old text is
  // looked up again afterwards.
  if (kept.length == 0) kept = AppendText(view);
  Forget(row, spans_[row]);
  spans_[row] = kept;
}

LargeListTextColumn::Span LargeListTextColumn::Existing(size_t row, QStringView text) const {
  for (size_t next : {row - 1, row + 1}) {
    if (next >= spans_.size()) continue;  // row - 1 of row 0 wraps past the end
    const Span s = spans_[next];
    if (s.length == size_t(text.size()) && ViewOf(s) == text) return s;
  }
  return sharing_ == Sharing::EqualTexts ? FindInTable(text) : Span{0, 0};
}

LargeListTextColumn::Span LargeListTextColumn::AppendText(QStringView text) {
  CompactIfMostlyDead();
  if (chars_.size() + size_t(text.size()) >= kNullLength) Compact();
  if (chars_.size() + size_t(text.size()) >= kNullLength) throw std::length_error("list text column full");
  const Span s{uint32_t(chars_.size()), uint32_t(text.size())};
  chars_.insert(chars_.end(), text.utf16(), text.utf16() + text.size());
  appendedSince_ += s.length;
  if (sharing_ == Sharing::EqualTexts) AddToTable(s);
  return s;
}

void LargeListTextColumn::Forget(size_t row, Span old) {
  if (!HoldsCharacters(old)) return;
  if ((row > 0 && SameSpan(row - 1, old)) || SameSpan(row + 1, old)) return;
  // Rows further away may still share it (in a column sharing every equal text): then this
  // counts too much, which only brings the next compaction forward.
  dead_ += old.length;
}

void LargeListTextColumn::CompactIfMostlyDead() {
  // Besides half the buffer being dead, as much must have been appended since the last
  // compaction as it then kept (and one unit a row): each compaction, which walks every row,
  // is paid for by the writes before it, however many rows share few characters.
  if (dead_ * 2 > chars_.size() && appendedSince_ >= std::max(liveAtCompaction_, spans_.size())) Compact();
}

void LargeListTextColumn::Compact() {
  std::vector<char16_t> old;
  old.swap(chars_);
  chars_.reserve(old.size() - std::min(dead_, old.size()));
  table_.clear();
  tableCount_ = 0;
  Span previousOld = kNullSpan, previousNew = kNullSpan;
  for (Span& s : spans_) {
    if (!HoldsCharacters(s)) continue;
    if (s.offset == previousOld.offset && s.length == previousOld.length) {
      s = previousNew;
      continue;
    }
    previousOld = s;
    const QStringView text(old.data() + s.offset, qsizetype(s.length));
    Span kept = sharing_ == Sharing::EqualTexts ? FindInTable(text) : Span{0, 0};
    if (kept.length == 0) {
      kept = Span{uint32_t(chars_.size()), s.length};
      chars_.insert(chars_.end(), text.utf16(), text.utf16() + text.size());
      if (sharing_ == Sharing::EqualTexts) AddToTable(kept);
    }
    s = previousNew = kept;
  }
  dead_ = 0;
  appendedSince_ = 0;
  liveAtCompaction_ = chars_.size();
}

void LargeListTextColumn::push_back(const QString& text) {
  spans_.push_back(kNullSpan);
  Set(spans_.size() - 1, text);
}

void LargeListTextColumn::resize(size_t n) {
  if (n == 0) {
    clear();
    return;
  }
  const bool cut = n < spans_.size();
  spans_.resize(n, kNullSpan);
  // The cut rows' texts are dead; a cut is rare and walks the rows anyway.
  if (cut) Compact();
}

void LargeListTextColumn::clear() {
  std::vector<char16_t>().swap(chars_);
  std::vector<Span>().swap(spans_);
  std::vector<Span>().swap(table_);
  tableCount_ = 0;
  dead_ = appendedSince_ = liveAtCompaction_ = 0;
}

void LargeListTextColumn::swap(LargeListTextColumn& other) noexcept {
  std::swap(sharing_, other.sharing_);
  chars_.swap(other.chars_);
  spans_.swap(other.spans_);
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
  if (chars_.size() + more.chars_.size() >= kNullLength) Compact();
  if (chars_.size() + more.chars_.size() >= kNullLength) throw std::length_error("list text column full");
  const uint32_t base = uint32_t(chars_.size());
  chars_.insert(chars_.end(), more.chars_.begin(), more.chars_.end());
  spans_.reserve(spans_.size() + more.spans_.size());
  for (Span s : more.spans_) spans_.push_back(HoldsCharacters(s) ? Span{s.offset + base, s.length} : s);
  dead_ += more.dead_;
  appendedSince_ += more.chars_.size();
  more.clear();
}

void LargeListTextColumn::AdoptBehind(LargeListTextColumn&& whole) {
  const size_t kept = std::min(size(), whole.size());
  for (size_t i = 0; i < kept; ++i) whole.Set(i, At(i));
  TakeOver(whole);
}

LargeListTextColumn::Span LargeListTextColumn::FindInTable(QStringView text) const {
  if (table_.empty()) return Span{0, 0};
  const size_t mask = table_.size() - 1;
  for (size_t i = qHash(text) & mask;; i = (i + 1) & mask) {
    const Span s = table_[i];
    if (s.length == kNullLength) return Span{0, 0};
    if (s.length == size_t(text.size()) && ViewOf(s) == text) return s;
  }
}

void LargeListTextColumn::AddToTable(Span s) {
  if (table_.empty()) Rehash(kFirstTableSlots);
  if ((tableCount_ + 1) * 2 > table_.size()) {
    if (table_.size() >= kMaxTableSlots) return;
    Rehash(table_.size() * 2);
  }
  const size_t mask = table_.size() - 1;
  size_t i = qHash(ViewOf(s)) & mask;
  while (table_[i].length != kNullLength) i = (i + 1) & mask;
  table_[i] = s;
  ++tableCount_;
}

void LargeListTextColumn::Rehash(size_t slotCount) {
  std::vector<Span> old(slotCount, kNullSpan);
  old.swap(table_);
  tableCount_ = 0;
  for (Span s : old) {
    if (s.length != kNullLength) AddToTable(s);
  }
}

bool operator==(const LargeListTextColumn& a, const LargeListTextColumn& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a.View(i) != b.View(i)) return false;
  }
  return true;
}
