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

// What a request's "Host" header says of it.
enum class HostVerdict {
  kAllowed,    // names the server acceptably
  kMalformed,  // not one host with an optional port (empty, a user part, a path, two values ...)
  kForeign,    // a well-formed name the server does not go by
};

// Judges a "Host" header that a request sent (the values of repeated lines joined by ","): it must
// be exactly one host, an IP literal, "localhost" or one of `registeredNames` (letter case and a
// trailing dot ignored), with at most a decimal port. Anything more, or less, is malformed: a value
// that merely contains an acceptable name ("127.0.0.1:24523@evil.example") must not pass for it.
HostVerdict JudgeHost(const QByteArray& host, const QStringList& registeredNames);

}  // namespace HTTPAccessPolicy
