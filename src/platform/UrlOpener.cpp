#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace UrlOpener {

namespace {

Opener& TestOpener() {
  static Opener opener;
  return opener;
}

}  // namespace

bool Open(const QUrl& url) {
  if (const Opener& opener = TestOpener()) return opener(url);
  return QDesktopServices::openUrl(url);
}

Opener SetOpenerForTest(Opener opener) {
  Opener previous = std::move(TestOpener());
  TestOpener() = std::move(opener);
  return previous;
}

}  // namespace UrlOpener
