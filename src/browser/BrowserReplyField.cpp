#include "browser/BrowserReplyField.h"

#include <utility>

#include "browser/BrowserKinds.h"

namespace {

const QByteArrayView kSeparator(BrowserKinds::kListSeparator.data(), BrowserKinds::kListSeparator.size());

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// `bytes` begins with `ascii`, ASCII letter case ignored. Tags and the markup around them are
// ASCII; a byte of a multi-byte UTF-8 character is never one of them, so no character is cut.
bool StartsWithNoCase(QByteArrayView bytes, QByteArrayView ascii) {
  if (bytes.size() < ascii.size()) return false;
  for (qsizetype i = 0; i < ascii.size(); ++i) {
    if (AsciiLower(bytes[i]) != AsciiLower(ascii[i])) return false;
  }
  return true;
}

// Where "<" + `slash` + `tag` + ">" first begins at or after `from`; -1 when nowhere.
qsizetype FindTag(QByteArrayView text, qsizetype from, QByteArrayView slash, QLatin1StringView tag) {
  const QByteArrayView name(tag.data(), tag.size());
  for (qsizetype at = text.indexOf('<', from); at >= 0; at = text.indexOf('<', at + 1)) {
    const QByteArrayView after = text.sliced(at + 1);
    if (!StartsWithNoCase(after, slash)) continue;
    const QByteArrayView rest = after.sliced(slash.size());
    if (StartsWithNoCase(rest, name) && rest.size() > name.size() && rest[name.size()] == '>') return at;
  }
  return -1;
}

}  // namespace

BrowserReplyField::BrowserReplyField(QByteArrayView reply, QLatin1StringView tag) {
  const qsizetype openAt = FindTag(reply, 0, {}, tag);
  if (openAt < 0) return;
  const qsizetype valueAt = openAt + tag.size() + 2;
  const qsizetype closeAt = FindTag(reply, valueAt, "/", tag);
  if (closeAt < 0) return;
  rest_ = reply.sliced(valueAt, closeAt - valueAt);
  more_ = !rest_.isEmpty();
}

qsizetype BrowserReplyField::Count() const {
  if (!more_) return 0;
  qsizetype count = 1;
  for (qsizetype at = rest_.indexOf(kSeparator); at >= 0; at = rest_.indexOf(kSeparator, at + kSeparator.size())) {
    ++count;
  }
  return count;
}

qsizetype BrowserReplyField::TextUnits() const {
  if (!more_) return 0;
  // A character takes one unit per byte that starts it, two when it lies beyond the 16-bit range
  // (a four-byte sequence); continuation bytes take none. The separators are ASCII.
  qsizetype units = 0;
  for (const char c : rest_) {
    const auto byte = uchar(c);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units - (Count() - 1) * kSeparator.size();
}

QByteArrayView BrowserReplyField::Next() {
  if (!more_) return {};
  const qsizetype at = rest_.indexOf(kSeparator);
  if (at < 0) {
    more_ = false;
    return std::exchange(rest_, QByteArrayView());
  }
  const QByteArrayView item = rest_.first(at);
  rest_ = rest_.sliced(at + kSeparator.size());
  return item;
}
