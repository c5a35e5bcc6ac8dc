/*
 * Turns stored bytes into key/value items and back. AddData appends input to one buffer: binary
 * records are cut out of it into items_ at once, while tagged text stays raw and is searched anew
 * on each lookup. Binary lookups go through FindLive, which starts from a remembered index per
 * key; removal only marks a slot dead so that these indexes stay right, and access by index drops
 * the dead slots first. GetData serialises the live items, not raw text input.
 */
#include "core/KeyList.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/StoredText.h"
#include "platform/Dialogs.h"

namespace {

constexpr qsizetype kMaxKeyLength = 255;
constexpr qsizetype kMaxValueLength = 2147483647;

// A stored file can be read by a worker thread (caches are parsed off the main thread); a modal box
// there would be wrong, so anything but the main thread only logs.
void ReportCritical(const QString& message) {
  const QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() == app->thread()) {
    Dialogs::MsgBox(message);
  } else {
    qWarning().noquote() << message;
  }
}

bool IsAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

QByteArray AsciiLowered(QByteArrayView bytes) {
  QByteArray out(bytes.size(), Qt::Uninitialized);
  std::transform(bytes.begin(), bytes.end(), out.begin(), AsciiLower);
  return out;
}

quint32 ReadBigEndian(const char* p, int width) {
  quint32 v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

void AppendBigEndian(QByteArray& out, quint32 v, int width) {
  for (int i = width - 1; i >= 0; --i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// 1-based position of `what` in `text` at or after the 1-based `from`; 0 when absent.
qsizetype InStrB(const QByteArray& text, QByteArrayView what, qsizetype from) {
  const qsizetype at = text.indexOf(what, std::max<qsizetype>(from, 1) - 1);
  return at < 0 ? 0 : at + 1;
}

}  // namespace

// ---- form test and input ----

void KeyList::DetermineInputFormat() {
  if (BinaryFormat) {
    iFormatType = kBinaryNoWidth;
    return;
  }
  // Tagged text starts with an opening tag near the front and has a closing tag after it; anything
  // else is taken as binary.
  bool text = false;
  // For "<item>5</item>" the positions are p1 = 1, p2 = 6, p3 = 8 and p4 = 14, all within the
  // limits, so the input is text.
  const qsizetype p1 = InStrB(sDataBuffer, "<", 1);
  if (p1 >= 1 && p1 <= 29) {
    const qsizetype p2 = InStrB(sDataBuffer, ">", p1 + 1);
    if (p2 > p1 && p2 <= p1 + 32) {
      const qsizetype p3 = InStrB(sDataBuffer, "</", p2 + 1);
      const qsizetype p4 = InStrB(sDataBuffer, ">", p3 + 1);
      text = p4 > p3 && p4 <= p3 + 32;
    }
  }
  iFormatType = text ? kText : kBinaryNoWidth;
  BinaryFormat = !text;
}

void KeyList::AddData(QByteArrayView data) {
  sDataBuffer.append(data);
  if (iFormatType == kUndecided) DetermineInputFormat();
  if (BinaryFormat && iFormatType != kText && !data.isEmpty()) ParseBinaryData();
}

// The end (one past the last byte) of the record that starts at `pos`, or -1 when the data ends
// before the record does. The lengths are unsigned, so a record never ends before it starts.
qsizetype KeyList::RecordEnd(QByteArrayView data, qsizetype pos, int width) {
  const qsizetype n = data.size();
  if (pos + 1 >= n) return -1;
  // With width 1 and the bytes 01 61 02 68 69 at position 0, the length field is at 2, the value
  // at 3 and the end is 5.
  const qsizetype lengthAt = pos + 1 + static_cast<unsigned char>(data[pos]);
  if (lengthAt + width > n) return -1;
  const qsizetype valueLength = ReadBigEndian(data.data() + lengthAt, width);
  const qsizetype valueAt = lengthAt + width;
  if (valueLength > n - valueAt) return -1;
  return valueAt + valueLength;
}

void KeyList::ReportUnknownForm(qint64 width) {
  ReportCritical(QStringLiteral("Critical err: Input Format unknown: ") + QString::number(width));
}

qsizetype KeyList::CompleteRecordsLength(QByteArrayView data) {
  if (data.isEmpty()) return 0;
  const int width = static_cast<unsigned char>(data[0]);
  if (!IsBinaryWidth(width)) return 0;
  qsizetype pos = 1;
  for (qsizetype end = RecordEnd(data, pos, width); end >= 0; end = RecordEnd(data, pos, width)) pos = end;
  return pos;
}

void KeyList::ParseBinaryData() {
  const QByteArrayView data(sDataBuffer);
  const qsizetype n = data.size();
  qsizetype pos = iFarthestBufferPosition;
  // The width byte is taken once: iFormatType then holds the width, and later calls go on directly
  // with records.
  if (iFormatType == kBinaryNoWidth && pos < n) iFormatType = static_cast<unsigned char>(data[pos++]);
  if (!IsBinaryWidth(static_cast<int>(iFormatType))) {
    if (iFormatType == kBinaryNoWidth) return;
    ReportUnknownForm(iFormatType);
    // Nothing of this input can ever be read; keeping it would only grow the buffer.
    sDataBuffer.clear();
    iFarthestBufferPosition = 0;
    return;
  }
  const int width = static_cast<int>(iFormatType);

  // Every complete record is taken. A record that runs past the end, or a lone byte after the last
  // complete one, waits at the read position for the bytes of the next AddData; a complete record
  // is never given back, so one stray byte at the end costs nothing that was whole.
  for (qsizetype end = RecordEnd(data, pos, width); end >= 0; end = RecordEnd(data, pos, width)) {
    const qsizetype keyLength = static_cast<unsigned char>(data[pos]);
    const qsizetype valueAt = pos + 1 + keyLength + width;
    // The items get their own copies, because `data` is a view into sDataBuffer, which is cut
    // below.
    items_.push_back(
        {data.sliced(pos + 1, keyLength).toByteArray(), data.sliced(valueAt, end - valueAt).toByteArray(), false});
    pos = end;
  }
  // Bytes before the read position are never looked at again in the binary form.
  if (pos == n) {
    sDataBuffer.clear();
  } else if (pos > 0) {
    sDataBuffer.remove(0, pos);
  }
  // The pending record, if there is one, now starts at index 0, where PendingRecordHasKey and the
  // next parse look for it.
  iFarthestBufferPosition = 0;
}

void KeyList::ReduceBuffer() {
  // In the text form this moves a NextItem walk on: the element just returned and everything
  // before it leave the buffer, so the next search finds the following one.
  sDataBuffer.remove(0, iFarthestBufferPosition);
  iFarthestBufferPosition = 0;
}

// ---- lookups ----

bool KeyList::KeysEqual(QByteArrayView a, QByteArrayView b) {
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
      if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
  }
  if (a == b) return true;
  // Decoding replaces malformed bytes with a substitute character, so two different malformed keys
  // could look equal; such keys match only byte for byte.
  if (!a.isValidUtf8() || !b.isValidUtf8()) return false;
  return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

qsizetype KeyList::FindLive(QByteArrayView key) {
  const QByteArray hintKey = key.toByteArray();
  // The search resumes where the last one for these exact key bytes ended. With keys a, b, a, the
  // first call finds 0; once slot 0 is removed, the next call starts at 0, skips the dead slot and
  // finds 2.
  const qsizetype from = firstMatchHint_.value(hintKey, 0);
  const qsizetype count = static_cast<qsizetype>(items_.size());
  for (qsizetype i = from; i < count; ++i) {
    const Item& item = items_[static_cast<size_t>(i)];
    if (!item.dead && KeysEqual(item.key, key)) {
      firstMatchHint_.insert(hintKey, i);
      return i;
    }
  }
  // A miss is remembered as the current end, so asking again looks only at items appended since.
  firstMatchHint_.insert(hintKey, count);
  return -1;
}

void KeyList::RemoveAt(qsizetype i) {
  Item& item = items_[static_cast<size_t>(i)];
  item = Item{{}, {}, true};
  ++dead_;
  // Once every slot is dead the list starts afresh. `item` refers into items_ and must not be used
  // after this.
  if (dead_ == static_cast<qsizetype>(items_.size())) RemoveAllItems();
}

void KeyList::Compact() {
  if (dead_ == 0) return;
  std::erase_if(items_, [](const Item& item) { return item.dead; });
  dead_ = 0;
  // Erasing shifts items to lower indexes, and an old hint could then start a search past a live
  // match.
  firstMatchHint_.clear();
}

const KeyList::Item& KeyList::LiveAt(int index) {
  // Compacting first makes the vector index equal the position among live items. The returned
  // reference lasts only until the list next changes.
  Compact();
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) {
    throw std::out_of_range("KeyList: item index out of bounds");
  }
  return items_[static_cast<size_t>(index)];
}

QByteArray KeyList::TextLookup(QByteArrayView key, bool& found) {
  found = false;
  const QByteArray open = "<" + key.toByteArray() + ">";
  const qsizetype at = sDataBuffer.indexOf(open);
  if (at < 0) return {};
  const qsizetype valueAt = at + open.size();
  const QByteArray close = "</" + key.toByteArray() + ">";
  const qsizetype closeAt = sDataBuffer.indexOf(close, valueAt);
  if (closeAt < 0) return {};
  found = true;
  // The maximum keeps the position from moving back: in "<a>1</a><b>2</b>", finding b sets it to
  // 16, and finding a afterwards (end 8) leaves it there.
  iFarthestBufferPosition = std::max(iFarthestBufferPosition, closeAt + close.size());
  return sDataBuffer.mid(valueAt, closeAt - valueAt);
}

QByteArray KeyList::GetItem(QByteArrayView key, bool& found) {
  if (!BinaryFormat) return TextLookup(key, found);
  const qsizetype i = FindLive(key);
  found = i >= 0;
  if (!found) return {};
  // Copied before RemoveAt, which empties the slot.
  QByteArray value = items_[static_cast<size_t>(i)].value;
  if (RemoveItemsAsFound) RemoveAt(i);
  return value;
}

QByteArray KeyList::GetItem(QByteArrayView key) {
  bool found = false;
  return GetItem(key, found);
}

bool KeyList::GetItem(QByteArrayView key, QVariant& value) {
  bool found = false;
  value = GetItem(key, found);
  return found;
}

QByteArray KeyList::GetItem(int index) { return LiveAt(index).value; }

QVariant KeyList::GetItemV(QByteArrayView key) { return QVariant(GetItem(key)); }

bool KeyList::PendingRecordHasKey(QByteArrayView key) const {
  // Before the width byte is known, the first buffered byte is not a key length and must not be
  // read as one.
  if (iFormatType != 1 && iFormatType != 2 && iFormatType != 4) return false;
  const qsizetype pos = iFarthestBufferPosition;
  if (pos >= sDataBuffer.size()) return false;
  const qsizetype keyLength = static_cast<unsigned char>(sDataBuffer[pos]);
  // Only a key that has arrived whole is that record's key.
  if (pos + 1 + keyLength > sDataBuffer.size()) return false;
  return KeysEqual(QByteArrayView(sDataBuffer).sliced(pos + 1, keyLength), key);
}

bool KeyList::HasItem(QByteArrayView key) {
  if (!BinaryFormat) return sDataBuffer.contains("<" + key.toByteArray() + ">");
  return FindLive(key) >= 0 || PendingRecordHasKey(key);
}

bool KeyList::NextItem(QByteArrayView key, QByteArray& value) {
  bool found = false;
  if (!BinaryFormat) {
    value = TextLookup(key, found);
    if (found) ReduceBuffer();
    return found;
  }
  const qsizetype i = FindLive(key);
  if (i < 0) return false;
  // Unlike GetItem, this removes the item whatever RemoveItemsAsFound says; otherwise the walk
  // would return the same item forever.
  value = items_[static_cast<size_t>(i)].value;
  RemoveAt(i);
  return true;
}

// ---- items by index and removal ----

void KeyList::BinGetItem(int index, QByteArray& key, QByteArray& value) {
  const Item& item = LiveAt(index);
  key = item.key;
  value = item.value;
}

QByteArray KeyList::GetItemKey(int index) { return LiveAt(index).key; }

void KeyList::RemoveItem(QByteArrayView key) {
  for (qsizetype i = FindLive(key); i >= 0; i = FindLive(key)) RemoveAt(i);
}

void KeyList::RemoveAllItems() {
  items_.clear();
  dead_ = 0;
  // A hint left over would make later searches skip new items, which start again at index 0.
  firstMatchHint_.clear();
}

// ---- writing ----

bool KeyList::AddItem(QByteArrayView key, QByteArrayView value) {
  if (key.size() > kMaxKeyLength || value.size() > kMaxValueLength) {
    qWarning().noquote() << "KeyList: item refused, key or value too long for the stored form:"
                         << QString::fromUtf8(key.first(std::min<qsizetype>(key.size(), 40)));
    return false;
  }
  // Appending needs no change to the hints: the new index is not below any of them.
  items_.push_back({key.toByteArray(), value.toByteArray(), false});
  return true;
}

bool KeyList::AddItem(QByteArrayView key, const QString& value) {
  return AddItem(key, QByteArrayView(StoredText::ToBytes(value)));
}

QByteArray KeyList::GetData() { return ToString(BinaryFormat); }

QByteArray KeyList::ToString(bool binary) {
  QByteArray out;
  if (!binary) {
    for (const Item& item : items_) {
      if (item.dead) continue;
      // Text lookups are byte for byte, so a reader of this output has to ask for the lower-case
      // key. Only A to Z change; other bytes stay.
      const QByteArray key = AsciiLowered(item.key);
      out += '<' + key + '>' + item.value + "</" + key + '>';
    }
    return out;
  }
  qsizetype longest = 0;
  qsizetype total = 1;
  for (const Item& item : items_) {
    if (item.dead) continue;
    longest = std::max(longest, item.value.size());
    // Counting 4 bytes per length field, the widest case, makes the reserved size an upper bound.
    total += 1 + item.key.size() + 4 + item.value.size();
  }
  const int width = OptimizeBinaryLengthData ? OptimalWidth(longest) : 4;
  iFormatType = width;
  out.reserve(total);
  // Automatic widths can differ between calls, so each output states its own. At the fixed width 4
  // only the first output has the width byte, and later ones can be appended to it directly. An
  // item of key "a" and value "hi" gives 01 01 61 02 68 69 at automatic width.
  if (!bDidSaveHeader || OptimizeBinaryLengthData) {
    out.append(static_cast<char>(width));
    bDidSaveHeader = true;
  }
  for (const Item& item : items_) {
    if (item.dead) continue;
    AppendRecordHead(out, item.key, item.value.size(), width);
    out.append(item.value);
  }
  return out;
}

int KeyList::OptimalWidth(qsizetype longestValue) { return longestValue <= 0xFF ? 1 : longestValue <= 0xFFFF ? 2 : 4; }

void KeyList::AppendRecordHead(QByteArray& out, QByteArrayView key, qsizetype valueLength, int width) {
  // The cast keeps the low byte only, so a caller that bypasses AddItem must itself keep the key
  // within 255 bytes and the value length within `width` bytes.
  out.append(static_cast<char>(key.size()));
  out.append(key);
  AppendBigEndian(out, static_cast<quint32>(valueLength), width);
}

// ---- numbers as text ----

QByteArray KeyList::StrLong(double x) {
  if (!std::isfinite(x) || x == 0) return {};
  constexpr int kMaxFraction = 25;
  char buf[400];
  const double magnitude = std::fabs(x);
  auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
  QByteArray text(buf, result.ptr - buf);
  const qsizetype point = text.indexOf('.');
  if (point >= 0 && text.size() - point - 1 > kMaxFraction) {
    // The shortest text is too long, so the number is rounded to 25 places. 1e-30 becomes all
    // zeros here, shrinks to "0" and ends as an empty text, the same as zero.
    result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, kMaxFraction);
    text = QByteArray(buf, result.ptr - buf);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
  }
  if (text.startsWith('0')) text.remove(0, 1);  // "0.5" is written ".5"; a bare "0" becomes ""
  if (text.isEmpty()) return {};
  return x < 0 ? '-' + text : text;
}

double KeyList::ToDouble(QByteArrayView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // The longest prefix shaped like digits[.digits][e[+-]digits].
  std::string number = "0";
  // `number` starts with a "0" so that ".5" is parsed as "0.5"; extra leading zeros do not change
  // the value.
  const qsizetype digitsAt = i;
  while (i < n && text[i] >= '0' && text[i] <= '9') number += text[i++];
  if (i < n && text[i] == '.') {
    number += text[i++];
    while (i < n && text[i] >= '0' && text[i] <= '9') number += text[i++];
  }
  if (i == digitsAt || number == "0.") return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    // The exponent is read ahead with `j` and kept only if it has digits: "2em" stays 2, "2e3m"
    // gives 2000.
    qsizetype j = i + 1;
    std::string exponent = "e";
    if (j < n && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    const qsizetype expDigits = j;
    while (j < n && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
    if (j > expDigits) number += exponent;
  }
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return negative ? -value : value;
}

qint64 KeyList::ToInt64(QByteArrayView text) {
  const double value = std::trunc(ToDouble(text));
  if (std::isnan(value)) return 0;
  // This literal rounds to 2^63 as a double, one more than the largest qint64; converting it would
  // be undefined, hence >= and not >.
  if (value >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(value);
}

bool KeyList::ToBoolean(QByteArrayView text) {
  if (KeysEqual(text.trimmed(), "True")) return true;
  return ToDouble(text) != 0;
}
