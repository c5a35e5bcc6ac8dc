/*
 * Turns the player's replies into id lists and the running counts into status text. The ids from
 * TrackIds are cut up by Batches, and FoundInBatch then pairs each batch with its reply by
 * position alone. A reading that cannot be relied on comes back as no value, which keeps it apart
 * from an empty result. The functions keep no state between calls.
 */
#include "lyrics/LyricsPlaylistLogic.h"

#include "controls/PlayerPositionLayout.h"
#include "core/PXMLmodule.h"

namespace LyricsPlaylistLogic {

namespace {
const QString kSeparator = QStringLiteral("</>");
}

std::optional<QStringList> TrackIds(const QByteArray& reply) {
  const QString value = PXMLmodule::GetPXML(QString::fromUtf8(reply), QStringLiteral("id"));
  if (value.isNull()) return std::nullopt;
  // Splitting an empty string gives a list holding one empty id, so the empty playlist is answered
  // here.
  if (value.isEmpty()) return QStringList();
  return value.split(kSeparator);
}

QList<QStringList> Batches(const QStringList& ids) {
  QList<QStringList> batches;
  // 23 ids give batches of 10, 10 and 3, as mid() stops at the end of the list; no ids give no
  // batch.
  for (qsizetype k = 0; k < ids.size(); k += kBatchSize) batches.append(ids.mid(k, kBatchSize));
  return batches;
}

std::optional<QStringList> FoundInBatch(const QStringList& batch, const QByteArray& reply) {
  const QStringList answers = QString::fromUtf8(reply).split(kSeparator);
  // The split keeps empty parts, so a separator after the last answer counts as one answer too
  // many.
  if (answers.size() != batch.size()) return std::nullopt;
  QStringList found;
  for (qsizetype i = 0; i < batch.size(); ++i) {
    if (answers[i].compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) found.append(batch[i]);
  }
  return found;
}

QString ProgressText(qint64 tested, qint64 total, qint64 found) {
  return QStringLiteral("%1 of %2\r%3 with lyrics").arg(tested).arg(total).arg(found);
}

QString FinalText(qint64 found, qint64 unchecked) {
  QString text = QStringLiteral("Building Playlist... ( %1 tracks )").arg(found);
  if (unchecked > 0) text += QStringLiteral("\r%1 tracks could not be checked").arg(unchecked);
  return text;
}

QString WithEstimate(const QString& text, const QString& estimate) {
  return estimate.isEmpty() ? text : text + QLatin1Char('\r') + estimate + QStringLiteral(" remaining");
}

QString TimeEstimate(qint64 batchesDone, qint64 batches, qint64 elapsedTicks) {
  if (batchesDone < 1) return QStringLiteral("Calculating...");
  // With 3 of 10 batches done in 1000 ticks: 333 ticks a batch, 2331 left, 38 seconds at 60 ticks
  // each, 45 after the addition.
  const qint64 ticksPerBatch = elapsedTicks / batchesDone;
  const qint64 ticksLeft = ticksPerBatch * (batches - batchesDone);
  const qint64 seconds = ticksLeft / 60;
  // A fifth more, in whole numbers, so no rounding of 1.2 can cut a second off.
  return SecondsToTime(seconds * 12 / 10);
}

// The same clock text as the position bar's.
QString SecondsToTime(qint64 seconds) { return PlayerPositionLayout::SecondsToTime(seconds); }

}  // namespace LyricsPlaylistLogic
