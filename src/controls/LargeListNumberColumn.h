#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "controls/LargeListBlockArray.h"

// A column of texts that are nearly always decimal numbers (track ids, entry ids, icon keys), kept
// as one 64-bit number a row instead of a text object and its heap block: a list of 100,000 tracks
// holds three such columns, which as texts cost about 190 bytes a row.
//
// Every text reads back exactly as written: null and empty stay apart, and a text that is not the
// plain decimal form of a number ("007", "+1", "-0", " 5", "abc", a number beyond 64 bits) is kept
// as text in a side table, its row holding the table's index. Rows in a run holding the same such
// text (an owner's key that is a word, on every row) share one entry. Reads return the text by
// value; writes go through the reference that the non-const operator[] returns.
template <class Text>
class LargeListNumberColumn {
 public:
  // One row's text, to read or assign; reads give the text by value.
  class Ref {
   public:
    Ref(LargeListNumberColumn* column, size_t row) : column_(column), row_(row) {}
    Ref(const Ref&) = default;
    Ref& operator=(const Text& text) {
      column_->Set(row_, text);
      return *this;
    }
    Ref& operator=(Text&& text) {
      column_->Set(row_, std::move(text));
      return *this;
    }
    // Assigns the other row's text (not the reference).
    Ref& operator=(const Ref& other) { return *this = other.Get(); }
    template <size_t N>
    Ref& operator=(const char (&text)[N]) {
      return *this = Text(text);
    }
    Text Get() const { return column_->At(row_); }
    operator Text() const { return Get(); }  // NOLINT: reads as the text it stands for
    friend bool operator==(const Ref& a, const Text& b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    template <size_t N>
    friend bool operator==(const Ref& a, const char (&b)[N]) {
      return a.Get() == Text(b);
    }

   private:
    LargeListNumberColumn* column_;
    size_t row_;
  };

  // Walks the rows' texts by value, for range loops.
  class ConstIterator {
   public:
    using value_type = Text;
    using difference_type = std::ptrdiff_t;
    ConstIterator(const LargeListNumberColumn* column, size_t row) : column_(column), row_(row) {}
    Text operator*() const { return column_->At(row_); }
    ConstIterator& operator++() {
      ++row_;
      return *this;
    }
    bool operator==(const ConstIterator& other) const { return row_ == other.row_; }

   private:
    const LargeListNumberColumn* column_;
    size_t row_;
  };

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void reserve(size_t n) { values_.reserve(n); }

  Text At(size_t row) const { return Decode(values_[row]); }
  Text operator[](size_t row) const { return At(row); }
  Ref operator[](size_t row) { return Ref(this, row); }
  Text back() const { return At(size() - 1); }
  Ref back() { return Ref(this, size() - 1); }
  ConstIterator begin() const { return ConstIterator(this, 0); }
  ConstIterator end() const { return ConstIterator(this, size()); }

  // A text given by reference is copied only when kept as text: a number costs no copy.
  void Set(size_t row, const Text& text) { Assign(row, text); }
  void Set(size_t row, Text&& text) { Assign(row, std::move(text)); }

  // The row's text in a stored form: `toBytes(text)`, or a number's digits written directly.
  template <class ToBytes>
  QByteArray StoredBytes(size_t row, ToBytes&& toBytes) const {
    const qint64 v = values_[row];
    if (v == kNull || v == kEmpty || IsSideIndex(v)) return toBytes(Decode(v));
    return QByteArray::number(v);
  }
  // Sets the row from a stored form: plain digits as the number they write, anything else as
  // `fromBytes(bytes)`.
  template <class FromBytes>
  void SetStored(size_t row, QByteArrayView bytes, FromBytes&& fromBytes) {
    qint64 number = 0;
    if (PlainNumber(bytes, number)) {
      Release(values_[row]);
      values_[row] = number;
    } else {
      Set(row, fromBytes(bytes));
    }
  }

  void push_back(const Text& text) {
    values_.push_back(kNull);
    Assign(values_.size() - 1, text);
  }
  void push_back(Text&& text) {
    values_.push_back(kNull);
    Assign(values_.size() - 1, std::move(text));
  }
  void emplace_back() { values_.push_back(kNull); }
  // New rows read as null.
  void resize(size_t n) {
    for (size_t i = n; i < values_.size(); ++i) Release(values_[i]);
    values_.resize(n, kNull);
  }
  void clear() {
    values_.clear();
    others_.clear();
    uses_.clear();
    free_.clear();
    lastKept_ = kNoEntry;
  }
  void swap(LargeListNumberColumn& other) noexcept {
    values_.swap(other.values_);
    others_.swap(other.others_);
    uses_.swap(other.uses_);
    free_.swap(other.free_);
    std::swap(lastKept_, other.lastKept_);
  }

  // Appends every row of `more` and leaves it empty; an empty column takes `more` over whole.
  void AppendAll(LargeListNumberColumn&& more) {
    if (empty()) {
      swap(more);
    } else {
      values_.reserve(values_.size() + more.size());
      for (size_t row = 0; row < more.size(); ++row) {
        // Copied, not moved: the entry may stand for more rows of `more`.
        const qint64 v = more.values_[row];
        values_.push_back(IsSideIndex(v) ? Keep(more.others_[SideIndex(v)]) : v);
      }
    }
    more.clear();
  }

  // Takes over `whole`, whose first rows are replaced by the rows held here (as many as both
  // hold); `whole` is left empty.
  void AdoptBehind(LargeListNumberColumn&& whole) {
    const size_t kept = std::min(size(), whole.size());
    for (size_t i = 0; i < kept; ++i) whole.Set(i, At(i));
    swap(whole);
    whole.clear();
  }

  // A text looked for in the rows, read once: a row holding a number is then compared as a number,
  // without making its text (one key looked for over 100,000 rows would make a text a row).
  class Sought {
   public:
    explicit Sought(Text text) : text_(std::move(text)), isNumber_(PlainNumber(text_, number_)) {}

   private:
    friend class LargeListNumberColumn;
    Text text_;
    qint64 number_ = 0;
    bool isNumber_;
  };
  // Whether the row's text is the sought one, letter case aside.
  bool SameIgnoringCase(size_t row, const Sought& sought) const {
    const qint64 v = values_[row];
    // A number's text is digits and a sign, which have no case: only the same number is the same.
    if (v != kNull && v != kEmpty && !IsSideIndex(v)) return sought.isNumber_ && sought.number_ == v;
    return Decode(v).compare(sought.text_, Qt::CaseInsensitive) == 0;
  }

  // Entries of the side table in use; for tests and measurements.
  size_t SideTexts() const { return others_.size() - free_.size(); }

  friend bool operator==(const LargeListNumberColumn& a, const LargeListNumberColumn& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a.At(i) != b.At(i)) return false;
    }
    return true;
  }

 private:
  // The lowest numbers stand for null, empty and the side table's rows; a number among them is
  // kept as text like any other.
  static constexpr qint64 kNull = std::numeric_limits<qint64>::min();
  static constexpr qint64 kEmpty = kNull + 1;
  static constexpr qint64 kFirstSide = kNull + 2;
  static constexpr qint64 kSideEnd = kFirstSide + (qint64(1) << 32);

  static bool IsSideIndex(qint64 v) { return v >= kFirstSide && v < kSideEnd; }

  template <class T>
  void Assign(size_t row, T&& text) {
    qint64& slot = values_[row];
    qint64 number = 0;
    if (text.isNull() || text.isEmpty() || PlainNumber(text, number)) {
      Release(slot);
      slot = text.isNull() ? kNull : text.isEmpty() ? kEmpty : number;
    } else if (IsSideIndex(slot) && uses_[SideIndex(slot)] == 1) {
      others_[SideIndex(slot)] = std::forward<T>(text);
    } else {
      Release(slot);
      slot = Keep(Text(std::forward<T>(text)));
    }
  }
  static size_t SideIndex(qint64 v) { return size_t(v - kFirstSide); }

  // Reads `text` as a number when it is exactly the form QString::number / QByteArray::number
  // writes: an optional '-', then digits without a leading zero (a lone "0" aside), no "-0".
  template <class T>
  static bool PlainNumber(const T& text, qint64& number) {
    const qsizetype n = text.size();
    const bool negative = n > 0 && Unit(text[0]) == u'-';
    const qsizetype first = negative ? 1 : 0;
    const qsizetype digits = n - first;
    if (digits < 1 || digits > 19) return false;
    if (Unit(text[first]) == u'0' && (digits > 1 || negative)) return false;
    quint64 value = 0;
    for (qsizetype i = first; i < n; ++i) {
      const char16_t c = Unit(text[i]);
      if (c < u'0' || c > u'9') return false;
      value = value * 10 + quint64(c - u'0');  // 19 digits fit in 64 unsigned bits
    }
    const quint64 limit = negative ? quint64(-(kSideEnd)) : quint64(std::numeric_limits<qint64>::max());
    if (value > limit) return false;
    number = negative ? -qint64(value) : qint64(value);
    return !(number < kSideEnd);
  }
  static char16_t Unit(QChar c) { return c.unicode(); }
  static char16_t Unit(char c) { return char16_t(static_cast<unsigned char>(c)); }

  static Text Decode(qint64 v, const std::deque<Text>* others) {
    if (v == kNull) return Text();
    if (v == kEmpty) return Text("");
    if (IsSideIndex(v)) return (*others)[SideIndex(v)];
    return Text::number(v);
  }
  Text Decode(qint64 v) const { return Decode(v, &others_); }

  // Stores a text that is not a number in the side table; returns the row's value for it. A text
  // equal to the one kept last shares its entry: rows are mostly filled in order, so a run of
  // rows with one word for a key costs one entry, found without a search.
  qint64 Keep(Text text) {
    if (lastKept_ != kNoEntry && uses_[lastKept_] > 0 && others_[lastKept_] == text) {
      ++uses_[lastKept_];
      return kFirstSide + qint64(lastKept_);
    }
    size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
      others_[index] = std::move(text);
      uses_[index] = 1;
    } else {
      index = others_.size();
      others_.push_back(std::move(text));
      uses_.push_back(1);
    }
    lastKept_ = index;
    return kFirstSide + qint64(index);
  }
  // Lets go of the side table's entry of a row about to hold something else; the entry is freed
  // once no row holds it.
  void Release(qint64 v) {
    if (!IsSideIndex(v)) return;
    const size_t index = SideIndex(v);
    if (--uses_[index] > 0) return;
    others_[index] = Text();
    free_.push_back(uint32_t(index));
  }

  static constexpr size_t kNoEntry = SIZE_MAX;

  // In blocks, as the side table's counts: a million rows ask the heap for no block that large.
  LargeListBlockArray<qint64> values_;
  std::deque<Text> others_;
  LargeListBlockArray<uint32_t> uses_;  // rows holding each entry of others_; 0 for a free entry
  LargeListBlockArray<uint32_t> free_;
  size_t lastKept_ = kNoEntry;  // the entry Keep made or shared last
};
