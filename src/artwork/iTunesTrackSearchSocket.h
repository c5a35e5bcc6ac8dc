#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "artwork/LookupByteBudget.h"
#include "platform/HttpClient.h"

namespace ITunesArtModule {

// The store search of one lookup: remembers the names it searched for (as the lookup received
// them), matches the store's reply against them and hands the chosen result on, or gives up.
// Every reply ends in exactly one of the two calls; neither touches the socket afterwards, as
// giving up may start a new lookup that closes this one. The reply is read on a worker thread (a
// store may answer with megabytes), and the search draws on the lookup's byte budget.
class iTunesTrackSearchSocket : public HttpClient {
  Q_OBJECT
 public:
  // The largest search reply taken, when the lookup's budget has that much left.
  static constexpr qint64 kMaxReplyBytes = 16 * 1024 * 1024;

  explicit iTunesTrackSearchSocket(QObject* parent = nullptr);

  QString trackTitle, trackArtist, trackAlbum;
  // What the lookup may still take in; shared with the lookup's other sockets.
  std::shared_ptr<LookupByteBudget> budget = std::make_shared<LookupByteBudget>();

  // What the socket calls; the lookup sets them (downloadArtwork and giveUpLookup).
  std::function<void(const QString& imageURL, const QString& trackURL, const QString& duration, const QString& title,
                     const QString& artist, const QString& album)>
      DownloadArtwork;
  std::function<void()> GiveUpLookup;

  // Searches the store for `term` (see iTMSsearch::Search); gives up at once, asking nothing, when
  // the lookup has taken in all it may.
  void Search(const QString& term);
  // Drops the transfer and a reply still being read: nothing more comes from either. (Hides
  // HttpClient's, which knows nothing of the reading; the lookup holds this class.)
  void Close();
  // A transfer under way or its reply being read.
  bool Busy() const { return reading_ || HttpClient::Busy(); }

  // The reply to the search for `address`, read here and now; the status is not looked at.
  void Event_PageReceived(const QString& address, int status, const QByteArray& body);
  // The request failed or timed out.
  void Event_Error(int code);

  // A member of the result as text; "" when there is no result or no such member.
  static QString GetItem(const std::optional<QJsonObject>& item, const QString& key);
  // The result of a reply that is the wanted song; none also for a reply that is no store reply at
  // all. Touches nothing shared: it runs on a worker.
  static std::optional<QJsonObject> Match(const QByteArray& body, const QString& title, const QString& artist,
                                          const QString& album);

 private:
  void OnFinished(const HttpReply& reply);
  // Hands the chosen result on, or gives up.
  void Deliver(const QString& address, const std::optional<QJsonObject>& result);

  bool reading_ = false;
  // Counts the transfers and closes: a reply read for an older one is let go.
  quint64 generation_ = 0;
};

}  // namespace ITunesArtModule
