/*
 * Runs one store search and turns its reply into a call of DownloadArtwork or GiveUpLookup. Search
 * sends the request, OnFinished charges the bytes to the shared budget and has Match read the body
 * on a worker, and Deliver makes the call back on the socket's thread. The generation number ties
 * a worker's result to the transfer it belongs to. The wanted names are taken when the reply
 * arrives, so they must stay as they are from Search until then.
 */
#include "artwork/iTunesTrackSearchSocket.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "artwork/ITunesArtModule.h"
#include "artwork/iTMSsearch.h"
#include "core/GlobalModule_Text.h"
#include "platform/WorkerPools.h"

namespace ITunesArtModule {

iTunesTrackSearchSocket::iTunesTrackSearchSocket(QObject* parent) : HttpClient(parent) {
  connect(this, &HttpClient::Finished, this, &iTunesTrackSearchSocket::OnFinished);
}

void iTunesTrackSearchSocket::Search(const QString& term) {
  Close();
  const qint64 left = budget->Left();
  if (left <= 0) {
    logDebug(QStringLiteral("search: the lookup has taken in all it may"));
    if (GiveUpLookup) GiveUpLookup();
    return;
  }
  // Set anew for each search, as the budget may have shrunk: with 10 MB left, the reply may have
  // 10 MB, not 16.
  SetMaxBodyBytes(std::min(kMaxReplyBytes, left));
  iTMSsearch::Search(term, this);
}

void iTunesTrackSearchSocket::Close() {
  // A worker already parsing is not stopped; raising the number makes its result unwanted.
  ++generation_;
  reading_ = false;
  HttpClient::Close();
}

void iTunesTrackSearchSocket::OnFinished(const HttpReply& reply) {
  // Charged before the error check, so that failed transfers use up the budget too.
  budget->Spend(reply.received, reply.error == HttpReply::Error::TooLarge);
  if (!reply.Transferred()) {
    Event_Error(int(reply.error));
    return;
  }
  // A reply of megabytes takes a good part of a second to parse: that is done on a worker while
  // the window goes on. A close or a new search meanwhile lets the result go.
  const quint64 generation = ++generation_;
  reading_ = true;
  auto* watcher = new QFutureWatcher<std::optional<QJsonObject>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, address = reply.url.toString()] {
    watcher->deleteLater();
    // From 0, a first Search makes the number 1 and its reply 2. A second Search raises it to 3,
    // so the first result, still holding 2, is dropped here.
    if (generation != generation_) return;
    // Cleared before Deliver, whose calls may start a new search or drop the socket.
    reading_ = false;
    Deliver(address, watcher->result());
  });
  // Started only after the connection is made, so a worker that finishes at once is not missed.
  // The body and names are copied into the call, so the worker reads nothing that the socket may
  // change meanwhile.
  watcher->setFuture(QtConcurrent::run(WorkerPools::Awaited(), &iTunesTrackSearchSocket::Match, reply.body, trackTitle,
                                       trackArtist, trackAlbum));
}

std::optional<QJsonObject> iTunesTrackSearchSocket::Match(const QByteArray& body, const QString& title,
                                                          const QString& artist, const QString& album) {
  // A body that is no JSON, or JSON without a results list of objects, found nothing.
  try {
    return iTMSsearch::FindTrack(GlobalModule::JSON_parse(QString::fromUtf8(body)), title, artist, album);
  } catch (const GlobalModule::JSONException&) {
    // Caught on the worker: otherwise the exception would come out of result() in the finished
    // handler.
    return std::nullopt;
  } catch (const iTMSsearch::ReplyError&) {
    return std::nullopt;
  }
}

void iTunesTrackSearchSocket::Event_PageReceived(const QString& address, int, const QByteArray& body) {
  Deliver(address, Match(body, trackTitle, trackArtist, trackAlbum));
}

void iTunesTrackSearchSocket::Deliver(const QString& address, const std::optional<QJsonObject>& result) {
  if (!result) {
    if (GiveUpLookup) GiveUpLookup();
    return;
  }
  // The page address decides: a result without one gives up, while a missing picture address is
  // handed on as "".
  const QString trackURL = GetItem(result, QStringLiteral("trackViewUrl"));
  QString imageURL = GetItem(result, QStringLiteral("artworkUrl60"));
  if (imageURL.isEmpty()) imageURL = GetItem(result, QStringLiteral("artworkUrl100"));
  const QString duration = GetItem(result, QStringLiteral("trackTimeMillis"));
  const QString title = GetItem(result, QStringLiteral("trackName"));
  const QString artist = GetItem(result, QStringLiteral("artistName"));
  const QString album = GetItem(result, QStringLiteral("collectionName"));
  logDebug(QStringLiteral("search: ") + address);
  // Either call may close and drop this socket: nothing of it is used afterwards.
  if (!trackURL.isEmpty()) {
    if (DownloadArtwork) DownloadArtwork(imageURL, trackURL, duration, title, artist, album);
  } else if (GiveUpLookup) {
    GiveUpLookup();
  }
}

void iTunesTrackSearchSocket::Event_Error(int) {
  if (GiveUpLookup) GiveUpLookup();
}

QString iTunesTrackSearchSocket::GetItem(const std::optional<QJsonObject>& item, const QString& key) {
  if (!item) return QString();
  return iTMSsearch::MemberText(*item, key);
}

}  // namespace ITunesArtModule
