#pragma once
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QNetworkRequest;

// Text, URL and sort-key helpers shared by the whole program. Stateless: every call works on its
// arguments alone (and on the clock or the network state where its name says so).
namespace GlobalModule {

// The User-Agent value of every web request: "Varnolite <version> ( <product page> )".
QString DefaultUserAgent();
// Clears every header already set on the request, then sets only "User-Agent"; callers call it
// first and add their own headers after.
void SetDefaultUserAgent(QNetworkRequest& request);

// Now, in seconds since 1 January 1970 UTC (whole seconds).
double GetUnixTime();

// Query-text encoding: ASCII letters and digits stay, every other ASCII character becomes "%"
// and two upper-case hexadecimal digits (the blank, "-", ".", "_" and "~" included), and each
// UTF-8 byte of a character beyond ASCII becomes one such escape.
QString EncodeForURL(const QString& text);

// The text between the first and the last occurrence of `quote`; the whole text when it holds none.
// With one occurrence only, what follows it.
QString ExtractQuotedText(const QString& text, const QString& quote);

// Whether the machine can go on line: some network interface other than loopback is up with an
// address. The host takes no part, not even a loopback one: the callers ask before going out to
// the web, and with networking off they are to stay off line. Tests (and an offline machine
// talking to local services) replace the answer with the override.
inline std::function<bool(const QString& host)> CanConnectToOverride;
bool CanConnectTo(const QString& host);

// One network interface as the connection test sees it.
struct NetworkInterfaceState {
  bool up = false, running = false, loopback = false;
  QStringList addresses;  // as text ("192.168.1.20", "fe80::1", "0.0.0.0")
};
// The connection test on a given set of interfaces: one that is up, running and not loopback,
// holding an address that is neither unspecified nor loopback.
bool CanConnectWith(const QList<NetworkInterfaceState>& interfaces);

// A byte count for people: "(N/A)", "N bytes", "N KB", "N.N MB" or "N.N GB".
QString FileSizeToString(double bytes);

// MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
QString MD5HEX(const QString& text);

// At least one ASCII letter, and every ASCII letter a capital (IsUppercase) or small (IsLowercase);
// other characters are ignored.
bool IsUppercase(const QString& text);
bool IsLowercase(const QString& text);
// Blank text, or text whose ASCII letters are all of one case: such text reads better title-cased.
bool NeedsTitlecase(const QString& text);

// One sort key per name, in the same order: trimmed, a leading "the " dropped, then one leading
// punctuation character dropped; a key that starts with a digit gets U+00FF in front, so numbers
// sort after letters. An empty name gives an empty key.
QStringList GetSortArray(const QStringList& names);

// Raised by JSON_parse for text that is not a JSON object or array.
class JSONException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Parses a web reply as JSON after turning every line feed into a blank (so raw line feeds inside
// strings do not spoil the parse); the object or array at its top. Throws JSONException.
QJsonValue JSON_parse(const QString& text);

}  // namespace GlobalModule
