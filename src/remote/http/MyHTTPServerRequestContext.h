#pragma once
#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "remote/http/HTTPTable.h"
#include "remote/http/MyHTTPServerModule.h"

// One HTTP exchange: the request as parsed (headers, cookies, variables, body, the client's session)
// and the response being built. A new context already is a complete "404 Not Found" answer, so a
// handler sets only what it decides.
class MyHTTPServerRequestContext {
 public:
  MyHTTPServerRequestContext();
  ~MyHTTPServerRequestContext();
  MyHTTPServerRequestContext(const MyHTTPServerRequestContext&) = delete;
  MyHTTPServerRequestContext& operator=(const MyHTTPServerRequestContext&) = delete;

  // The response body; the 404 page until the first Print or an assignment.
  QByteArray Buffer;
  // The request body.
  QByteArray Entity;
  // The response headers, written in this order.
  HTTPTable Headers;
  qint64 StatusCode = 404;

  // Request header, cookie and variable by name (letter case ignored); the empty text when absent.
  QByteArray Header(const QByteArray& name) const { return RequestHeaders.Value(name); }
  // A request header's value byte for byte as sent (blanks around it dropped, nothing decoded):
  // what checks of where a request comes from must compare, since decoding would let "%3A" or
  // "%2F" in a header pass for the characters they stand for.
  // The values of a header sent on several lines are joined by ",", in the order sent.
  QByteArray SentHeader(const QByteArray& name) const { return SentHeaders.Value(name); }
  bool HasSentHeader(const QByteArray& name) const { return SentHeaders.Has(name); }
  QByteArray Cookie(const QByteArray& name) const { return Cookies.Value(name); }
  QByteArray Variable(const QByteArray& name) const { return Variables.Value(name); }

  // Fills the request headers, the cookies and the session from the head (request line and header
  // lines joined by CR LF, without the blank line).
  void LoadRequestParameters(const QByteArray& head);
  // Fills the variables from "name=value&name=value"; repeated names collect "v1,v2".
  void LoadVariables(const QByteArray& query);

  // Appends to the body; the first call replaces the default page.
  void Print(const QByteArray& text);
  // The client's session, made (and sent as the "session-id" cookie) on first use.
  MyHTTPServerModule::SessionPtr Session();
  // Sets the response's one "Set-Cookie" header. A domain of "." and a path of "/" add no attribute.
  void SetCookie(const QByteArray& name, const QByteArray& value, const std::optional<QDateTime>& expires,
                 const QByteArray& path, const QByteArray& domain, bool secure);

 private:
  HTTPTable RequestHeaders;
  HTTPTable SentHeaders;
  HTTPTable Cookies;
  HTTPTable Variables;
  MyHTTPServerModule::SessionPtr pSession;
  bool Unused = true;
};

// The leading decimal number of a text ("12abc" -> 12, "-3" -> -3, "x" -> 0), its fraction dropped;
// one that does not fit saturates.
qint64 LeadingNumber(const QByteArray& text);
