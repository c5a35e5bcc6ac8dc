#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class HttpClient;
class QObject;

// The music store's search service: the request address, the search itself (handing its reply to
// a callback, or started on a socket the caller owns and listens to) and the choice of the result
// that is the wanted song. It keeps no state.
namespace iTMSsearch {

// Raised by FindTrack for a reply that is not an object with a "results" list of objects.
class ReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How long the store command's search may take before it counts as finding nothing.
inline constexpr int kSearchTimeoutMs = 5000;

// The search address for `term` (percent-encoded) with "&limit=" and the limit behind it; a
// negative limit asks for 3 results, a limit of 0 leaves the limit out.
QString BuildSearchURL(const QString& term, int limit);

// Starts a search for up to 3 results (the term sent as it is, even when empty) and returns at
// once; `done` gets the reply body later, on this thread, or "" when the request failed or took
// longer than kSearchTimeoutMs. The search is dropped, and `done` never called, when `context` goes
// first or the returned client is deleted.
HttpClient* Search(const QString& term, QObject* context, std::function<void(const QString& body)> done);
// The same, handing `done` the reply's bytes as they came ("" when the request failed or took too
// long), for a caller that reads a large reply on a worker thread.
HttpClient* SearchForBody(const QString& term, QObject* context, std::function<void(const QByteArray& body)> done);
// Starts a search for up to 10 results on `socket`, whose own signals bring the reply; nothing
// for an empty term or no socket.
void Search(const QString& term, HttpClient* socket);

// The result of a parsed reply that is the wanted song: the first whose three names equal the
// wanted ones, else the first that contains them, else the first result; none when "results" is
// empty. Letter case is ignored; an empty wanted text never matches. Throws ReplyError for a reply
// without a "results" list or with a result that is not an object.
std::optional<QJsonObject> FindTrack(const QJsonValue& reply, const QString& title, const QString& artist,
                                     const QString& album);
// One pass over the results: the first whose three names all match (`exact`: equal, else contain).
std::optional<QJsonObject> FindTrackInternal(const QJsonValue& reply, const QString& title, const QString& artist,
                                             const QString& album, bool exact);
// Whether the reply member `key` ("trackName", "artistName" or "collectionName"), whose text is
// `value`, matches the wanted text for that member.
bool MatchKeyValue(const QString& key, const QString& value, const QString& title, const QString& artist,
                   const QString& album, bool exact);
// `exact`: the store's text equals the wanted one; otherwise it contains it. Case is ignored.
bool DoStringsMatch(const QString& storeValue, const QString& wanted, bool exact);

// A member of a result as text: a string as it is, a whole number as its decimal digits; "" when
// the member is missing or neither.
QString MemberText(const QJsonObject& item, const QString& key);

}  // namespace iTMSsearch
