#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The lyrics playlist build's readings of the player's replies and its texts, as plain functions.
namespace LyricsPlaylistLogic {

// Tracks asked about in one call to the player.
inline constexpr int kBatchSize = 10;

// The ids of the track-list reply (the "id" tag, ids joined by "</>"). None when the reply has no
// "id" tag: that is a failed read, not an empty playlist. A present, empty tag is the empty list.
std::optional<QStringList> TrackIds(const QByteArray& reply);

// The batches of the id list, in order, each id in exactly one.
QList<QStringList> Batches(const QStringList& ids);

// The ids of the batch that have lyrics: those answered "true" (any letter case). None when the
// reply does not hold one answer per id, since the answers cannot then be matched to the ids.
std::optional<QStringList> FoundInBatch(const QStringList& batch, const QByteArray& reply);

// "X of N", a carriage return, "j with lyrics".
QString ProgressText(qint64 tested, qint64 total, qint64 found);
// "Building Playlist... ( j tracks )", and a line for the tracks that could not be checked.
QString FinalText(qint64 found, qint64 unchecked);

// The status with the remaining time as its last line, while there is an estimate.
QString WithEstimate(const QString& text, const QString& estimate);

// "Calculating..." before the first batch is done; then the remaining batches at the average pace
// so far, given a fifth more, in SecondsToTime form.
QString TimeEstimate(qint64 batchesDone, qint64 batches, qint64 elapsedTicks);

// Seconds as "m:ss", or "h:mm:ss" from an hour on.
QString SecondsToTime(qint64 seconds);

}  // namespace LyricsPlaylistLogic
