/*
 * Holds two independent checks for the HTTP server: PeerAllowed judges the address a client
 * connects from, and JudgeHost the name it used in the Host header. Both work on values passed in;
 * LocalInterfaces reads the machine's current addresses in the form PeerAllowed takes.
 */
#include "remote/http/HTTPAccessPolicy.h"

#include <algorithm>

#include <QNetworkInterface>

namespace HTTPAccessPolicy {

namespace {

QHostAddress Unwrapped(const QHostAddress& address) {
  if (address.protocol() != QAbstractSocket::IPv6Protocol) return address;
  bool mapped = false;
  const quint32 v4 = address.toIPv4Address(&mapped);
  return mapped ? QHostAddress(v4) : address;
}

}  // namespace

bool PeerAllowed(const QHostAddress& peer, const QList<QNetworkAddressEntry>& interfaces) {
  const QHostAddress address = Unwrapped(peer);
  if (address.isNull()) return false;
  if (address.isLoopback() || address.isLinkLocal()) return true;
  for (const QNetworkAddressEntry& entry : interfaces) {
    const QHostAddress own = Unwrapped(entry.ip());
    const int prefix = entry.prefixLength();
    // An unknown prefix length is reported as -1, and an IPv4 address cannot be matched against an
    // IPv6 subnet.
    if (prefix < 0 || own.protocol() != address.protocol()) continue;
    if (address.isInSubnet(own, prefix)) return true;
  }
  return false;
}

QList<QNetworkAddressEntry> LocalInterfaces() {
  QList<QNetworkAddressEntry> entries;
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    if (!(iface.flags() & QNetworkInterface::IsUp)) continue;
    entries += iface.addressEntries();
  }
  return entries;
}

namespace {

// A port as the header may carry it: 1 to 5 decimal digits, at most 65535.
bool IsPort(const QByteArray& text) {
  // The length limit keeps the number well within int; "99999" gets past it and fails the range
  // test below.
  if (text.isEmpty() || text.size() > 5) return false;
  if (!std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return text.toInt() <= 65535;
}

// Letters, digits, '-', '.' and '_': what a host name or an IPv4 literal is written with.
bool IsHostName(const QByteArray& text) {
  return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
  });
}

HostVerdict JudgeBracketed(const QByteArray& host) {
  const qsizetype close = host.indexOf(']');
  if (close < 0) return HostVerdict::kMalformed;
  const QByteArray rest = host.mid(close + 1);
  // After the bracket comes nothing or a port: "[::1]" and "[::1]:80" pass, "[::1]80" does not.
  if (!rest.isEmpty() && !(rest.startsWith(':') && IsPort(rest.mid(1)))) return HostVerdict::kMalformed;
  const QHostAddress literal(QString::fromLatin1(host.mid(1, close - 1)));
  return literal.protocol() == QAbstractSocket::IPv6Protocol ? HostVerdict::kAllowed : HostVerdict::kMalformed;
}

}  // namespace

HostVerdict JudgeHost(const QByteArray& header, const QStringList& registeredNames) {
  const QByteArray host = header.trimmed();
  if (host.isEmpty()) return HostVerdict::kMalformed;
  if (host.startsWith('[')) return JudgeBracketed(host);
  const qsizetype colon = host.indexOf(':');
  // Splitting at the first colon makes an unbracketed "::1" malformed, since ":1" is no port; so
  // is "tv:", whose port is empty.
  if (colon >= 0 && !IsPort(host.mid(colon + 1))) return HostVerdict::kMalformed;
  QByteArray name = colon < 0 ? host : host.left(colon);
  // One trailing dot marks a fully qualified name, so "tv.local." is compared as "tv.local".
  if (name.endsWith('.')) name.chop(1);
  if (!IsHostName(name)) return HostVerdict::kMalformed;
  const QString text = QString::fromLatin1(name);
  if (QHostAddress(text).protocol() == QAbstractSocket::IPv4Protocol) return HostVerdict::kAllowed;
  if (text.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return HostVerdict::kAllowed;
  // A well-formed name that is not registered is foreign rather than malformed, so the caller can
  // tell the two apart.
  return registeredNames.contains(text, Qt::CaseInsensitive) ? HostVerdict::kAllowed : HostVerdict::kForeign;
}

}  // namespace HTTPAccessPolicy
