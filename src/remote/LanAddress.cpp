/*
 * Chooses one address from this computer's network interfaces. OfThisMachine gathers the addresses
 * of the interfaces that qualify, and Pick ranks them without touching the system, so it can be
 * run on any list.
 */
#include "remote/LanAddress.h"

#include <QNetworkInterface>
#include <functional>

namespace LanAddress {

namespace {

bool IsIPv4(const QHostAddress& a) { return a.protocol() == QAbstractSocket::IPv4Protocol; }

bool IsPrivateIPv4(const QHostAddress& a) {
  return IsIPv4(a) && (a.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8) ||
                       a.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12) ||
                       a.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16));
}

// The private IPv4 test needs none of these checks, as its three ranges hold no loopback,
// link-local or multicast address.
bool Usable(const QHostAddress& a) { return !a.isNull() && !a.isLoopback() && !a.isLinkLocal() && !a.isMulticast(); }

}  // namespace

QHostAddress Pick(const QList<QHostAddress>& addresses) {
  const std::function<bool(const QHostAddress&)> preferences[] = {
      IsPrivateIPv4,
      [](const QHostAddress& a) { return IsIPv4(a) && Usable(a); },
      [](const QHostAddress& a) { return a.protocol() == QAbstractSocket::IPv6Protocol && Usable(a); },
  };
  // Kinds are the outer loop, so a better kind wins wherever it stands: a private IPv4 address at
  // the end of the list beats a public one at its start.
  for (const auto& wanted : preferences) {
    for (const QHostAddress& a : addresses) {
      if (wanted(a)) return a;
    }
  }
  return {};
}

QHostAddress OfThisMachine() {
  QList<QHostAddress> addresses;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const QNetworkInterface::InterfaceFlags flags = interface.flags();
    // Both flags are needed: an interface can be enabled and still not be running, for example
    // without a cable.
    if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)) continue;
    if (flags & (QNetworkInterface::IsLoopBack | QNetworkInterface::IsPointToPoint)) continue;
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) addresses << entry.ip();
  }
  return Pick(addresses);
}

}  // namespace LanAddress
