#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "controls/LargeListBlockArray.h"
#include "controls/LargeListTextBuffer.h"

// A column of texts (titles, notes, subtitles) kept in a growing UTF-16 buffer of bounded blocks
// (see LargeListTextBuffer), each row holding where its text starts (4 bytes, the rows' starts in
// blocks too; the text's length is written in front of it), instead of a
// QString and its own heap block per row: a list of 100,000 tracks costs a few MB less per
// column, and filling it allocates nothing per row. A QString is made when a row is read; scans
// of every row read `View` instead.
//
// Every text reads back exactly as written: null and empty stay apart, embedded NULs and
// surrogate pairs are kept as they are. Writing a row appends its new text (the old one becomes
// dead space); the buffer is compacted once the dead space passes half of it.
// Rows next to each other that hold equal texts share their characters; a column made with
// `Sharing::EqualTexts` shares every equal text (notes such as "artist - album" repeat on every
// track of an album, in whatever order the tracks come).
class LargeListTextColumn {
 public:
  enum class Sharing { Neighbours, EqualTexts };

  // One row's text, to read or assign; reads give the text by value.
  class Ref {
   public:
    Ref(LargeListTextColumn* column, size_t row) : column_(column), row_(row) {}
    Ref(const Ref&) = default;
    Ref& operator=(const QString& text) {
      column_->Set(row_, text);
      return *this;
    }
    // Assigns the other row's text (not the reference).
    Ref& operator=(const Ref& other) { return *this = other.Get(); }
    template <size_t N>
    Ref& operator=(const char (&text)[N]) {
      return *this = QString::fromUtf8(text);
    }
    Ref& operator+=(const QString& more) { return *this = Get() + more; }
    QString Get() const { return column_->At(row_); }
    QStringView View() const { return column_->View(row_); }
    operator QString() const { return Get(); }  // NOLINT: reads as the text it stands for
    friend bool operator==(const Ref& a, const QString& b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    template <size_t N>
    friend bool operator==(const Ref& a, const char (&b)[N]) {
      return a.Get() == QString::fromUtf8(b);
    }

   private:
    LargeListTextColumn* column_;
    size_t row_;
  };

  // Walks the rows' texts by value, for range loops and list constructors.
  class ConstIterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = QString;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = QString;
    ConstIterator() = default;
    ConstIterator(const LargeListTextColumn* column, size_t row) : column_(column), row_(row) {}
    QString operator*() const { return column_->At(row_); }
    ConstIterator& operator++() {
      ++row_;
      return *this;
    }
    ConstIterator operator++(int) {
      ConstIterator before = *this;
      ++row_;
      return before;
    }
    bool operator==(const ConstIterator& other) const { return row_ == other.row_; }

   private:
    const LargeListTextColumn* column_ = nullptr;
    size_t row_ = 0;
  };
  using value_type = QString;
  using const_iterator = ConstIterator;

  explicit LargeListTextColumn(Sharing sharing = Sharing::Neighbours) : sharing_(sharing) {}

  size_t size() const { return starts_.size() + nullRows_; }
  bool empty() const { return size() == 0; }
  void reserve(size_t rows) { starts_.reserve(rows); }
  // Makes room for `units` more UTF-16 code units of text, for a filler that knows them.
  void ReserveText(size_t units) { chars_.Reserve(units); }

  QString At(size_t row) const;
  // The row's text without a copy; valid until the column is next changed.
  QStringView View(size_t row) const;
  bool IsNull(size_t row) const { return StartOf(row) == kNull; }
  QString operator[](size_t row) const { return At(row); }
  Ref operator[](size_t row) { return Ref(this, row); }
  QString front() const { return At(0); }
  Ref front() { return Ref(this, 0); }
  QString back() const { return At(size() - 1); }
  Ref back() { return Ref(this, size() - 1); }
  ConstIterator begin() const { return ConstIterator(this, 0); }
  ConstIterator end() const { return ConstIterator(this, size()); }

  void Set(size_t row, const QString& text);
  // Sets the row to the text that stored bytes read as (see StoredText::FromBytes), decoded
  // straight into the buffer: a restored list of 100,000 rows makes no QString per text.
  void SetStored(size_t row, QByteArrayView bytes);

  void push_back(const QString& text);
  void emplace_back() {
    if (starts_.empty()) {
      ++nullRows_;
    } else {
      starts_.push_back(kNull);
    }
  }
  // New rows read as null.
  void resize(size_t n);
  void clear();
  void swap(LargeListTextColumn& other) noexcept;

  // Appends every row of `more` and leaves it empty; an empty column takes `more` over whole.
  void AppendAll(LargeListTextColumn&& more);
  // Takes over `whole`, whose first rows are replaced by the rows held here (as many as both
  // hold); `whole` is left empty.
  void AdoptBehind(LargeListTextColumn&& whole);

  // Code units of text the buffer holds, live and dead; for tests and measurements.
  size_t BufferUnits() const { return chars_.Units(); }

  friend bool operator==(const LargeListTextColumn& a, const LargeListTextColumn& b);

 private:
  // A row's start in the buffer, or one of these two.
  static constexpr uint32_t kNull = UINT32_MAX;
  static constexpr uint32_t kEmpty = UINT32_MAX - 1;
  // Also what a look-up that found nothing gives.
  static constexpr uint32_t kNone = kNull;

  static bool HoldsCharacters(uint32_t start) { return start < kEmpty; }
  uint32_t StartOf(size_t row) const { return nullRows_ > 0 ? kNull : starts_[row]; }
  // Gives the rows held as a count of nulls their starts, before a row takes a text.
  void WriteOutNulls();
  // The text kept at `start`, after its length (one unit below 0x8000, else two).
  QStringView ViewOf(uint32_t start) const;
  // Units a text of `length` takes in the buffer, its length included.
  static size_t KeptUnits(size_t length) { return length + (length < 0x8000 ? 1 : 2); }
  // Where `text` is already kept, for a write to `row` to share; kNone when nowhere.
  uint32_t Existing(size_t row, QStringView text) const;
  uint32_t AppendText(QStringView text);
  // Points `row` at `kept`, letting its old text go.
  void Point(size_t row, uint32_t kept);
  // Writes `text` with its length at the end of the buffer, without compacting; returns its start.
  uint32_t Write(QStringView text);
  // Counts a row's text as dead once no neighbouring row shares it.
  void Forget(size_t row, uint32_t old);
  void CompactIfMostlyDead();
  void Compact();
  // Takes `other`'s rows whole, keeping this column's way of sharing; `other` is left empty.
  void TakeOver(LargeListTextColumn& other);

  // The table of kept texts of a column that shares every equal text: open addressing over starts.
  uint32_t FindInTable(QStringView text) const;
  void AddToTable(uint32_t start);
  void Rehash(size_t slotCount);

  Sharing sharing_;
  LargeListTextBuffer chars_;
  LargeListBlockArray<uint32_t> starts_;
  // While every row is null (a list whose rows have no subtitle) only their count is held and
  // starts_ is empty: 100,000 rows cost nothing.
  size_t nullRows_ = 0;
  size_t dead_ = 0;           // code units no row holds any more (an upper bound)
  size_t appendedSince_ = 0;  // code units appended since the last compaction
  size_t liveAtCompaction_ = 0;
  std::vector<uint32_t> table_;  // kNone in empty slots
  size_t tableCount_ = 0;
};
