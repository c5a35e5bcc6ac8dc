#include "artwork/iTunesTrackArtSocket.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "artwork/ITunesArtModule.h"

namespace ITunesArtModule {

iTunesTrackArtSocket::iTunesTrackArtSocket(QObject* parent) : HttpClient(parent) {
  SetMaxBodyBytes(kMaxPictureBytes);
  connect(this, &HttpClient::Finished, this, &iTunesTrackArtSocket::OnFinished);
  connect(this, &HttpClient::Progress, this, &iTunesTrackArtSocket::Event_ReceiveProgress);
}

void iTunesTrackArtSocket::tryNextStep() {
  const auto at = std::find(kSizes.begin(), kSizes.end(), currentSize);
  // 0, or a size not on the ladder, starts at its top.
  const auto next = at == kSizes.end() ? kSizes.begin() : at + 1;
  if (next == kSizes.end()) {
    giveUp();
    return;
  }
  currentSize = *next;
  doDownload();
}

void iTunesTrackArtSocket::doDownload() {
  Close();
  // Without a template every size would ask for nothing: there is nothing to ask for.
  if (targetURL.isEmpty()) {
    giveUp();
    return;
  }
  // What is left of the lookup's bytes bounds this size's reply.
  const qint64 left = budget->Left();
  if (left <= 0) {
    logDebug(QStringLiteral("art: the lookup has taken in all it may"));
    giveUp();
    return;
  }
  SetMaxBodyBytes(std::min(kMaxPictureBytes, left));
  const QString address = AddressFor(targetURL, currentSize);
  if (!RedirectAllowed(namedBy, QUrl(address))) {
    logDebug(QStringLiteral("art refused, not where the store may send us: ") + address);
    giveUp();
    return;
  }
  logDebug(QStringLiteral("art: ") + address);
  Get(QUrl(address), namedBy);
}

void iTunesTrackArtSocket::giveUp() {
  if (GiveUpLookup) GiveUpLookup();
}

void iTunesTrackArtSocket::OnFinished(const HttpReply& reply) {
  budget->Spend(reply.received, reply.error == HttpReply::Error::TooLarge);
  // A body past the limit for a picture of a few hundred pixels is no picture but a server sending
  // without end, as it would for every other size: the lookup gives up like any failed transfer.
  if (!reply.Transferred())
    Event_Error(int(reply.error));
  else
    Event_PageReceived(reply.url.toString(), reply.status, reply.body);
}

void iTunesTrackArtSocket::Event_PageReceived(const QString& address, int status, const QByteArray& body) {
  if (status != 200) {
    tryNextStep();
    return;
  }
  // A 200 that is no picture is what this server sends for a cover it has not: every smaller size
  // would only bring the same page again.
  if (IsPicture(body)) {
    if (ArtDownloaded) ArtDownloaded(body, address);
  } else {
    giveUp();
  }
}

void iTunesTrackArtSocket::Event_Error(int) { giveUp(); }

void iTunesTrackArtSocket::Event_ReceiveProgress(qint64 received, qint64 total) {
  if (SetProgress) SetProgress(ProgressOf(received, total));
}

QString iTunesTrackArtSocket::AddressFor(const QString& templateURL, int size) {
  return QString(templateURL).replace(QStringLiteral("%%"), QString::number(size));
}

double iTunesTrackArtSocket::ProgressOf(qint64 received, qint64 total) {
  return total < 1 ? -1.0 : double(received) / double(total);
}

bool iTunesTrackArtSocket::IsPicture(const QByteArray& body) {
  if (body.isEmpty() || body.size() >= kMaxPictureBytes) return false;
  QBuffer buffer;
  buffer.setData(body);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  return !reader.read().isNull();
}

}  // namespace ITunesArtModule
