#pragma once
#include <QUrl>
#include <functional>

// Opening an address with the desktop's handler (the web browser for a web page): the one way the
// program opens one, whichever layer asks.
namespace UrlOpener {

// Opens the address; false when no handler could be started.
bool Open(const QUrl& url);

// Tests record the addresses instead of opening them; an empty opener restores the desktop's.
// Answers the opener it replaces.
using Opener = std::function<bool(const QUrl& url)>;
Opener SetOpenerForTest(Opener opener);

}  // namespace UrlOpener
