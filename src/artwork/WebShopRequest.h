#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// The web shop's product search request, signed in the process: the parameters go into a
// canonical query (sorted by name, every value percent-encoded the one strict way), the line
// "GET", the host, the path and that query are signed with HMAC-SHA256 under the secret key, and
// the Base64 signature is added as one more parameter. The secret itself is never sent.
namespace WebShopRequest {

using Parameters = QList<QPair<QString, QString>>;

// The item search's own parameters, without the time stamp and the signature.
Parameters ItemSearch(const QString& index, const QString& responseGroup, const QString& keywords,
                      const QString& accessKey, const QString& associateTag);
// The time stamp as the service reads it: UTC, "yyyy-MM-ddThh:mm:ssZ".
QString Timestamp(const QDateTime& when);
// RFC 3986 percent-encoding of the UTF-8 text: only A-Z, a-z, 0-9, "-", "_", "." and "~" stay.
QByteArray Encode(const QString& text);
// "name=value&..." with encoded names and values, sorted by encoded name (then value), byte order.
QByteArray CanonicalQuery(const Parameters& parameters);
// The text that is signed for a GET of `service` with that query.
QByteArray StringToSign(const QUrl& service, const QByteArray& canonicalQuery);
// Base64 of HMAC-SHA256(secret, text).
QByteArray Signature(const QByteArray& secret, const QByteArray& text);
// The whole address: the service with the canonical query, the time stamp and the signature.
QUrl Signed(const QUrl& service, Parameters parameters, const QByteArray& secret, const QDateTime& when);

}  // namespace WebShopRequest
