#include "radio/RadioDirectory.h"

#include <QUrl>

#include "bridge/GlobalModule_iTunes.h"
#include "core/BrowserPreferences.h"
#include "core/ServiceAddresses.h"

namespace RadioDirectory {

QString Host() { return QUrl(ServiceAddresses::RadioDirectory).host(); }

QNetworkRequest Request(const QString& id, const QString& resolvedId, const QString& directoryId, const QString& base,
                        const QString& playerVersion) {
  QString query = QStringLiteral("sid=") + QString::fromLatin1(QUrl::toPercentEncoding(directoryId)) +
                  QStringLiteral("&tuning_id=") + QString::fromLatin1(QUrl::toPercentEncoding(resolvedId));
  // Below the root the service adds the descriptions and listener numbers the rows show.
  if (!id.isEmpty()) {
    query += QStringLiteral(
        "&show_field%5B%5D=description&show_field%5B%5D=long_description"
        "&show_field%5B%5D=num_users&show_field%5B%5D=max_users");
  }
  QUrl url(base);
  url.setPath(QStringLiteral("/xml/index.xml"));
  url.setQuery(query, QUrl::StrictMode);
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", "iTunes/" + playerVersion.toUtf8() + " (Macintosh; N; Intel)");
  // Set by hand, so the body arrives as sent and the download's own decoding reads it.
  request.setRawHeader("Accept-Encoding", "gzip, deflate");
  return request;
}

QNetworkRequest Request(const QString& id, const QString& resolvedId) {
  return Request(id, resolvedId, BrowserPreferences::RadioDirectoryID, ServiceAddresses::RadioDirectory,
                 GlobalModule::GetiTunesVersionString());
}

}  // namespace RadioDirectory
