/*
 * Builds the store's search address, sends the request and picks the wanted song from a parsed
 * reply. SearchForBody creates a client that removes itself after its reply, while the overload
 * taking a socket leaves the reply to that socket's owner. FindTrack works on a reply already
 * parsed and needs no request: it runs FindTrackInternal strictly, then loosely, and falls back on
 * the first result.
 */
#include "artwork/iTMSsearch.h"

#include <QJsonArray>
#include <QUrl>
#include <cmath>

#include "core/ServiceAddresses.h"
#include "platform/HttpClient.h"

namespace iTMSsearch {

namespace {

const QString kSearchPath = QStringLiteral("/WebObjects/MZStoreServices.woa/wa/wsSearch");

QJsonArray Results(const QJsonValue& reply) {
  // For a reply that is no object, toObject gives an empty one, so this lookup does no harm and
  // the check below raises the error. An empty list passes.
  const QJsonValue results = reply.toObject().value(QStringLiteral("results"));
  if (!reply.isObject() || !results.isArray()) throw ReplyError("the store's reply holds no results list");
  return results.toArray();
}

QJsonObject ResultAt(const QJsonArray& results, qsizetype i) {
  if (!results[i].isObject()) throw ReplyError("a result of the store's reply is not an object");
  return results[i].toObject();
}

}  // namespace

QString BuildSearchURL(const QString& term, int limit) {
  if (limit < 0) limit = 3;
  QString url = ServiceAddresses::MusicStoreSearchService + kSearchPath + QStringLiteral("?term=") +
                QString::fromLatin1(QUrl::toPercentEncoding(term));
  if (limit != 0) url += QStringLiteral("&limit=") + QString::number(limit);
  return url;
}

HttpClient* SearchForBody(const QString& term, QObject* context, std::function<void(const QByteArray& body)> done) {
  auto* client = new HttpClient(context);
  client->SetTimeoutMs(kSearchTimeoutMs);
  client->SetDeadlineMs(kSearchTimeoutMs);
  // The client is also the connection's context, so deleting it drops the callback together with
  // `done`.
  QObject::connect(client, &HttpClient::Finished, client, [client, done = std::move(done)](const HttpReply& reply) {
    // Deleted later, not at once: the client is still raising Finished while this runs.
    client->deleteLater();
    // A failed request and an empty body look the same to `done`.
    if (done) done(reply.Ok() ? reply.body : QByteArray());
  });
  client->Get(QUrl(BuildSearchURL(term, -1)));
  return client;
}

HttpClient* Search(const QString& term, QObject* context, std::function<void(const QString& body)> done) {
  return SearchForBody(term, context, [done = std::move(done)](const QByteArray& body) {
    if (done) done(QString::fromUtf8(body));
  });
}

void Search(const QString& term, HttpClient* socket) {
  if (term.isEmpty() || !socket) return;
  socket->Get(QUrl(BuildSearchURL(term, 10)));
}

std::optional<QJsonObject> FindTrack(const QJsonValue& reply, const QString& title, const QString& artist,
                                     const QString& album) {
  // The strict pass covers the whole list before the loose one starts. With the same artist and
  // album, a wanted "Help" takes a second result "Help" over a first one "Help!".
  for (const bool exact : {true, false}) {
    if (auto found = FindTrackInternal(reply, title, artist, album, exact)) return found;
  }
  // For a null reply both passes above find nothing without an error, and it is this call that
  // throws ReplyError.
  const QJsonArray results = Results(reply);
  if (results.isEmpty()) return std::nullopt;
  return ResultAt(results, 0);
}

std::optional<QJsonObject> FindTrackInternal(const QJsonValue& reply, const QString& title, const QString& artist,
                                             const QString& album, bool exact) {
  if (reply.isNull() || reply.isUndefined()) return std::nullopt;
  const QJsonArray results = Results(reply);
  static const QString kKeys[] = {QStringLiteral("trackName"), QStringLiteral("artistName"),
                                  QStringLiteral("collectionName")};
  for (qsizetype i = 0; i < results.size(); ++i) {
    // An entry that is not an object throws only when it is reached: one behind a match goes
    // unnoticed.
    const QJsonObject result = ResultAt(results, i);
    int matches = 0;
    for (const QString& key : kKeys)
      matches += MatchKeyValue(key, MemberText(result, key), title, artist, album, exact);
    // All three names must match. If the wanted album is empty, the count stops at 2 for every
    // result in both passes, and FindTrack returns the first result.
    if (matches == 3) return result;
  }
  return std::nullopt;
}

bool MatchKeyValue(const QString& key, const QString& value, const QString& title, const QString& artist,
                   const QString& album, bool exact) {
  QString wanted;
  if (key == QLatin1String("trackName"))
    wanted = title;
  else if (key == QLatin1String("artistName"))
    wanted = artist;
  else if (key == QLatin1String("collectionName"))
    wanted = album;
  // Needed for the loose comparison: every text contains the empty one, so an unknown name would
  // match anything.
  if (wanted.isEmpty()) return false;
  return DoStringsMatch(value, wanted, exact);
}

bool DoStringsMatch(const QString& storeValue, const QString& wanted, bool exact) {
  if (exact) return storeValue.compare(wanted, Qt::CaseInsensitive) == 0;
  return storeValue.contains(wanted, Qt::CaseInsensitive);
}

QString MemberText(const QJsonObject& item, const QString& key) {
  const QJsonValue value = item.value(key);
  if (value.isString()) return value.toString();
  if (!value.isDouble()) return QString();
  // The bound of 9.0e15 lies just below 2^53, up to which a double holds every whole number
  // exactly, and well inside qint64. So 215000.0 becomes "215000".
  const double number = value.toDouble();
  // JSON numbers arrive as doubles: a whole one (a length in milliseconds) keeps its plain digits.
  if (std::trunc(number) == number && std::abs(number) < 9.0e15) return QString::number(qint64(number));
  // Fractions and very large numbers end here: 0.5 gives "0.5", 1e16 gives "1e+16".
  return QString::number(number, 'g', 15);
}

}  // namespace iTMSsearch
