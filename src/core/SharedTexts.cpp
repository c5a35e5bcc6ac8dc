/*
 * Interns texts in one hash, which Split fills through Get, so equal parts share a buffer.
 */
#include "core/SharedTexts.h"

#include <QStringList>

QString SharedTexts::Get(QStringView text) {
  if (const auto it = texts_.constFind(text); it != texts_.cend()) return *it;
  QString kept = text.isNull() ? QString(QLatin1StringView("")) : text.toString();
  // Taken before the move, which hands the same character buffer to the stored value, so the key
  // stays valid.
  const QStringView key(kept);
  return *texts_.insert(key, std::move(kept));
}

QStringList SharedTexts::Split(QStringView text, QLatin1StringView separator) {
  QStringList parts;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = text.indexOf(separator, from);
    if (at < 0 || separator.isEmpty()) break;
    parts.append(Get(text.sliced(from, at - from)));
    from = at + separator.size();
  }
  parts.append(Get(text.sliced(from)));
  return parts;
}
