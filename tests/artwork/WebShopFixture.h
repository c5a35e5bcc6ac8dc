#pragma once
// A stand-in for the web shop's product search on the fixture server: it checks each request's
// signature with the test's secret (by its own reading of the signing scheme, not the program's
// code), records the parameters and answers canned XML chosen by search index and keywords.
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QUrl>

#include "support/FixtureHttpServer.h"

namespace WebShopFixture {

inline const QString kPath = QStringLiteral("/search/xml");

// The decoded parameters of a request target ("/path?a=1&b=2"), in the order sent.
inline QList<QPair<QString, QString>> QueryOf(const QByteArray& target) {
  QList<QPair<QString, QString>> items;
  const qsizetype mark = target.indexOf('?');
  if (mark < 0) return items;
  for (const QByteArray& pair : target.mid(mark + 1).split('&')) {
    const qsizetype eq = pair.indexOf('=');
    const QByteArray name = eq < 0 ? pair : pair.left(eq);
    const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
    items.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                  QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
  }
  return items;
}

inline QString Value(const QList<QPair<QString, QString>>& items, const QString& name) {
  for (const auto& [key, value] : items)
    if (key == name) return value;
  return QString();
}

// Whether the target carries a signature that `secret` gives for "GET", host, path and the sorted,
// strictly encoded query of every other parameter.
inline bool SignatureValid(const QByteArray& target, const QString& host, const QByteArray& secret) {
  const auto items = QueryOf(target);
  QStringList pairs;
  QString signature;
  for (const auto& [name, value] : items) {
    if (name == QLatin1String("Signature"))
      signature = value;
    else
      pairs << QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
  }
  if (signature.isEmpty()) return false;
  std::sort(pairs.begin(), pairs.end());
  const QByteArray path = target.left(target.indexOf('?'));
  const QByteArray text = "GET\n" + host.toUtf8() + '\n' + path + '\n' + pairs.join(u'&').toLatin1();
  return QMessageAuthenticationCode::hash(text, secret, QCryptographicHash::Sha256).toBase64() == signature.toLatin1();
}

// One product of a reply. Empty picture addresses leave that picture element out.
struct Item {
  QString group = QStringLiteral("Music");
  QString creator;
  QString title;
  QString large, medium, small;
  QString detail = QStringLiteral("http://shop.test/dp/1");
  QString runningTime;
};

inline QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

inline QByteArray Reply(const QList<Item>& items) {
  QString xml = QStringLiteral("<?xml version=\"1.0\"?><ItemSearchResponse><Items><TotalResults>%1</TotalResults>")
                    .arg(items.size());
  for (const Item& item : items) {
    xml += QStringLiteral("<Item><ASIN>B0001</ASIN><DetailPageURL>%1</DetailPageURL>").arg(Escaped(item.detail));
    if (!item.small.isEmpty())
      xml += QStringLiteral("<SmallImage><URL>%1</URL><Height Units=\"pixels\">75</Height></SmallImage>")
                 .arg(Escaped(item.small));
    if (!item.medium.isEmpty())
      xml += QStringLiteral("<MediumImage><URL>%1</URL></MediumImage>").arg(Escaped(item.medium));
    if (!item.large.isEmpty()) xml += QStringLiteral("<LargeImage><URL>%1</URL></LargeImage>").arg(Escaped(item.large));
    xml += QStringLiteral(
               "<ItemAttributes><Creator Role=\"Primary Contributor\">%1</Creator>"
               "<ProductGroup>%2</ProductGroup><Title>%3</Title>")
               .arg(Escaped(item.creator), Escaped(item.group), Escaped(item.title));
    if (!item.runningTime.isEmpty())
      xml += QStringLiteral("<RunningTime Units=\"seconds\">%1</RunningTime>").arg(item.runningTime);
    xml += QStringLiteral("</ItemAttributes></Item>");
  }
  return (xml + QStringLiteral("</Items></ItemSearchResponse>")).toUtf8();
}

// The catalogue behind the route: canned replies, and every search it was asked for.
class Catalogue {
 public:
  struct Search {
    QString index, keywords, responseGroup, accessKey, tag, timestamp;
    bool signatureValid = false;
  };

  Catalogue(FixtureHttpServer& server, const QByteArray& secret) : shared_(std::make_shared<Shared>()) {
    auto shared = shared_;
    const QString host = server.HostAndPort();
    server.SetResponder(kPath, [shared, host, secret](const QByteArray& target) {
      const auto items = QueryOf(target);
      Search search{Value(items, QStringLiteral("SearchIndex")),   Value(items, QStringLiteral("Keywords")),
                    Value(items, QStringLiteral("ResponseGroup")), Value(items, QStringLiteral("AWSAccessKeyId")),
                    Value(items, QStringLiteral("AssociateTag")),  Value(items, QStringLiteral("Timestamp")),
                    SignatureValid(target, host, secret)};
      QMutexLocker lock(&shared->mutex);
      shared->searches.append(search);
      if (!search.signatureValid)
        return FixtureHttpServer::Route{
            .status = 403,
            .body = "<ItemSearchErrorResponse><Error>SignatureDoesNotMatch</Error></ItemSearchErrorResponse>"};
      const QByteArray any = shared->answers.value(search.index + QStringLiteral("\n*"), Reply({}));
      return FixtureHttpServer::Route{.body = shared->answers.value(search.index + u'\n' + search.keywords, any)};
    });
  }

  // The reply to a search of `index` for `keywords` ("*": any keywords without a reply of their own).
  void Answer(const QString& index, const QString& keywords, const QByteArray& xml) {
    QMutexLocker lock(&shared_->mutex);
    shared_->answers.insert(index + u'\n' + keywords, xml);
  }
  QList<Search> Searches() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->searches;
  }

 private:
  struct Shared {
    QMutex mutex;
    QHash<QString, QByteArray> answers;
    QList<Search> searches;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace WebShopFixture
