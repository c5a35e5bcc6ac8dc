// The music store's search behind the store command, and the entry that fits a song.
#include <QCoreApplication>
#include <QPointer>

#include "artwork/iTMSsearch.h"
#include "core/GlobalModule_Text.h"
#include "platform/HttpClient.h"
#include "tunemarks/LinkManager.h"

namespace LinkManager {

QString StoreSearchURL(const QString& text) { return iTMSsearch::BuildSearchURL(text, 3); }

void StoreSearch(const QString& text, std::function<void(const QString& reply)> done) {
  static QPointer<HttpClient> running;
  if (running) {
    running->Close();
    running->deleteLater();
  }
  running = iTMSsearch::Search(text, QCoreApplication::instance(), std::move(done));
}

QJsonObject StoreTrackEntry(const QString& reply, const QString& title, const QString& artist, const QString& album) {
  // No reply, or one that is no JSON object with a results list, finds nothing.
  try {
    const auto entry = iTMSsearch::FindTrack(GlobalModule::JSON_parse(reply), title, artist, album);
    return entry ? *entry : QJsonObject();
  } catch (const GlobalModule::JSONException&) {
    return QJsonObject();
  } catch (const iTMSsearch::ReplyError&) {
    return QJsonObject();
  }
}

QString StoreTrackAddress(const QString& reply, const QString& title, const QString& artist, const QString& album) {
  return StoreTrackEntry(reply, title, artist, album).value(QStringLiteral("trackViewUrl")).toString();
}

}  // namespace LinkManager
