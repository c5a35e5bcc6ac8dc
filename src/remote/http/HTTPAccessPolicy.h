#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QStringList>

// Who the server answers. The remote drives the player, so it serves the local network only: peers
// on this machine, on link-local addresses or on a subnet of one of this machine's interfaces. And
// a page on some web site must not reach it through a name that the site's DNS points at a local
// address, so a request must name the server by address, as "localhost" or by a name the owner
// registered.
namespace HTTPAccessPolicy {

// Whether `peer` may connect, given this machine's interface addresses (IPv4-mapped IPv6 addresses
// count as the IPv4 address they carry).
bool PeerAllowed(const QHostAddress& peer, const QList<QNetworkAddressEntry>& interfaces);

// This machine's interface addresses, as PeerAllowed takes them.
QList<QNetworkAddressEntry> LocalInterfaces();

// Whether a request's "Host" header names the server acceptably: an IP literal, "localhost" or one
// of `registeredNames` (letter case and a port ignored). A request without the header passes.
bool HostAllowed(const QByteArray& host, const QStringList& registeredNames);

}  // namespace HTTPAccessPolicy
