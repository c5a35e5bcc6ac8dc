#include "artwork/iTunesTrackSearchSocket.h"

#include "artwork/ITunesArtModule.h"
#include "artwork/iTMSsearch.h"
#include "core/GlobalModule_Text.h"

namespace ITunesArtModule {

iTunesTrackSearchSocket::iTunesTrackSearchSocket(QObject* parent) : HttpClient(parent) {
  connect(this, &HttpClient::Finished, this, &iTunesTrackSearchSocket::OnFinished);
}

void iTunesTrackSearchSocket::OnFinished(const HttpReply& reply) {
  if (!reply.Transferred()) Event_Error(int(reply.error));
  else Event_PageReceived(reply.url.toString(), reply.status, reply.body);
}

std::optional<QJsonObject> iTunesTrackSearchSocket::Match(const QByteArray& body) const {
  // A body that is no JSON, or JSON without a results list of objects, found nothing.
  try {
    return iTMSsearch::FindTrack(GlobalModule::JSON_parse(QString::fromUtf8(body)), trackTitle, trackArtist,
                                 trackAlbum);
  } catch (const GlobalModule::JSONException&) {
    return std::nullopt;
  } catch (const iTMSsearch::ReplyError&) {
    return std::nullopt;
  }
}

void iTunesTrackSearchSocket::Event_PageReceived(const QString& address, int, const QByteArray& body) {
  const std::optional<QJsonObject> result = Match(body);
  if (!result) {
    if (GiveUpLookup) GiveUpLookup();
    return;
  }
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
