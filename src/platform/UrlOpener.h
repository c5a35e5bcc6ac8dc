#pragma once
#include <QUrl>
#include <functional>

// Opening an address with the desktop's handler (the web browser for a web page): the one way the
// program opens one, whichever layer asks. The desktop's opener may start and then find no handler
// for the address (no browser installed or configured): the user is told then ("No web browser
// could be started to open ..."). Its answer is awaited without holding up the window.
namespace UrlOpener {

// Opens the address; false when no handler could be started at all.
bool Open(const QUrl& url);

// The message that tells the user no browser took the address.
QString NoBrowserMessage(const QUrl& url);

// Tests record the addresses instead of opening them; an empty opener restores the desktop's.
// Answers the opener it replaces.
using Opener = std::function<bool(const QUrl& url)>;
Opener SetOpenerForTest(Opener opener);

}  // namespace UrlOpener
