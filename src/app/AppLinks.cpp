/*
 * Builds the addresses that the Help and share commands open. Six small getters ask
 * FromEnvironment for a value on each call, passing a built-in default, and the URL functions
 * below assemble their result from them. The mail, store and share addresses are put together as
 * already encoded bytes and read with QUrl::fromEncoded, so their escapes are not encoded a second
 * time.
 */
#include "app/AppLinks.h"

#include <QUrlQuery>

#include "core/ServiceAddresses.h"

namespace AppLinks {

using ServiceAddresses::FromEnvironment;

QString ContactPage() {
  return FromEnvironment("VARNOLITE_CONTACT_PAGE", QStringLiteral("https://varnolite.example.org/contact/"));
}
QString SupportMail() {
  return FromEnvironment("VARNOLITE_SUPPORT_MAIL", QStringLiteral("support@varnolite.example.org"));
}
QString SharePage() {
  return FromEnvironment("VARNOLITE_SHARE_PAGE", QStringLiteral("https://social.example.com/sharer.php"));
}
QString StoreHost() { return FromEnvironment("VARNOLITE_STORE_HOST", QStringLiteral("store.example.com")); }
QString StorePath() { return FromEnvironment("VARNOLITE_STORE_PATH", QStringLiteral("varnolite")); }
QString StoreId() { return FromEnvironment("VARNOLITE_STORE_ID", QStringLiteral("000000000")); }

QUrl ProductPageUrl() { return QUrl(ServiceAddresses::ProductWebPage); }

QUrl FeedbackUrl() {
  QUrl url(ContactPage());
  // Starts from the query the contact page already has: a configured address ending in ?lang=en
  // keeps that and gains s=Varnolite.
  QUrlQuery query(url);
  query.addQueryItem(QStringLiteral("s"), QStringLiteral("Varnolite"));
  url.setQuery(query);
  return url;
}

QUrl SupportMailUrl(const QString& version) {
  // "@" stays unescaped; a version "2.0 beta" becomes 2.0%20beta.
  const QByteArray text = "mailto:" + QUrl::toPercentEncoding(SupportMail(), "@") + "?subject=Varnolite%20" +
                          QUrl::toPercentEncoding(version);
  return QUrl::fromEncoded(text);
}

QUrl StoreReviewUrl() {
  const QByteArray text = "macappstore://" + QUrl::toPercentEncoding(StoreHost()) + "/us/app/" +
                          QUrl::toPercentEncoding(StorePath()) + "/id" + QUrl::toPercentEncoding(StoreId()) + "?mt=12";
  return QUrl::fromEncoded(text);
}

QUrl ShareUrl(const QString& pageToShare) {
  // The page goes in as one query value: ":" and "/" are escaped too.
  return QUrl::fromEncoded(SharePage().toUtf8() + "?u=" + QUrl::toPercentEncoding(pageToShare));
}

}  // namespace AppLinks
