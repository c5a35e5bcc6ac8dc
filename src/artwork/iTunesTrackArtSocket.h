#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "artwork/LookupByteBudget.h"
#include "platform/HttpClient.h"

namespace ITunesArtModule {

// The download of one store picture: asks for the cover in each size of a fixed ladder, largest
// first, one request after the other, while the sizes are refused (a status other than 200). A
// picture ends the ladder; a 200 that is no picture, an error (a broken transfer, a body past the
// size limit) or the end of the ladder gives up. The whole ladder draws on the lookup's byte budget,
// which the lookup's searches share: a server answering every size with a large body costs no more
// than one picture, whatever the lookup took in before.
// The address comes from a store reply: a size whose address points where a redirect from the
// store could not lead (a service of this machine), or that on another server resolves to this
// machine or a private network, is not asked for, and the lookup gives up. Each hand-on or give-up
// is the last thing the socket does with itself.
class iTunesTrackArtSocket : public HttpClient {
  Q_OBJECT
 public:
  static constexpr std::array<int, 19> kSizes = {600, 489, 450, 400, 387, 340, 326, 294, 258, 255,
                                                 225, 200, 196, 176, 170, 167, 150, 110, 100};
  // The largest picture taken.
  static constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;
  // The most one lookup takes in, its searches, every size and redirect together.
  static constexpr qint64 kMaxLookupBytes = LookupByteBudget::kMaxLookupBytes;

  explicit iTunesTrackArtSocket(QObject* parent = nullptr);

  // The size of the request under way or last made; 0 before the first.
  int currentSize = 0;
  // The picture address with "%%" where the size goes.
  QString targetURL;
  // The service whose reply named targetURL, as the settings name it.
  QUrl namedBy;
  // What the lookup may still take in; the lookup hands the one its search drew on.
  std::shared_ptr<LookupByteBudget> budget = std::make_shared<LookupByteBudget>();

  // What the socket calls; the lookup sets them (artDownloaded, giveUpLookup, the progress).
  std::function<void(const QByteArray& data, const QString& address)> ArtDownloaded;
  std::function<void()> GiveUpLookup;
  std::function<void(double progress)> SetProgress;

  // Asks for the next smaller size (600 first, and again for a size not on the ladder); gives up
  // after 100, or once the lookup has taken in all it may.
  void tryNextStep();
  // The body bytes this lookup has taken in so far, every size asked for together.
  qint64 LookupBytes() const { return budget->Spent(); }

  void Event_PageReceived(const QString& address, int status, const QByteArray& body);
  void Event_Error(int code);
  void Event_ReceiveProgress(qint64 received, qint64 total);

  // The template filled with a size; the fraction of a transfer (-1 when no length is known).
  static QString AddressFor(const QString& templateURL, int size);
  static double ProgressOf(qint64 received, qint64 total);
  // Whether a body is a picture worth keeping: readable as one and below the size limit.
  static bool IsPicture(const QByteArray& body);

 private:
  void doDownload();
  void giveUp();
  void OnFinished(const HttpReply& reply);
};

}  // namespace ITunesArtModule
