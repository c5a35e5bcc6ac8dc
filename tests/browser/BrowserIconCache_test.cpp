// The browser's row pictures and the kinds of its rows.
#include <gtest/gtest.h>

#include <QSet>

#include "browser/Browser.h"
#include "browser/BrowserIconCache.h"

namespace {

TEST(BrowserIconCache, KeysAreNeverHandedOutTwice) {
  QSet<QByteArray> keys;
  qint64 previous = BrowserIconCache::GetNewKey().toLongLong();
  for (int i = 0; i < 1000; ++i) {
    const QByteArray key = BrowserIconCache::GetNewKey();
    EXPECT_EQ(key.toLongLong(), previous + 1);  // decimal text of a running count
    previous = key.toLongLong();
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 1000);
}

TEST(BrowserIconCache, APictureIsFoundUnderItsKeyUntilReplaced) {
  const PicturePtr first = Picture::Create(2, 2);
  const PicturePtr second = Picture::Create(3, 3);
  EXPECT_EQ(BrowserIconCache::GetIcon("absent"), nullptr);
  BrowserIconCache::AddIcon("17|lib", first);
  EXPECT_EQ(BrowserIconCache::GetIcon("17|lib"), first);
  EXPECT_EQ(BrowserIconCache::GetIcon("17|LIB"), nullptr);  // keys are bytes
  BrowserIconCache::AddIcon("17|lib", second);
  EXPECT_EQ(BrowserIconCache::GetIcon("17|lib"), second);
  BrowserIconCache::AddIcon("17|lib", nullptr);
  EXPECT_EQ(BrowserIconCache::GetIcon("17|lib"), nullptr);
}

TEST(Browser, SongsAndStreamsAreTheRowsThatOpenNoList) {
  struct Case {
    const char* kind;
    bool directory;
  } cases[] = {{"sng", false}, {"url", false}, {"pls", true}, {"art", true}, {"", true}, {"songs", true}, {"sn", true}};
  for (const Case& c : cases) EXPECT_EQ(Browser::IsKindDirectory(QString::fromUtf8(c.kind)), c.directory) << c.kind;
}

}  // namespace
