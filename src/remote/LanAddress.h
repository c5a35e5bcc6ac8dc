#pragma once
#include <QHostAddress>
#include <QList>

// This computer's address on its local network, for a phone to open the web remote by where no
// local-network name is published.
namespace LanAddress {

// The address a phone on the same network most likely reaches, from the addresses of the
// interfaces that are up (loopback and point-to-point links left out), in their order: the first
// private IPv4 address (10/8, 172.16/12, 192.168/16), else the first other IPv4 address that is
// not link-local, else the first IPv6 address that is not link-local; null when there is none.
QHostAddress Pick(const QList<QHostAddress>& addresses);

// Pick over this computer's interfaces as they are now.
QHostAddress OfThisMachine();

}  // namespace LanAddress
