#pragma once
#include <QHash>
#include <QString>
#include <QStringView>

// Hands out one shared copy of each distinct text. A list of 100,000 songs repeats the same few
// kinds and the same "artist - album" line a dozen times per album; kept once each, the rows hold
// references to one buffer instead of a buffer apiece. Texts from one owner only: not thread-safe.
class SharedTexts {
 public:
  // A text equal to `text` (empty texts stay not null, as a split leaves them), shared with every
  // earlier call for the same text.
  QString Get(QStringView text);
  // Splits `text` at `separator` as QString::split keeps empty parts, each part shared as by Get.
  QStringList Split(QStringView text, QLatin1StringView separator);
  qsizetype Count() const { return texts_.size(); }

 private:
  // Keyed by a view of the value's own characters, which stay where they are while it lives.
  QHash<QStringView, QString> texts_;
};
