#include "core/StoredText.h"

#include <QStringEncoder>
#include <algorithm>

namespace StoredText {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point of the UTF-8 sequence at `at`, and its length; length 0 when the bytes there are
// not a valid sequence (cut short, overlong, a surrogate, beyond U+10FFFF).
char32_t DecodeOne(QByteArrayView bytes, qsizetype at, int& length) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  length = 0;
  int count = 0;
  char32_t cp = 0, lowest = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    count = 2, cp = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 3, cp = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 4, cp = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + count > bytes.size()) return 0;
  for (int i = 1; i < count; ++i) {
    if (!IsContinuation(byte(at + i))) return 0;
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  length = count;
  return cp;
}

bool IsEscapedByte(char16_t c) { return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF; }

}  // namespace

QString FromBytes(QByteArrayView bytes) {
  if (QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8()) return QString::fromUtf8(bytes);
  QString out;
  out.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    int length = 0;
    const char32_t cp = DecodeOne(bytes, at, length);
    if (length == 0) {
      out.append(QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at]))));
      ++at;
      continue;
    }
    out.append(QString::fromUcs4(&cp, 1));
    at += length;
  }
  return out;
}

QByteArray ToBytes(QStringView text) {
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return IsEscapedByte(c.unicode()); })) {
    return text.toUtf8();
  }
  QByteArray out;
  out.reserve(text.size() * 3);
  qsizetype runStart = 0;
  const auto flushRun = [&](qsizetype end) { out += text.sliced(runStart, end - runStart).toUtf8(); };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // A surrogate pair is one character; only a low surrogate standing alone is an escaped byte.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;
      continue;
    }
    if (!IsEscapedByte(c)) continue;
    flushRun(i);
    out.append(static_cast<char>(c - kEscapeBase));
    runStart = i + 1;
  }
  flushRun(text.size());
  return out;
}

void AppendBytes(QByteArray& out, QStringView text) {
  // Text without surrogates (nearly all) holds no escaped byte and no pair: plain UTF-8, the same
  // bytes as ToBytes, encoded straight into `out`.
  if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
    out += ToBytes(text);
    return;
  }
  const qsizetype at = out.size();
  QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  out.resize(at + encoder.requiredSpace(text.size()));
  char* end = encoder.appendToBuffer(out.data() + at, text);
  out.resize(end - out.constData());
}

}  // namespace StoredText
