/*
 * Turns text, sizes and web replies into the forms the rest of the program shows, sends or sorts
 * by. Most functions are pure conversions that share the ASCII-only letter and digit tests below,
 * so accented letters count as neither. CanConnectTo reads the machine's network interfaces into
 * plain structs and leaves the decision to CanConnectWith, which can therefore run on made-up
 * data. JSON_parse reports failure by exception, the others through their return value.
 */
#include "core/GlobalModule_Text.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkInterface>
#include <QNetworkRequest>
#include <cmath>

#include "core/ServiceAddresses.h"
#include "core/TextHelpers.h"

namespace GlobalModule {

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Punctuation that may lead a name without deciding where it sorts: every printable ASCII
// character that is neither letter, digit nor blank, and the typographic quotes.
bool IsSortPunctuation(QChar c) {
  const char16_t u = c.unicode();
  if (u > 0x20 && u < 0x7F) return !IsAsciiLetter(c) && !IsAsciiDigit(c);
  return u == 0x2018 || u == 0x2019 || u == 0x201C || u == 0x201D || u == 0x00AB || u == 0x00BB;
}

// The letter-case test shared by IsUppercase and IsLowercase: some ASCII letter, all of them
// passing `inCase`.
template <typename InCase>
bool AllAsciiLettersIn(const QString& text, InCase inCase) {
  // Without this flag, text with no ASCII letter, such as "123", would pass as both upper and
  // lower case.
  bool any = false;
  for (const QChar c : text) {
    if (!IsAsciiLetter(c)) continue;
    if (!inCase(c)) return false;
    any = true;
  }
  return any;
}

}  // namespace

QString DefaultUserAgent() {
  return QStringLiteral("Varnolite %1 ( %2 )").arg(QStringLiteral(VARNOLITE_VERSION), ServiceAddresses::ProductWebPage);
}

void SetDefaultUserAgent(QNetworkRequest& request) {
  // Setting a header to an empty value removes it, together with its parsed form.
  for (const QByteArray& name : request.rawHeaderList()) request.setRawHeader(name, QByteArray());
  // This must follow the loop, which would otherwise remove the new value as well.
  request.setRawHeader("User-Agent", DefaultUserAgent().toUtf8());
}

double GetUnixTime() { return double(QDateTime::currentSecsSinceEpoch()); }

QString EncodeForURL(const QString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = text.toUtf8();
  QString out;
  // Worst case: each byte becomes a three-character escape.
  out.reserve(bytes.size() * 3);
  for (const char b : bytes) {
    const QChar c = QLatin1Char(b);
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
      out.append(c);
    } else {
      // A plain char may be signed, and a negative value would index outside kHex. "é" is the
      // bytes C3 A9 and becomes "%C3%A9".
      const auto u = static_cast<unsigned char>(b);
      out.append(u'%').append(QLatin1Char(kHex[u >> 4])).append(QLatin1Char(kHex[u & 0xF]));
    }
  }
  return out;
}

// Positions count from 1, and 0 means not found. In say "hi" now the quotes stand at 5 and 8, so
// three characters from 5 are cut and the leading quote is then removed, leaving hi.
QString ExtractQuotedText(const QString& text, const QString& quote) {
  const int first = Text::InStr(text, quote);
  if (first == 0) return text;
  int last = first;
  // The search resumes one character after each hit, so `last` ends on the final occurrence, or
  // stays at `first` when there is no other.
  for (int at = Text::InStr(text, quote, first + 1); at != 0; at = Text::InStr(text, quote, at + 1)) last = at;
  // With a single quote character there is no closing one: everything after it is the piece.
  QString piece = last == first ? Text::Mid(text, first) : Text::Mid(text, first, last - first);
  if (Text::BeginsWith(piece, quote)) piece.remove(0, quote.size());
  // The cut already stops before the last quote; this drops one more when two quotes close the
  // text, so "a"" gives a.
  if (last != first && Text::EndsWith(piece, quote)) piece.chop(quote.size());
  return piece;
}

bool CanConnectWith(const QList<NetworkInterfaceState>& interfaces) {
  for (const NetworkInterfaceState& interface : interfaces) {
    if (!interface.up || !interface.running || interface.loopback) continue;
    for (const QString& text : interface.addresses) {
      const QHostAddress ip(text);
      // Text that does not parse gives a null address and is passed over. A link-local address
      // such as fe80::1 is enough to count as connected.
      if (!ip.isNull() && ip != QHostAddress(QHostAddress::AnyIPv4) && ip != QHostAddress(QHostAddress::AnyIPv6) &&
          !ip.isLoopback())
        return true;
    }
  }
  return false;
}

bool CanConnectTo(const QString& host) {
  if (CanConnectToOverride) return CanConnectToOverride(host);
  QList<NetworkInterfaceState> interfaces;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const auto flags = interface.flags();
    NetworkInterfaceState state{flags.testFlag(QNetworkInterface::IsUp),
                                flags.testFlag(QNetworkInterface::IsRunning),
                                flags.testFlag(QNetworkInterface::IsLoopBack),
                                {}};
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) state.addresses << entry.ip().toString();
    interfaces << state;
  }
  return CanConnectWith(interfaces);
}

QString FileSizeToString(double bytes) {
  if (!(bytes >= 0)) return QStringLiteral("(N/A)");  // negative, or not a number at all
  // Bytes end at 1024 while every later unit is 1000 of the one before.
  if (bytes < 1024) return QString::number(bytes, 'g', 16) + QStringLiteral(" bytes");
  // Kilobytes are rounded up, so 1024 bytes read "2 KB"; the larger units are rounded to one
  // decimal, so 2,340,000 bytes read "2.3 MB".
  if (bytes <= 1e6) return QString::number(std::ceil(bytes / 1000), 'f', 0) + QStringLiteral(" KB");
  if (bytes <= 1e9) return QString::number(bytes / 1e6, 'f', 1) + QStringLiteral(" MB");
  return QString::number(bytes / 1e9, 'f', 1) + QStringLiteral(" GB");
}

QString MD5HEX(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool IsUppercase(const QString& text) {
  return AllAsciiLettersIn(text, [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

bool IsLowercase(const QString& text) {
  return AllAsciiLettersIn(text, [](QChar c) { return c >= u'a' && c <= u'z'; });
}

// Blank text needs its own test because the two case tests are false without a letter. "ABC 12"
// gives true, "Abc" and "123" give false.
bool NeedsTitlecase(const QString& text) { return text.trimmed().isEmpty() || IsUppercase(text) || IsLowercase(text); }

QStringList GetSortArray(const QStringList& names) {
  QStringList keys;
  keys.reserve(names.size());
  for (const QString& name : names) {
    QString key = name.trimmed();
    // Trimming came first, so a name that is only "the" has no blank after it and stays whole.
    if (Text::BeginsWith(key, u"the ")) key = key.mid(4).trimmed();
    // One character only, and the article is not looked for again: "'The Band'" keys as "The Band'".
    if (!key.isEmpty() && IsSortPunctuation(key.front())) key = key.mid(1).trimmed();
    // The digit test comes last so that it sees what the earlier steps uncovered: "(500) Days"
    // becomes "500) Days" and then gets the prefix.
    if (!key.isEmpty() && IsAsciiDigit(key.front())) key.prepend(QChar(0x00FF));
    // A key is added even when it is empty, which keeps keys and names matched by index.
    keys.append(key);
  }
  return keys;
}

QJsonValue JSON_parse(const QString& text) {
  QByteArray bytes = text.toUtf8();
  // One byte replaces one byte, so the error offset below still fits the original text; it counts
  // UTF-8 bytes, not characters.
  bytes.replace('\n', ' ');
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError)
    throw JSONException(
        QStringLiteral("JSON error at offset %1: %2").arg(error.offset).arg(error.errorString()).toStdString());
  if (document.isArray()) return document.array();
  if (document.isObject()) return document.object();
  throw JSONException("JSON text holds neither an object nor an array");
}

}  // namespace GlobalModule
