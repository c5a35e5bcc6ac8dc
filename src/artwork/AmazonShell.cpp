#include "artwork/AmazonShell.h"

#include "artwork/AlbumArt_WebShop.h"
#include "artwork/ArtworkTarget.h"

AmazonShell::AmazonShell(QObject* parent) : HttpClient(parent) {
  SetMaxBodyBytes(kMaxReplyBytes);
  SetTimeoutMs(kTimeoutMs);
  connect(this, &HttpClient::Finished, this, &AmazonShell::Completed);
}

void AmazonShell::Completed(const HttpReply& reply) {
  AlbumArt::Target().SetProgress(-1);
  // A refused, failed or cut-off request reads as a reply without results.
  AlbumArt::AmazonResult = reply.Ok() ? QString::fromUtf8(reply.body) : QString();
  // This search is over; the step that runs next may start the following one on a new request.
  if (AlbumArt::sh == this) AlbumArt::sh = nullptr;
  deleteLater();
  AlbumArt::LookupAmazon_NextStep();
}
