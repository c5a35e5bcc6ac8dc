#pragma once
#include <QByteArray>

// Whether a key request comes from the remote's own page. The remote is reachable from the local
// network without a password, so any web page the user visits could otherwise press its keys by
// pointing a request at it. A browser says where a request comes from: "Sec-Fetch-Site", and
// "Origin" or "Referer" naming the page's host and port. A request that says nothing (a simple
// client, an old phone browser) is taken as it comes.
namespace RemoteRequestOrigin {

struct Headers {
  QByteArray host;           // "Host"
  QByteArray secFetchSite;   // "Sec-Fetch-Site"
  QByteArray origin;         // "Origin"
  QByteArray referer;        // "Referer"
};

// True unless Sec-Fetch-Site is present and neither "same-origin" nor "none", or Origin or Referer
// names another host and port than Host.
bool SameOrigin(const Headers& headers);

}  // namespace RemoteRequestOrigin
