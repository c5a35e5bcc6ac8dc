// The browser's row pictures and the kinds of its rows.
#include <gtest/gtest.h>

#include <QSet>

#include "browser/Browser.h"
#include "browser/BrowserIconCache.h"

#include "BrowserFixture.h"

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

TEST(BrowserIconCache, EntriesKeepTheirPlaceAndOnlyUnusedOnesGo) {
  BrowserIconCache::ResetForTest();
  EXPECT_EQ(BrowserIconCache::GetNewKey(), "1");
  EXPECT_EQ(BrowserIconCache::GetNewKey(), "2");
  const PicturePtr picture = Picture::Create(1, 1);
  BrowserIconCache::AddIcon("1<home>", nullptr);
  BrowserIconCache::AddIcon("2<home><albums>", picture);
  BrowserIconCache::AddIcon("3<home><artists>", picture);
  BrowserIconCache::AddIcon("4<artists>x", picture);  // the path key inside, not at the end
  BrowserIconCache::AddIcon("1<home>", picture);      // replaced in place
  EXPECT_EQ(BrowserIconCache::Keys(),
            (QList<QByteArray>{"1<home>", "2<home><albums>", "3<home><artists>", "4<artists>x"}));
  EXPECT_EQ(BrowserIconCache::GetIcon("1<home>"), picture);

  BrowserIconCache::ClearUnused({"<home>", "<artists>"});
  EXPECT_EQ(BrowserIconCache::Keys(),
            (QList<QByteArray>{"1<home>", "2<home><albums>", "3<home><artists>", "4<artists>x"}));
  BrowserIconCache::ClearUnused({"<home><artists>", "<ARTISTS>"});  // bytes: case counts
  EXPECT_EQ(BrowserIconCache::Keys(), (QList<QByteArray>{"3<home><artists>"}));
  // The index follows the removals.
  EXPECT_EQ(BrowserIconCache::GetIcon("1<home>"), nullptr);
  EXPECT_EQ(BrowserIconCache::GetIcon("3<home><artists>"), picture);
  BrowserIconCache::AddIcon("5<new>", picture);
  EXPECT_EQ(BrowserIconCache::Keys().indexOf("5<new>"), 1);
  BrowserIconCache::ClearUnused({});  // no history: nothing stays
  EXPECT_TRUE(BrowserIconCache::Keys().isEmpty());
  BrowserIconCache::ClearUnused({});
  EXPECT_TRUE(BrowserIconCache::Keys().isEmpty());
}

// A day of browsing cannot grow the cache past its budget: the pictures looked at last stay, those
// untouched longest go, and a picture that many rows share (an album's cover) counts once.
TEST(BrowserIconCache, StaysWithinItsBudgetLettingTheLeastRecentlyUsedGo) {
  BrowserIconCache::ResetForTest();
  const auto cover = [] { return Picture::CreateAlpha(512, 512); };  // 1 MB of pixels
  const qint64 pictureBytes = BrowserIconCache::PictureBytes(*cover());
  ASSERT_GE(pictureBytes, 1024 * 1024);
  const PicturePtr kept = cover();
  BrowserIconCache::AddIcon("kept", kept);
  const int added = int(3 * BrowserIconCache::kBudgetBytes / pictureBytes);
  for (int i = 0; i < added; ++i) {
    BrowserIconCache::AddIcon("row" + QByteArray::number(i), cover());
    EXPECT_LE(BrowserIconCache::BytesHeld(), BrowserIconCache::kBudgetBytes) << i;
    EXPECT_EQ(BrowserIconCache::GetIcon("kept"), kept) << i;  // looked at all along
  }
  EXPECT_EQ(BrowserIconCache::GetIcon("row0"), nullptr);
  EXPECT_NE(BrowserIconCache::GetIcon("row" + QByteArray::number(added - 1)), nullptr);
  EXPECT_GT(BrowserIconCache::BytesHeld(), BrowserIconCache::kBudgetBytes / 2);  // it still caches

  BrowserIconCache::ResetForTest();
  const PicturePtr shared = cover();
  for (int i = 0; i < 1000; ++i) BrowserIconCache::AddIcon("song" + QByteArray::number(i), shared);
  EXPECT_EQ(BrowserIconCache::Keys().size(), 1000);
  EXPECT_LT(BrowserIconCache::BytesHeld(), pictureBytes + 1000 * 200);
  // Replaced and dropped, the picture's bytes go with the last key holding it.
  BrowserIconCache::AddIcon("song0", nullptr);
  BrowserIconCache::ClearUnused({"song0"});
  EXPECT_LT(BrowserIconCache::BytesHeld(), 1000);
  BrowserIconCache::ResetForTest();
}

// The pictures of levels that leave the history go when a new level opens; going back keeps them.
class BrowserIconCacheHistory : public BrowserFixture {
 protected:
  // Records a picture for a new row at the level shown, as the list does when a row loads.
  QByteArray Record() {
    const QByteArray key = BrowserIconCache::GetNewKey() + Browser::HistoryGetKey(-1);
    BrowserIconCache::AddIcon(key, Picture::Create(1, 1));
    return key;
  }
  void Open(const char* title, const char* kind, const char* target) {
    Browser::AddHistory(QString::fromUtf8(title), QString::fromUtf8(kind), QString::fromUtf8(target));
  }
};

TEST_F(BrowserIconCacheHistory, GoingBackThenANewBranchDropsTheOldBranch) {
  BrowserIconCache::ResetForTest();
  GivePlaylists(SamplePlaylistReply());
  Browser::Open();
  const QByteArray home = Record();
  Open("Albums", "alb", "");
  const QByteArray albums = Record();
  Open("An Album", "sng", "42");
  const QByteArray album = Record();
  EXPECT_EQ(BrowserIconCache::Keys(), (QList<QByteArray>{home, albums, album}));

  Browser::HistoryJumpTo(0);  // going back removes nothing
  EXPECT_EQ(BrowserIconCache::Keys(), (QList<QByteArray>{home, albums, album}));
  Open("Artists", "art", "");
  const QByteArray artists = Record();
  EXPECT_EQ(BrowserIconCache::Keys(), (QList<QByteArray>{home, artists}));

  // The same level opened again has the same path key, so its pictures stay.
  Browser::HistoryJumpTo(0);
  Open("Artists", "art", "");
  EXPECT_EQ(BrowserIconCache::Keys(), (QList<QByteArray>{home, artists}));
  EXPECT_NE(BrowserIconCache::GetIcon(artists), nullptr);
}

TEST(Browser, SongsAndStreamsAreTheRowsThatOpenNoList) {
  struct Case {
    const char* kind;
    bool directory;
  } cases[] = {{"sng", false}, {"url", false}, {"pls", true}, {"art", true}, {"", true}, {"songs", true}, {"sn", true}};
  for (const Case& c : cases) EXPECT_EQ(Browser::IsKindDirectory(QString::fromUtf8(c.kind)), c.directory) << c.kind;
}

}  // namespace
