#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/HttpClient.h"

namespace ITunesArtModule {

// The store search of one lookup: remembers the names it searched for (as the lookup received
// them), matches the store's reply against them and hands the chosen result on, or gives up.
// Every reply ends in exactly one of the two calls; neither touches the socket afterwards, as
// giving up may start a new lookup that closes this one.
class iTunesTrackSearchSocket : public HttpClient {
  Q_OBJECT
 public:
  explicit iTunesTrackSearchSocket(QObject* parent = nullptr);

  QString trackTitle, trackArtist, trackAlbum;

  // What the socket calls; the lookup sets them (downloadArtwork and giveUpLookup).
  std::function<void(const QString& imageURL, const QString& trackURL, const QString& duration, const QString& title,
                     const QString& artist, const QString& album)>
      DownloadArtwork;
  std::function<void()> GiveUpLookup;

  // The reply to the search for `address`; the status is not looked at.
  void Event_PageReceived(const QString& address, int status, const QByteArray& body);
  // The request failed or timed out.
  void Event_Error(int code);

  // A member of the result as text; "" when there is no result or no such member.
  static QString GetItem(const std::optional<QJsonObject>& item, const QString& key);

 private:
  void OnFinished(const HttpReply& reply);
  // The chosen result, or none also for a reply that is no store reply at all.
  std::optional<QJsonObject> Match(const QByteArray& body) const;
};

}  // namespace ITunesArtModule
