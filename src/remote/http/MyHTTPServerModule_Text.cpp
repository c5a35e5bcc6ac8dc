// Text helpers of the web server: reverse search and URL decoding.
#include "remote/http/MyHTTPServerModule.h"

namespace MyHTTPServerModule {

qsizetype InStrReverse(qsizetype start, const QString& source, const QString& find) {
  const qsizetype n = source.size();
  if (start == -1) start = n;
  if (find.isEmpty()) return 0;
  // Searching the reversed text forwards from the mirrored position finds the last occurrence
  // ending at or before `start`.
  const qsizetype from = n - start;  // 0-based form of n - start + 1
  if (from < 0 || from >= n) return 0;
  const qsizetype b = Reverse(source).indexOf(Reverse(find), from, Qt::CaseInsensitive);
  if (b < 0) return 0;
  return n - (b + 1) - find.size() + 2;
}

QString Reverse(const QString& s) {
  if (s.size() < 2) return s;
  QString out = s;
  std::reverse(out.begin(), out.end());
  // A character outside the basic plane is two UTF-16 units; turning the units round left each
  // pair low-then-high, which is no character at all, so put every such pair back in order.
  for (qsizetype i = 0; i + 1 < out.size(); ++i) {
    if (out.at(i).isLowSurrogate() && out.at(i + 1).isHighSurrogate()) {
      std::swap(out[i], out[i + 1]);
      ++i;
    }
  }
  return out;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

QByteArray URLDecode(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = text.at(i);
    if (c != '%') {
      out.append(c);
      continue;
    }
    // The two bytes after "%" count as far as they are hex digits; all three are consumed even
    // when fewer remain, and no digit at all gives the byte 0.
    int value = 0;
    for (qsizetype k = i + 1; k < i + 3 && k < n; ++k) {
      const int digit = HexDigit(text.at(k));
      if (digit < 0) break;
      value = value * 16 + digit;
    }
    out.append(char(value));
    i += 2;
  }
  out.replace('+', ' ');
  return out;
}

QByteArray CRLF() { return QByteArrayLiteral("\r\n"); }

}  // namespace MyHTTPServerModule
