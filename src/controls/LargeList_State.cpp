// The list's saved view state: the browser keeps one per level of its history and brings a level
// back from it at once, rows, selection, scroll position and messages, without asking the player.
//
// A state is a binary key list: eight settings, then one "item" per row holding that row's own
// binary key list. The browser reads "sp" of stored states itself, so the keys and value forms are
// shared with it. Pictures, loaded flags, check marks, painter bookkeeping and the grid mode are not
// kept: restored rows are loaded again as they are drawn.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <vector>

#include "controls/LargeList.h"
#include "core/KeyList.h"
#include "core/StoredText.h"

namespace {

bool IsTrue(QByteArrayView text) { return KeyList::KeysEqual(text, "True"); }

int ToInt(QByteArrayView text) {
  return static_cast<int>(std::clamp<qint64>(KeyList::ToInt64(text), INT_MIN, INT_MAX));
}

// The fields of a saved row.
enum Field { kKind, kTag, kTag2, kTitle, kDivider, kPlay, kAdd, kIndent, kNote, kSubTitle, kVisible, kHighlighted,
             kUnplayed, kDirectory, kIconID, kFieldCount };
using SavedRow = std::array<QByteArrayView, kFieldCount>;

// The field a saved row's key names (letter case ignored, as key lists do); -1 for none.
int FieldOf(QByteArrayView key) {
  if (key.size() == 3) return KeyList::KeysEqual(key, "ico") ? kIconID : -1;
  if (key.size() != 1) return -1;
  switch (key[0] | 0x20) {  // lower case for letters; '2', '>' and '+' already have that bit
    case 'k': return kKind;
    case 't': return kTag;
    case '2': return kTag2;
    case 'n': return kTitle;
    case 'd': return kDivider;
    case '>': return kPlay;
    case '+': return kAdd;
    case 'i': return kIndent;
    case 'e': return kNote;
    case 's': return kSubTitle;
    case 'v': return kVisible;
    case 'h': return kHighlighted;
    case 'u': return kUnplayed;
    case 'f': return kDirectory;
    default: return -1;
  }
}

// Calls `take(key, value)` for each item of binary key-list bytes, in order, as KeyList reads them:
// the width byte, then complete records; a record cut short ends the reading. The views point into
// `data`. Read in place: a state holds one record per row, and copying each into items of its own
// costs more than the reading.
// The end of the record at `pos` (key length byte, key, value length, value), or -1 when the data
// ends before it does; the lengths are unsigned, so a record never ends before it starts.
qsizetype RecordEnd(QByteArrayView data, qsizetype pos, int width) {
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

template <typename Take>
void ForEachItem(QByteArrayView data, Take take) {
  if (data.isEmpty()) return;
  const int width = static_cast<unsigned char>(data[0]);
  if (width != 1 && width != 2 && width != 4) return;
  for (qsizetype pos = 1, end = RecordEnd(data, pos, width); end >= 0;
       pos = end, end = RecordEnd(data, pos, width)) {
    const qsizetype keyLength = static_cast<unsigned char>(data[pos]);
    const qsizetype valueAt = pos + 1 + keyLength + width;
    take(data.sliced(pos + 1, keyLength), data.sliced(valueAt, end - valueAt));
  }
}

// A saved row's values as stored text, each key's first occurrence; an absent key reads as empty.
SavedRow ReadRow(QByteArrayView data) {
  SavedRow row;
  std::array<bool, kFieldCount> seen{};
  ForEachItem(data, [&](QByteArrayView key, QByteArrayView value) {
    const int field = FieldOf(key);
    if (field < 0 || seen[size_t(field)]) return;
    seen[size_t(field)] = true;
    row[size_t(field)] = value;
  });
  return row;
}

}  // namespace

namespace {

// A binary key list written straight into bytes, exactly as KeyList::BinaryWriter's GetData would
// write the same items: the width byte, then per item its key's length, the key, the value's length
// in that width (big-endian) and the value. The width is the least that holds the longest value.
// A state holds one record per row: for 100,000 rows the item lists and their copies cost more than
// the bytes themselves.
class RecordWriter {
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

QByteArrayView Flag(bool value) { return value ? QByteArrayView("True") : QByteArrayView("False"); }

// The state's items go in with four-byte lengths as they come, each row's record written straight
// after its head; once the longest is known, the lengths are narrowed in place. So the records are
// written once, into the state itself: a separate buffer of them (16 MB for 100,000 rows) would be
// as many pages of new memory again, the costliest part of a first save.
constexpr int kWideWidth = 4;

// Rewrites the items of `state`, a key list in four-byte lengths, in `width`-byte lengths. Each item
// moves towards the front, never over bytes not yet read.
void NarrowLengths(QByteArray& state, int width) {
  if (width == kWideWidth) return;
  char* data = state.data();
  const qsizetype end = state.size();
  qsizetype from = 1, to = 1;
  while (from < end) {
    const qsizetype keyLength = static_cast<unsigned char>(data[from]);
    const char* wide = data + from + 1 + keyLength;
    quint32 length = 0;
    for (int i = 0; i < kWideWidth; ++i) length = (length << 8) | static_cast<unsigned char>(wide[i]);
    std::memmove(data + to, data + from, size_t(1 + keyLength));
    to += 1 + keyLength;
    for (int i = width - 1; i >= 0; --i) data[to++] = char((length >> (8 * i)) & 0xFF);
    std::memmove(data + to, wide + kWideWidth, length);
    to += length;
    from += 1 + keyLength + kWideWidth + length;
  }
  data[0] = char(width);
  state.resize(to);
}

// Writes rows' records into a state, one after another, keeping its working buffers from row to
// row: a row makes no byte array of its own for its texts, kind or button.
class SavedRowWriter {
 public:
  explicit SavedRowWriter(const LargeListRows& rows) : rows_(rows) {}

  // Appends row `i` as an "item" in four-byte lengths; returns its record's size.
  qsizetype Write(int i, QByteArray& state) {
    const LargeListRows& rows = rows_;
    // The texts stored one after another in one buffer; their views are taken once it stops growing.
    texts_.resize(0);
    StoredText::AppendBytes(texts_, rows.Title[size_t(i)]);
    const qsizetype titleEnd = texts_.size();
    StoredText::AppendBytes(texts_, rows.Note[size_t(i)]);
    const qsizetype noteEnd = texts_.size();
    StoredText::AppendBytes(texts_, rows.SubTitle[size_t(i)]);
    const QByteArrayView texts(texts_);
    const QByteArray tag = rows.Tag.StoredBytes(size_t(i), StoredText::ToBytes);
    const QByteArray tag2 = rows.Tag2.StoredBytes(size_t(i), StoredText::ToBytes);
    const QByteArray iconID = rows.IconID.At(size_t(i));
    const int indent = rows.Indent[size_t(i)];
    const QByteArray indentText = indent == 0 ? QByteArray() : KeyList::StrLong(indent);
    record_.Clear();
    record_.Add("k", KindBytes(rows.Kind.At(size_t(i))));
    record_.Add("t", tag);
    record_.Add("2", tag2);
    record_.Add("n", texts.first(titleEnd));
    record_.Add("d", Flag(rows.HasDivider[size_t(i)]));
    record_.Add(">", Flag(rows.ButtonPlay[size_t(i)]));
    record_.Add("+", AddBytes(rows.ButtonAdd.At(size_t(i))));
    record_.Add("i", indentText);
    record_.Add("e", texts.sliced(titleEnd, noteEnd - titleEnd));
    record_.Add("s", texts.sliced(noteEnd));
    record_.Add("v", Flag(rows.RowVisible[size_t(i)]));
    record_.Add("h", Flag(rows.Highlighted[size_t(i)]));
    record_.Add("u", Flag(rows.Unplayed[size_t(i)]));
    record_.Add("f", Flag(rows.Directory[size_t(i)]));
    record_.Add("ico", iconID);
    const qsizetype size = record_.Size();
    RecordWriter::AppendHead(state, "item", size, kWideWidth);
    record_.WriteTo(state, size);
    return size;
  }

 private:
  // A shared column keeps each distinct value once, at an address that holds while it lives: rows
  // repeating the previous row's kind or button reuse its stored form.
  QByteArrayView KindBytes(const QVariant& kind) {
    if (&kind != kind_) kindBytes_ = LargeListRows::KindText(*(kind_ = &kind));
    return kindBytes_;
  }
  QByteArrayView AddBytes(const QString& add) {
    if (&add != add_) addBytes_ = StoredText::ToBytes(*(add_ = &add));
    return addBytes_;
  }

  const LargeListRows& rows_;
  QByteArray texts_;
  const QVariant* kind_ = nullptr;
  QByteArray kindBytes_;
  const QString* add_ = nullptr;
  QByteArray addBytes_;
  RecordWriter record_;
};

}  // namespace

QByteArray LargeList::SaveState() {
  // The settings first, as text the key list would store.
  const QByteArray values[] = {Flag(AlternatingRows).toByteArray(), KeyList::StrLong(ListIndex()),
                               KeyList::StrLong(ScrollPosition()), KeyList::StrLong(Scale),
                               Flag(AutofitRows).toByteArray(),     StoredText::ToBytes(EmptyMessage()),
                               StoredText::ToBytes(EmptyMessageSub), KeyList::StrLong(Progress)};
  const char* keys[] = {"alt", "li", "sp", "scale", "auto", "emsg", "emsg_sub", "prg"};
  QByteArray state;
  state.reserve(128 + qsizetype(rows.Count()) * 160);  // about a row's record; grows beyond if need be
  state.append(char(kWideWidth));
  qsizetype longest = 0;
  for (size_t i = 0; i < std::size(keys); ++i) {
    RecordWriter::Append(state, keys[i], values[i], kWideWidth);
    longest = std::max(longest, values[i].size());
  }
  SavedRowWriter writer(rows);
  for (int i = 0; i <= ListUbound(); ++i) longest = std::max(longest, writer.Write(i, state));
  NarrowLengths(state, RecordWriter::WidthFor(longest));
  state.squeeze();  // kept in the browser's history: no room held beyond its bytes
  return state;
}

namespace {

// The text a stored field reads as, made once for a run of rows that store the same bytes: most
// rows repeat the previous row's kind and button, the tracks of an album its subtitle, a list's
// rows often one text key. Such rows share one text instead of each making its own.
template <class Text, Text (*kFromBytes)(QByteArrayView)>
class RepeatedField {
 public:
  const Text& Read(QByteArrayView bytes) {
    if (!read_ || bytes != bytes_ || bytes.isNull() != bytes_.isNull()) {
      text_ = kFromBytes(bytes);
      bytes_ = bytes;
      read_ = true;
    }
    return text_;
  }

 private:
  bool read_ = false;
  QByteArrayView bytes_;  // a view into the state being read, which outlives the reading
  Text text_;
};

QByteArray CopyOf(QByteArrayView bytes) { return bytes.toByteArray(); }
using TextField = RepeatedField<QString, StoredText::FromBytes>;

// Reads saved rows into rows made for them beforehand.
class SavedRowReader {
 public:
  explicit SavedRowReader(LargeList& list)
      : list_(list), pathKey_(list.services.PathKey ? list.services.PathKey() : QByteArray()) {}

  void Read(int row, const SavedRow& values) {
    LargeListRows& rows = list_.rows;
    const size_t r = size_t(row);
    rows.Title[r] = StoredText::FromBytes(values[kTitle]);  // nearly always a row's own
    rows.Kind[r] = QVariant(kind_.Read(values[kKind]));
    rows.Directory[r] = IsTrue(values[kDirectory]);
    // The keys are mostly numbers: read straight from their digits, without a text in between.
    rows.Tag.SetStored(r, values[kTag], [this](QByteArrayView bytes) { return tag_.Read(bytes); });
    rows.Tag2.SetStored(r, values[kTag2], [this](QByteArrayView bytes) { return tag2_.Read(bytes); });
    rows.IconID.SetStored(r, values[kIconID], [this](QByteArrayView bytes) { return iconID_.Read(bytes); });
    rows.HasDivider[r] = IsTrue(values[kDivider]);
    rows.ButtonPlay[r] = IsTrue(values[kPlay]);
    rows.ButtonAdd[r] = add_.Read(values[kAdd]);
    rows.Indent[r] = ToInt(values[kIndent]);
    rows.Note[r] = note_.Read(values[kNote]);
    rows.SubTitle[r] = subTitle_.Read(values[kSubTitle]);
    rows.RowVisible[r] = IsTrue(values[kVisible]);
    rows.Highlighted[r] = IsTrue(values[kHighlighted]);
    rows.Unplayed[r] = IsTrue(values[kUnplayed]);
    // The picture cached for this row on this level, if any. It comes from the cache under the very
    // key the icon setter would store it under (the stored key as it reads back, then the level's),
    // so it is set here without storing it back.
    if (list_.services.GetIcon) {
      iconKey_.resize(0);
      iconKey_.append(values[kIconID]).append(pathKey_);
      rows.pIcon[r] = list_.services.GetIcon(iconKey_);
    }
  }

 private:
  LargeList& list_;
  // The browser's level does not change while its list is restored.
  const QByteArray pathKey_;
  QByteArray iconKey_;
  TextField kind_, tag_, tag2_, add_, note_, subTitle_;
  RepeatedField<QByteArray, CopyOf> iconID_;
};

}  // namespace

void LargeList::LoadState(const QByteArray& state) {
  if (state.isEmpty()) return;
  DeleteAllRows();
  // Every column made at its full length at once, then filled in place: appended row by row, each
  // column would move its rows to new memory as it grew, some twenty times over for 100,000 rows.
  int count = 0;
  ForEachItem(state, [&](QByteArrayView key, QByteArrayView) { count += KeyList::KeysEqual(key, "item"); });
  int row = rows.Count();
  rows.Resize(row + count);
  if (count > 0) LastIndex = rows.Ubound();
  SavedRowReader reader(*this);
  // The settings, each key's first occurrence.
  const char* settingKeys[] = {"alt", "li", "sp", "scale", "auto", "emsg", "emsg_sub", "prg"};
  std::array<QByteArrayView, std::size(settingKeys)> settings;
  std::array<bool, std::size(settingKeys)> seen{};
  ForEachItem(state, [&](QByteArrayView key, QByteArrayView value) {
    if (KeyList::KeysEqual(key, "item")) return reader.Read(row++, ReadRow(value));
    for (size_t i = 0; i < std::size(settingKeys); ++i) {
      if (seen[i] || !KeyList::KeysEqual(key, settingKeys[i])) continue;
      seen[i] = true;
      settings[i] = value;
      return;
    }
  });
  AlternatingRows = IsTrue(settings[0]);
  SetListIndex(ToInt(settings[1]), false, false);
  // After the selection, so that the saved position is the one that holds.
  SetScrollPosition(KeyList::ToDouble(settings[2]));
  Scale = KeyList::ToDouble(settings[3]);
  AutofitRows = IsTrue(settings[4]);
  SetEmptyMessage(StoredText::FromBytes(settings[5]));
  EmptyMessageSub = StoredText::FromBytes(settings[6]);
  Progress = ToInt(settings[7]);
}
