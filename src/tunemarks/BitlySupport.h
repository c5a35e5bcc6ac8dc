#pragma once
#include <QString>

class HttpClient;

// The client of the URL shortener: the request for one long address, sent on the caller's HTTP
// client, and the short address read from the reply the caller receives. Keeps no state.
namespace BitlySupport {

// Starts the request on `socket` (closing what ran there). Nothing happens for an empty address, no
// socket, or while the account's login or key is not set.
void ShortURL(const QString& longAddress, HttpClient* socket);
// Whether the shortener's account is set, without which nothing is shortened.
bool CanShorten();
QString BuildRequestURL(const QString& longAddress);
// The request as the debug log shows it: the key replaced by asterisks.
QString LoggedRequestURL(const QString& longAddress);
// The text between the first "<shortUrl>" and the "</shortUrl>" after it, unchanged; "" without both.
QString ExtractShortURLFromResponse(const QString& reply);

}  // namespace BitlySupport
