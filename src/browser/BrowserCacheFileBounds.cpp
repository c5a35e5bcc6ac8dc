/*
 * Checks what a cache file holds against its limits, answering an addition that would pass one
 * with the reason in words. A sum is tested before it is stored, so one exactly at its limit still
 * passes. The reader makes the single counts as record heads and unfolded bytes arrive; TakeEntry
 * makes all of them for one entry.
 */
#include "browser/BrowserCacheFileBounds.h"

#include <QLocale>

namespace {

// A bound's size in words, for the message that tells of a file past it.
QString BoundSizeText(qint64 bytes) { return QLocale::c().formattedDataSize(bytes); }

}  // namespace

std::optional<QString> BrowserCacheFileBounds::TakeRecord() {
  if (records_ + 1 > limits_.records) return QStringLiteral("it holds more than %1 records").arg(limits_.records);
  ++records_;
  return std::nullopt;
}

std::optional<QString> BrowserCacheFileBounds::TakeKey(qint64 bytes) {
  if (bytes > limits_.keyBytes)
    return QStringLiteral("an entry's key is longer than %1").arg(BoundSizeText(limits_.keyBytes));
  // At the default limits, 256 keys of 128 KiB fill the 32 MiB exactly, and one more byte of key
  // is refused.
  if (keyBytes_ + bytes > limits_.keyBytesInAll)
    return QStringLiteral("its keys hold more than %1").arg(BoundSizeText(limits_.keyBytesInAll));
  keyBytes_ += bytes;
  return std::nullopt;
}

std::optional<QString> BrowserCacheFileBounds::TakeStamp(qint64 bytes) {
  // No total is kept here: stamps add up only through TakeKept.
  if (bytes > limits_.stampBytes)
    return QStringLiteral("an entry's date is longer than %1").arg(BoundSizeText(limits_.stampBytes));
  return std::nullopt;
}

std::optional<QString> BrowserCacheFileBounds::TakeKept(qint64 bytes) {
  if (keptBytes_ + bytes > limits_.keptBytes)
    return QStringLiteral("it holds more than %1 of entries").arg(BoundSizeText(limits_.keptBytes));
  keptBytes_ += bytes;
  return std::nullopt;
}

std::optional<QString> BrowserCacheFileBounds::TakeUnfolded(qint64 bytes) {
  if (unfoldedBytes_ + bytes > limits_.unfoldedBytes) return UnfoldedPast();
  unfoldedBytes_ += bytes;
  return std::nullopt;
}

std::optional<QString> BrowserCacheFileBounds::TakeEntry(qint64 keyBytes, qint64 replyBytes, qint64 stampBytes,
                                                         qint64 listBytes) {
  // Tried on a copy: an entry the file has no room for leaves the counts as they were.
  BrowserCacheFileBounds after = *this;
  // The braced list makes all five calls, in order, before the loop looks at any answer, so the
  // earliest refusal is the one told.
  for (const std::optional<QString>& past :
       {after.TakeRecord(), after.TakeKey(keyBytes), after.TakeStamp(stampBytes),
        after.TakeKept(keyBytes + replyBytes + stampBytes), after.TakeUnfolded(listBytes)}) {
    if (past) return past;
  }
  *this = after;
  return std::nullopt;
}

QString BrowserCacheFileBounds::UnfoldedPast() const {
  return QStringLiteral("it unfolds to more than %1").arg(BoundSizeText(limits_.unfoldedBytes));
}
