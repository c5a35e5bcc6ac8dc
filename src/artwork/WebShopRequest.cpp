/*
 * Builds a signed GET address from name and value pairs. Signed adds the time stamp to its own
 * copy of the list, lets CanonicalQuery encode and sort it, and signs that query together with the
 * method, host and path. The same query bytes then go into the address. A parameter that the
 * signature must cover has to be in the list before CanonicalQuery runs.
 */
#include "artwork/WebShopRequest.h"

#include <QMessageAuthenticationCode>
#include <algorithm>

namespace WebShopRequest {

Parameters ItemSearch(const QString& index, const QString& responseGroup, const QString& keywords,
                      const QString& accessKey, const QString& associateTag) {
  // The order here is free, since CanonicalQuery sorts. The group is extended, not replaced:
  // "Small" goes out as "Small,Images".
  return {{QStringLiteral("Service"), QStringLiteral("AWSECommerceService")},
          {QStringLiteral("Operation"), QStringLiteral("ItemSearch")},
          {QStringLiteral("SearchIndex"), index},
          {QStringLiteral("ResponseGroup"), responseGroup + QStringLiteral(",Images")},
          {QStringLiteral("Keywords"), keywords},
          {QStringLiteral("AWSAccessKeyId"), accessKey},
          {QStringLiteral("AssociateTag"), associateTag}};
}

QString Timestamp(const QDateTime& when) { return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")); }

QByteArray Encode(const QString& text) {
  // QByteArray::toPercentEncoding keeps exactly the unreserved characters when given no extras.
  return text.toUtf8().toPercentEncoding();
}

QByteArray CanonicalQuery(const Parameters& parameters) {
  QList<QPair<QByteArray, QByteArray>> encoded;
  for (const auto& [name, value] : parameters) encoded.append({Encode(name), Encode(value)});
  // Sorted after encoding, because the order is that of the encoded bytes: a name starting with
  // "é" has become "%C3%A9" and comes before one starting with "A".
  std::sort(encoded.begin(), encoded.end());
  QByteArray query;
  for (const auto& [name, value] : encoded) {
    if (!query.isEmpty()) query += '&';
    query += name + '=' + value;
  }
  return query;
}

QByteArray StringToSign(const QUrl& service, const QByteArray& canonicalQuery) {
  // The host as sent in the Host header: with its port when the address names one.
  QByteArray host = service.host().toLower().toUtf8();
  if (service.port() != -1) host += ':' + QByteArray::number(service.port());
  const QByteArray path =
      service.path(QUrl::FullyEncoded).isEmpty() ? QByteArray("/") : service.path(QUrl::FullyEncoded).toUtf8();
  return "GET\n" + host + '\n' + path + '\n' + canonicalQuery;
}

QByteArray Signature(const QByteArray& secret, const QByteArray& text) {
  return QMessageAuthenticationCode::hash(text, secret, QCryptographicHash::Sha256).toBase64();
}

QUrl Signed(const QUrl& service, Parameters parameters, const QByteArray& secret, const QDateTime& when) {
  parameters.append({QStringLiteral("Timestamp"), Timestamp(when)});
  const QByteArray query = CanonicalQuery(parameters);
  // Base64 may contain "+", "/" and "=", so the signature is percent-encoded as well when it joins
  // the query below ("=" becomes "%3D").
  const QByteArray signature = Signature(secret, StringToSign(service, query));
  QUrl url(service);
  // Already encoded: the query must travel exactly as it was signed.
  url.setQuery(QString::fromLatin1(query + "&Signature=" + Encode(QString::fromLatin1(signature))), QUrl::StrictMode);
  return url;
}

}  // namespace WebShopRequest
