// Turning a request's head and query into the context's tables.
#include "remote/http/MyHTTPServerRequestContext.h"

namespace {

// "name<sep>value": the name is what comes before the first separator (empty when there is none or
// it comes first), the value is what follows the name and `skip` more characters.
struct NameValue {
  QByteArray name;
  QByteArray value;
};
NameValue SplitAt(const QByteArray& part, char separator, qsizetype skip) {
  const qsizetype at = part.indexOf(separator);
  NameValue out;
  if (at > 0) out.name = part.left(at);
  const qsizetype count = part.size() - out.name.size() - skip;
  if (count > 0) out.value = part.right(count);
  return out;
}

}  // namespace

void MyHTTPServerRequestContext::LoadRequestParameters(const QByteArray& head) {
  using namespace MyHTTPServerModule;
  RequestHeaders = HTTPTable();
  SentHeaders = HTTPTable();
  // Every line after the request line is a header line.
  qsizetype from = head.indexOf("\r\n");
  while (from >= 0) {
    from += 2;
    const qsizetype at = head.indexOf("\r\n", from);
    const QByteArray line = head.mid(from, at < 0 ? -1 : at - from);
    const NameValue header = SplitAt(line, ':', 2);
    RequestHeaders.Set(header.name, URLDecode(header.value));
    const qsizetype colon = line.indexOf(':');
    // A header sent twice keeps both values ("a,b"), so a check never sees only the one it likes.
    if (colon > 0) SentHeaders.Append(line.left(colon), line.mid(colon + 1).trimmed());
    from = at;
  }

  Cookies = HTTPTable();
  const QByteArray cookieHeader = Header("Cookie");
  if (!cookieHeader.isEmpty()) {
    qsizetype from = 0;
    while (true) {
      const qsizetype at = cookieHeader.indexOf("; ", from);
      const QByteArray part = cookieHeader.mid(from, at < 0 ? -1 : at - from);
      NameValue cookie = SplitAt(part, '=', 1);
      Cookies.Set(cookie.name, URLDecode(cookie.value));
      if (at < 0) break;
      from = at + 2;
    }
  }
  pSession = FindSession(LeadingNumber(Cookie("session-id")));
}

void MyHTTPServerRequestContext::LoadVariables(const QByteArray& query) {
  using namespace MyHTTPServerModule;
  Variables = HTTPTable();
  for (const QByteArray& part : query.split('&')) {
    NameValue variable = SplitAt(part, '=', 1);
    Variables.Append(variable.name, URLDecode(variable.value));
  }
}
