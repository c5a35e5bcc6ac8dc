#include "remote/http/HTTPAccessPolicy.h"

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

bool HostAllowed(const QByteArray& host, const QStringList& registeredNames) {
  QString name = QString::fromLatin1(host.trimmed());
  if (name.isEmpty()) return true;
  if (name.startsWith(u'[')) {
    const qsizetype close = name.indexOf(u']');
    if (close < 0) return false;
    const QString rest = name.mid(close + 1);
    if (!rest.isEmpty() && !rest.startsWith(u':')) return false;
    return QHostAddress(name.mid(1, close - 1)).protocol() == QAbstractSocket::IPv6Protocol;
  }
  const qsizetype colon = name.lastIndexOf(u':');
  if (colon >= 0) name.truncate(colon);
  if (name.endsWith(u'.')) name.chop(1);
  if (name.isEmpty()) return false;
  const QHostAddress literal(name);
  if (literal.protocol() == QAbstractSocket::IPv4Protocol) return true;
  if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  return registeredNames.contains(name, Qt::CaseInsensitive);
}

}  // namespace HTTPAccessPolicy
