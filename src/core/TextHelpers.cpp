/*
 * Text comparison, search and field splitting, plus two formatters. Positions from Qt, which start
 * at 0 with -1 for no match, are turned into 1-based ones with 0 for none. Each function works
 * only on its arguments and returns a new value, so there is no shared state and no call order.
 */
#include "core/TextHelpers.h"

#include <cstdio>
#include <ctime>

namespace Text {

bool Equals(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool Contains(QStringView text, QStringView part) { return text.contains(part, Qt::CaseInsensitive); }

bool BeginsWith(QStringView text, QStringView prefix) { return text.startsWith(prefix, Qt::CaseInsensitive); }

bool EndsWith(QStringView text, QStringView suffix) { return text.endsWith(suffix, Qt::CaseInsensitive); }

int InStr(QStringView text, QStringView part, int start) {
  // A start below 1 searches from the beginning; in "abcabc", part "B" from start 3 is sought at
  // index 2, found at 4 and answered as 5.
  if (start < 1) start = 1;
  if (part.isEmpty() || start > text.size()) return 0;
  const qsizetype at = text.indexOf(part, start - 1, Qt::CaseInsensitive);
  return at < 0 ? 0 : int(at) + 1;
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement) {
  if (find.isEmpty()) return text;
  QString out = text;
  return out.replace(find, replacement, Qt::CaseInsensitive);
}

int CountFields(QStringView text, QStringView separator) {
  if (text.isEmpty()) return 0;
  if (separator.isEmpty()) return 1;
  int count = 1;
  // Resuming behind the separator keeps matches from overlapping: "a,,b" has 3 fields, the middle
  // one empty.
  for (qsizetype at = text.indexOf(separator, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(separator, at + separator.size(), Qt::CaseInsensitive))
    ++count;
  return count;
}

QString NthField(QStringView text, QStringView separator, int field) {
  if (field < 1 || text.isEmpty()) return QString();
  if (separator.isEmpty()) return field == 1 ? text.toString() : QString();
  qsizetype begin = 0;
  // Skips field - 1 separators: for field 2 of "a,b,c" begin becomes 2, the next comma is at 3,
  // and one character is taken.
  for (int i = 1; i < field; ++i) {
    const qsizetype at = text.indexOf(separator, begin, Qt::CaseInsensitive);
    if (at < 0) return QString();
    begin = at + separator.size();
  }
  const qsizetype end = text.indexOf(separator, begin, Qt::CaseInsensitive);
  return text.mid(begin, end < 0 ? -1 : end - begin).toString();
}

QString Left(const QString& text, int count) { return count <= 0 ? QString() : text.left(count); }

QString Right(const QString& text, int count) { return count <= 0 ? QString() : text.right(count); }

QString Mid(const QString& text, int start, int count) {
  if (start < 1) start = 1;
  if (start > text.size()) return QString();
  return count < 0 ? text.mid(start - 1) : text.mid(start - 1, count);
}

QString CountOf(qint64 count, QStringView singular, QStringView plural) {
  return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural).toString();
}

QString UtcIsoTime(qint64 msSinceEpoch) {
  // Whole seconds rounded down, so a moment before 1970 keeps its milliseconds positive.
  const qint64 ms = ((msSinceEpoch % 1000) + 1000) % 1000;
  // An input of -1 gives ms 999 and second -1, printed as 1969-12-31T23:59:59.999Z; dividing
  // without the subtraction would round towards zero.
  const std::time_t seconds = std::time_t((msSinceEpoch - ms) / 1000);
  std::tm t{};
  if (!gmtime_r(&seconds, &t)) return {};
  char text[40];
  const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1,
                              t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, int(ms));
  return QString::fromLatin1(text, n);
}

}  // namespace Text
