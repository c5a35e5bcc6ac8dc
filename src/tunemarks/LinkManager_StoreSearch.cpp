// The music store's search, as the store command waits for it, and the entry that fits a song.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/GlobalModule_Text.h"
#include "core/ServiceAddresses.h"
#include "platform/HttpGet.h"
#include "tunemarks/LinkManager.h"

namespace LinkManager {

namespace {

constexpr int kStoreSearchTimeoutMs = 5000;

bool Matches(const QJsonObject& entry, const QString& title, const QString& artist, const QString& album, bool whole) {
  const auto fits = [whole](const QString& field, const QString& wanted) {
    if (wanted.isEmpty()) return false;
    return whole ? field.compare(wanted, Qt::CaseInsensitive) == 0 : field.contains(wanted, Qt::CaseInsensitive);
  };
  return fits(entry.value(QStringLiteral("trackName")).toString(), title) &&
         fits(entry.value(QStringLiteral("artistName")).toString(), artist) &&
         fits(entry.value(QStringLiteral("collectionName")).toString(), album);
}

// The entry whose three names equal the song's, else one that contains them, else the first.
QJsonObject FindTrack(const QJsonArray& results, const QString& title, const QString& artist, const QString& album) {
  for (const bool whole : {true, false}) {
    for (const QJsonValue& value : results) {
      if (Matches(value.toObject(), title, artist, album, whole)) return value.toObject();
    }
  }
  return results.isEmpty() ? QJsonObject() : results.first().toObject();
}

}  // namespace

QString StoreSearchURL(const QString& text) {
  return ServiceAddresses::MusicStoreSearchService + QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch?term=") +
         URLEncode(text) + QStringLiteral("&limit=3");
}

QString BlockingStoreSearch(const QString& text) {
  const QUrl url(StoreSearchURL(text));
  const HttpGet::Reply reply = HttpGet::Get(url, GlobalModule::DefaultUserAgent(), kStoreSearchTimeoutMs);
  return reply.ok ? QString::fromUtf8(reply.body) : QString();
}

QJsonObject StoreTrackEntry(const QString& reply, const QString& title, const QString& artist, const QString& album) {
  // No reply, or one that is no JSON object with a results list, finds nothing.
  const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8());
  const QJsonArray results = document.object().value(QStringLiteral("results")).toArray();
  return FindTrack(results, title, artist, album);
}

QString StoreTrackAddress(const QString& reply, const QString& title, const QString& artist, const QString& album) {
  return StoreTrackEntry(reply, title, artist, album).value(QStringLiteral("trackViewUrl")).toString();
}

}  // namespace LinkManager
