/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, so they stand in the
 * global namespace like the Qt types.
 */
#pragma once
// Readable failure messages for Qt values in GoogleTest assertions.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Bytes outside printable ASCII show as %XX, a zero byte as %00; the percent sign itself becomes
// %25.
inline void PrintTo(const QByteArray& b, std::ostream* os) {
  *os << "QByteArray(" << b.size() << ") \"" << b.toPercentEncoding(" !\"#$&'()*+,/:;=?@[]<>{}\\^`|~").toStdString()
      << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[';
  for (int i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
  *os << ']';
}
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
