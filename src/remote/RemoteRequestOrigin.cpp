/*
 * Decides whether a request's headers tie it to the host it was sent to. Host, Origin and Referer
 * are each reduced to a lower-case "host:port", so that differences in case or an unwritten
 * default port do not matter.
 */
#include "remote/RemoteRequestOrigin.h"

#include <QUrl>

namespace RemoteRequestOrigin {

namespace {

// "host:port" in lower case, with the scheme's port when none is written; empty when unreadable.
QString Authority(const QString& host, int port) {
  if (host.isEmpty() || port <= 0) return {};
  return host.toLower() + u':' + QString::number(port);
}

QString AuthorityOfHostHeader(const QByteArray& header) {
  const QUrl url(QStringLiteral("http://") + QString::fromLatin1(header.trimmed()) + u'/', QUrl::StrictMode);
  // The header must be a bare authority: "tv:24523" passes, while "tv/x" fails because its path is
  // not "/".
  if (!url.isValid() || !url.userInfo().isEmpty() || url.path() != u"/") return {};
  return Authority(url.host(), url.port(80));
}

QString AuthorityOfAddress(const QByteArray& address) {
  const QUrl url(QString::fromLatin1(address.trimmed()), QUrl::StrictMode);
  if (!url.isValid()) return {};
  const QString scheme = url.scheme().toLower();
  // Another scheme without a written port keeps -1, which Authority turns into an empty result.
  const int defaultPort = scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1;
  return Authority(url.host(), url.port(defaultPort));
}

bool NamesHost(const QByteArray& address, const QString& host) {
  const QString authority = AuthorityOfAddress(address);
  // Without the empty check, two unreadable values would count as the same host.
  return !authority.isEmpty() && authority == host;
}

}  // namespace

bool SameOrigin(const Headers& headers) {
  const QByteArray site = headers.secFetchSite.trimmed().toLower();
  if (!site.isEmpty() && site != "same-origin" && site != "none") return false;
  const QString host = AuthorityOfHostHeader(headers.host);
  const bool hasOrigin = !headers.origin.trimmed().isEmpty();
  const bool hasReferer = !headers.referer.trimmed().isEmpty();
  if (hasOrigin && !NamesHost(headers.origin, host)) return false;
  if (hasReferer && !NamesHost(headers.referer, host)) return false;
  // "none" is tolerated above but proves nothing, so alone it gives false.
  return site == "same-origin" || hasOrigin || hasReferer;
}

}  // namespace RemoteRequestOrigin
