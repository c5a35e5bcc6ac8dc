// The music store's search behind the store command, and the entry that fits a song.
#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "artwork/iTMSsearch.h"
#include "core/GlobalModule_Text.h"
#include "platform/HttpClient.h"
#include "platform/WorkerPools.h"
#include "tunemarks/LinkManager.h"

namespace LinkManager {

QString StoreSearchURL(const QString& text) { return iTMSsearch::BuildSearchURL(text, 3); }

void StoreSearch(const QString& text, const QString& title, const QString& artist, const QString& album,
                 std::function<void(const QJsonObject& entry)> done) {
  static QPointer<HttpClient> running;
  // Counts the searches: a reply read for an older one is let go.
  static quint64 latest = 0;
  if (running) {
    running->Close();
    running->deleteLater();
  }
  const quint64 search = ++latest;
  QObject* const home = QCoreApplication::instance();
  running = iTMSsearch::SearchForBody(text, home, [=, done = std::move(done)](const QByteArray& body) {
    // A reply of megabytes takes a good part of a second to parse: the window goes on meanwhile.
    QtConcurrent::run(WorkerPools::Awaited(), &StoreTrackEntry, body, title, artist, album)
        .then(home, [search, done](const QJsonObject& entry) {
          if (search == latest && done) done(entry);
        });
  });
}

QJsonObject StoreTrackEntry(const QByteArray& reply, const QString& title, const QString& artist,
                            const QString& album) {
  // No reply, or one that is no JSON object with a results list, finds nothing.
  try {
    const auto entry = iTMSsearch::FindTrack(GlobalModule::JSON_parse(QString::fromUtf8(reply)), title, artist, album);
    return entry ? *entry : QJsonObject();
  } catch (const GlobalModule::JSONException&) {
    return QJsonObject();
  } catch (const iTMSsearch::ReplyError&) {
    return QJsonObject();
  }
}

}  // namespace LinkManager
