/*
 * Builds the shortener's request, starts it on the caller's HTTP client and cuts the short address
 * out of the XML reply. ShortURL returns nothing: the caller receives the reply and passes it to
 * ExtractShortURLFromResponse.
 */
#include "tunemarks/BitlySupport.h"

#include <QDebug>
#include <QUrl>

#include "core/ServiceAddresses.h"
#include "platform/HttpClient.h"
#include "tunemarks/LinkManager.h"

namespace BitlySupport {

namespace {

// Takes the key as a parameter so that the sent and the logged address share one format.
QString RequestWithKey(const QString& longAddress, const QString& key) {
  return ServiceAddresses::ShortenerService + QStringLiteral("/shorten?version=2.0.1&longUrl=") +
         LinkManager::URLEncode(longAddress) + QStringLiteral("&format=xml&login=") + ServiceAddresses::ShortenerLogin +
         QStringLiteral("&apiKey=") + key;
}

}  // namespace

bool CanShorten() { return !ServiceAddresses::ShortenerLogin.isEmpty() && !ServiceAddresses::ShortenerKey.isEmpty(); }

QString BuildRequestURL(const QString& longAddress) {
  return RequestWithKey(longAddress, ServiceAddresses::ShortenerKey);
}

QString LoggedRequestURL(const QString& longAddress) {
  return RequestWithKey(longAddress, QString(ServiceAddresses::ShortenerKey.size(), QLatin1Char('*')));
}

void ShortURL(const QString& longAddress, HttpClient* socket) {
  if (longAddress.isEmpty() || !socket) return;
  if (!CanShorten()) return;
  // Ends whatever the client was still doing before the new request starts.
  socket->Close();
  qDebug().noquote() << "Shortening:" << LoggedRequestURL(longAddress);
  socket->Get(QUrl(BuildRequestURL(longAddress)));
}

QString ExtractShortURLFromResponse(const QString& reply) {
  static const QString open = QStringLiteral("<shortUrl>");
  static const QString close = QStringLiteral("</shortUrl>");
  const int start = reply.indexOf(open);
  if (start < 0) return QString();
  // Searching from the opening tag ignores a closing tag that comes earlier.
  const int end = reply.indexOf(close, start);
  if (end < 0) return QString();
  // In "<shortUrl>abc</shortUrl>" start is 0 and end 13; the opening tag's 10 characters are
  // skipped, leaving 3.
  return reply.mid(start + open.size(), end - start - open.size());
}

}  // namespace BitlySupport
