#pragma once
#include <QByteArray>
#include <QTemporaryDir>

#include "browser/BrowserCoverPictures.h"
#include "browser/BrowserIconCache.h"

// An art cache folder of the test's own and the browser's row pictures forgotten, for as long as it
// lives: the covers a test shows are those it exported and read, not files or pictures an earlier
// test of the same program left on the disk or in memory. Made before the test's window, gone after.
class FreshCoverState {
 public:
  FreshCoverState() : saved_(qgetenv("XDG_CACHE_HOME")) {
    qputenv("XDG_CACHE_HOME", folder_.path().toUtf8());
    Forget();
  }
  ~FreshCoverState() {
    Forget();
    qputenv("XDG_CACHE_HOME", saved_);
  }
  FreshCoverState(const FreshCoverState&) = delete;
  FreshCoverState& operator=(const FreshCoverState&) = delete;

 private:
  static void Forget() {
    BrowserIconCache::ResetForTest();
    BrowserCoverPictures::ResetForTest();
  }
  QByteArray saved_;
  QTemporaryDir folder_;
};
