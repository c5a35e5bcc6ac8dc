#pragma once
#include <QString>
#include <QStringView>

// Text operations as the program means them: comparisons and searches ignore letter case unless a
// caller says otherwise, positions and field numbers count from 1, and 0 means "not found".
namespace Text {

bool Equals(QStringView a, QStringView b);
bool Contains(QStringView text, QStringView part);
bool BeginsWith(QStringView text, QStringView prefix);
bool EndsWith(QStringView text, QStringView suffix);

// 1-based position of `part` in `text` at or after `start` (1-based), or 0.
int InStr(QStringView text, QStringView part, int start = 1);

// Every occurrence of `find` (letter case ignored) replaced by `replacement`, left to right.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);

// Fields separated by `separator` (letter case ignored). The count of an empty text is 0; field
// numbers count from 1; a field beyond the last, or a field number below 1, is empty.
int CountFields(QStringView text, QStringView separator);
QString NthField(QStringView text, QStringView separator, int field);

// The first `count` characters, the last `count`, or `count` from the 1-based `start`,
// clamped to the text.
QString Left(const QString& text, int count);
QString Right(const QString& text, int count);
QString Mid(const QString& text, int start, int count = -1);

// A count with its noun, singular for one: "1 song", "3 songs", "0 songs".
QString CountOf(qint64 count, QStringView singular, QStringView plural);

// A moment as universal time in the ISO form with milliseconds, "2026-12-15T05:23:45.123Z", as
// Qt's date-time writes it, without its calendar and locale machinery (the status poll stamps two
// steps of every poll).
QString UtcIsoTime(qint64 msSinceEpoch);

}  // namespace Text
