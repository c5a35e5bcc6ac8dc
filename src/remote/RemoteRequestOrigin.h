#pragma once
#include <QByteArray>

// Whether a key request comes from the remote's own page. The remote is reachable from the local
// network without a password, so any web page the user visits, or any server that can send this
// program's own web client to an address, could otherwise press its keys by pointing a request at
// it. A browser says where a request comes from: "Sec-Fetch-Site", and "Origin" or "Referer"
// naming the page's host and port. A key is taken only when one of them shows the remote's own
// page and none names another: a request that says nothing is not known to come from the page.
namespace RemoteRequestOrigin {

struct Headers {
  QByteArray host;          // "Host"
  QByteArray secFetchSite;  // "Sec-Fetch-Site"
  QByteArray origin;        // "Origin"
  QByteArray referer;       // "Referer"
};

// True when Sec-Fetch-Site is "same-origin" or Origin or Referer names the host and port of Host,
// and no header says otherwise: Sec-Fetch-Site other than "same-origin" or "none", or Origin or
// Referer naming another host and port.
bool SameOrigin(const Headers& headers);

}  // namespace RemoteRequestOrigin
