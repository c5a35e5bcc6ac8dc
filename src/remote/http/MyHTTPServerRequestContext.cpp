/*
 * Builds the answer to an HTTP request, starting from a finished 404 page that Print, Session and
 * SetCookie then change. LeadingNumber serves the request side: it turns the "session-id" cookie
 * into the number by which LoadRequestParameters looks up the session that Session later returns.
 */
#include "remote/http/MyHTTPServerRequestContext.h"

#include <limits>

#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerSession.h"

using MyHTTPServerModule::SessionPtr;

MyHTTPServerRequestContext::MyHTTPServerRequestContext() {
  using namespace MyHTTPServerModule;
  const QByteArray now = HTTPDate(Now());
  Headers.Set("Date", now);
  Headers.Set("Expires", now);
  Headers.Set("Content-Type", "text/html");
  Headers.Set("Host", "127.0.0.1");
  StatusCode = 404;
  Buffer = HTTPErrorHTML(404);
  MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kDebug, "HTTPServRequestContext: Constuct Request Context");
}

MyHTTPServerRequestContext::~MyHTTPServerRequestContext() {
  MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kDebug, "HTTPServRequestContext: Destruct Request Context");
}

void MyHTTPServerRequestContext::Print(const QByteArray& text) {
  // The flag follows Print calls alone, so the first Print also discards a body assigned directly
  // to Buffer.
  if (Unused) {
    Unused = false;
    Buffer.clear();
  }
  Buffer.append(text);
}

SessionPtr MyHTTPServerRequestContext::Session() {
  using namespace MyHTTPServerModule;
  // Already set when loading the request found the client's session; no cookie is sent then.
  if (pSession) return pSession;
  pSession = CreateSession();
  SetCookie("session-id", QByteArray::number(pSession->Identifier()), std::nullopt, "/", ".", false);
  return pSession;
}

void MyHTTPServerRequestContext::SetCookie(const QByteArray& name, const QByteArray& value,
                                           const std::optional<QDateTime>& expires, const QByteArray& path,
                                           const QByteArray& domain, bool secure) {
  using namespace MyHTTPServerModule;
  // For example, name "a", value "1", path "/x", domain ".", no expiry and secure give "a=1;
  // path=/x; secure".
  QByteArray cookie = name + '=' + value;
  if (domain != ".") cookie += "; domain=" + domain;
  if (path != "/") cookie += "; path=" + path;
  if (expires) cookie += "; expires=" + CookieDate(*expires);
  if (secure) cookie += "; secure";
  Headers.Set("Set-Cookie", cookie);
}

qint64 LeadingNumber(const QByteArray& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text.at(i) == ' ') ++i;
  bool negative = false;
  if (i < n && (text.at(i) == '-' || text.at(i) == '+')) negative = text.at(i++) == '-';
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  qint64 value = 0;
  for (; i < n && text.at(i) >= '0' && text.at(i) <= '9'; ++i) {
    const int digit = text.at(i) - '0';
    // Tested before multiplying, since signed overflow is undefined: after 922337203685477580 a 7
    // still fits (exactly kMax), while an 8 lowers the limit to 922337203685477579 and saturates.
    if (value > (kMax - digit) / 10) {
      value = kMax;
      break;
    }
    value = value * 10 + digit;
  }
  // Saturation stops at -kMax, so the negation cannot overflow.
  return negative ? -value : value;
}
