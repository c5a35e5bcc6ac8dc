// The listing store: when a stored level is shown and when it is fetched, the request, and the
// cache file with its versions, older form, damaged forms and failed writes.
#include <QFileInfo>
#include <QNetworkRequest>

#include "controls/LargeList.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "radio/HTTPRadioSocket.h"
#include "radio/RadioDirectory.h"
#include "radio/RadioTestSupport.h"

namespace {

using RadioStoreTest = RadioTest;

// The limit is inclusive: a level stored at T is shown up to T + 604'800 (7 x 24 x 3600) and
// hidden one second later. The negative offsets put the clock before the stored date, as when it
// was set back, and the same limit holds there.
TEST_F(RadioStoreTest, AStoredLevelIsShownForSevenDaysEitherWay) {
  Store(QStringLiteral("102"), QStringLiteral("level_102.xml"));
  const qint64 stored = now;
  online = false;  // a level that is not fresh shows the unreachable message instead
  const struct {
    qint64 offset;
    bool shown;
  } cases[] = {{604'800, true}, {604'801, false}, {-604'800, true}, {-604'801, false}, {0, true}};
  for (const auto& c : cases) {
    now = stored + c.offset;
    // A new list for each case keeps rows or a message of the case before out of the result.
    LargeList list;
    RadioManager::GetListing(QStringLiteral("102"), &list);
    EXPECT_EQ(list.ListCount() > 0, c.shown) << c.offset;
    EXPECT_EQ(list.EmptyMessage(), c.shown ? QString() : QStringLiteral("Couldn't Locate Tuning Service.")) << c.offset;
  }
}

TEST_F(RadioStoreTest, TheOwnListsShowWithoutTheNetwork) {
  online = false;
  // Both lists are built on this machine, so being offline must neither bring up the unreachable
  // message nor start a request.
  for (const char* id : {"favs", "recent"}) {
    LargeList list;
    RadioManager::GetListing(QString::fromLatin1(id), &list);
    EXPECT_NE(list.EmptyMessage(), QStringLiteral("Couldn't Locate Tuning Service.")) << id;
    EXPECT_FALSE(RadioManager::Socket()->Busy());
  }
  LargeList list;
  // The fixture empties the station lists and points the bundle at a folder without favourites, so
  // this level has nothing to show but its own message.
  RadioManager::GetListing(QStringLiteral("favs"), &list);
  EXPECT_EQ(list.EmptyMessage(), QStringLiteral("No Station Favorites"));
}

TEST_F(RadioStoreTest, TheRequestNamesTheLevelAndAsksForDescriptionsOnlyBelowTheRoot) {
  const QString base = QStringLiteral("http://dir.example.net:8080");
  // An empty level asks for the root: tuning_id then comes from the second argument, and no
  // show_field is added.
  const QNetworkRequest root =
      RadioDirectory::Request(QString(), QStringLiteral("1"), QStringLiteral("ABC123"), base, "12.1");
  EXPECT_EQ(root.url().toString(), QStringLiteral("http://dir.example.net:8080/xml/index.xml?sid=ABC123&tuning_id=1"));
  EXPECT_EQ(root.rawHeader("User-Agent"), QByteArray("iTunes/12.1 (Macintosh; N; Intel)"));
  // Qt stops unpacking replies by itself once this header is set by hand, so whoever reads the
  // reply has to decompress it.
  EXPECT_EQ(root.rawHeader("Accept-Encoding"), QByteArray("gzip, deflate"));
  // Level and base are the same here, yet the four fields appear. What leaves them out is an empty
  // first argument, not a level that equals the base. An empty session id still gives a bare
  // "sid=".
  const QNetworkRequest level =
      RadioDirectory::Request(QStringLiteral("-12"), QStringLiteral("-12"), QString(), base, "8");
  EXPECT_EQ(level.url().toString(QUrl::FullyEncoded),
            QStringLiteral("http://dir.example.net:8080/xml/index.xml?sid=&tuning_id=-12&show_field%5B%5D=description"
                           "&show_field%5B%5D=long_description&show_field%5B%5D=num_users&show_field%5B%5D=max_users"));
  // The base id follows this flag alone here: -12 when it is false, 1 when it is true.
  GlobalModule::bRunningiTunes9 = false;
  EXPECT_EQ(RadioManager::GetBaseID(), QStringLiteral("-12"));
  GlobalModule::bRunningiTunes9 = true;
  EXPECT_EQ(RadioManager::GetBaseID(), QStringLiteral("1"));
}

TEST_F(RadioStoreTest, StoringAgainKeepsTheIndexAndCountAndRenewsTheDate) {
  Store(QStringLiteral("102"), QStringLiteral("level_102.xml"));
  Store(QStringLiteral("103"), QStringLiteral("level_103.xml"));
  // The store's lists run in parallel, so index 0 is level 102 in each of them. The count is set
  // by hand to show that new data does not clear it.
  RadioManager::sListingCount[0] = QStringLiteral("5 stations");
  now += 100;
  RadioManager::SetListing(QStringLiteral("102"), "<new/>");
  // Level 102 keeps its place before 103. Were it removed and appended, indexes taken earlier
  // would point at another level.
  EXPECT_EQ(RadioManager::sListingID, QStringList({"102", "103"}));
  EXPECT_EQ(RadioManager::sListingData[0], QByteArray("<new/>"));
  EXPECT_EQ(RadioManager::sListingCount[0], QStringLiteral("5 stations"));
  EXPECT_EQ(RadioManager::sListingDate[0], QString::number(now));
}

TEST_F(RadioStoreTest, TheCacheFileRoundTripsAndAnotherVersionLoadsNothing) {
  Store(QStringLiteral("102"), QStringLiteral("level_102.xml"));
  Store(QStringLiteral("1"), QStringLiteral("level_1.xml"));
  RadioManager::sListingCount[1] = QStringLiteral("9 categories");
  // The count above went straight into the list, which cannot mark the store, so the test sets the
  // flag itself.
  RadioManager::bChangeMade = true;
  RadioManager::SaveCache();
  EXPECT_FALSE(RadioManager::bChangeMade);
  const QStringList dates = RadioManager::sListingDate;

  // The lists are still filled when the file is read, so two ids instead of four show that loading
  // does not append.
  RadioManager::LoadCache();
  EXPECT_EQ(RadioManager::sListingID, QStringList({"102", "1"}));
  EXPECT_EQ(RadioManager::sListingData[0], Fixture(QStringLiteral("level_102.xml")));
  // Level 102 never got a count. It comes back as an empty entry, which keeps the lists equally
  // long.
  EXPECT_EQ(RadioManager::sListingCount, QStringList({"", "9 categories"}));
  EXPECT_EQ(RadioManager::sListingDate, dates);

  // The file carries "1.0 test". With another version current, loading must also drop the entries
  // already in memory.
  RadioManager::LongVersion = [] { return QStringLiteral("2.0 test"); };
  RadioManager::LoadCache();
  EXPECT_TRUE(RadioManager::sListingID.isEmpty());
  Store(QStringLiteral("103"), QStringLiteral("level_103.xml"));  // the next write replaces the file
  RadioManager::LoadCache();
  EXPECT_EQ(RadioManager::sListingID, QStringList({"103"}));
}

TEST_F(RadioStoreTest, TheOlderPlainFileIsReadAndTheNextWriteIsCompressed) {
  // The older form is built by hand: an outer record with the version and one nested "item" record
  // for each level. The version has to match the fixture's, or the file would load as empty.
  KeyList content = KeyList::BinaryWriter();
  content.AddItem("version", QStringLiteral("1.0 test"));
  KeyList item = KeyList::BinaryWriter();
  item.AddItem("id", "102");
  item.AddItem("data", Fixture(QStringLiteral("level_102.xml")));
  item.AddItem("count", "5 stations");
  item.AddItem("date", QByteArray::number(now));
  content.AddItem("item", item.GetData());
  QFile plain(RadioManager::GetRadioCache());
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write(content.GetData());
  plain.close();

  LargeList list;
  online = false;
  // Nothing calls LoadCache first, so GetListing has to read the file itself. Being offline, the
  // four rows can come from nowhere else.
  RadioManager::GetListing(QStringLiteral("102"), &list);
  EXPECT_EQ(list.ListCount(), 4);
  // Reading the older file does not convert it; only the next write makes the compressed one.
  EXPECT_FALSE(QFile::exists(RadioManager::GetRadioCacheGZIP()));
  Store(QStringLiteral("103"), QStringLiteral("level_103.xml"));
  ASSERT_TRUE(QFile::exists(RadioManager::GetRadioCacheGZIP()));
  // Level 103 was never in the plain file, so finding it shows that the compressed file is the one
  // read when both could be there.
  RadioManager::LoadCache();
  EXPECT_EQ(RadioManager::sListingID, QStringList({"102", "103"}));
  RadioManager::ClearCache(true);
  EXPECT_FALSE(QFile::exists(RadioManager::GetRadioCache()));
  EXPECT_FALSE(QFile::exists(RadioManager::GetRadioCacheGZIP()));
}

TEST_F(RadioStoreTest, ADamagedCacheFileReadsAsAnEmptyStore) {
  Store(QStringLiteral("102"), QStringLiteral("level_102.xml"));
  QFile file(RadioManager::GetRadioCacheGZIP());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  // The last form decompresses properly, so the record reader has to refuse it: the length says
  // 0x7fffffff bytes and only the 8 of "1.0 test" follow. The literal is split there because
  // "\xff1" would read as one longer escape.
  const QList<QByteArray> damaged = {
      bytes.left(bytes.size() / 2),                            // cut short
      QByteArray::fromHex("ffffffffffffff7f") + bytes.mid(8),  // a lying length header
      QByteArray("not a cache at all"),
      // A record whose length runs past the end of the content.
      zlib::zlibCompressWithHeader(QByteArray("\x04\x07version\x7f\xff\xff\xff"
                                              "1.0 test",
                                              21)),
  };
  for (const QByteArray& form : damaged) {
    // Emptying the file first matters, since a shorter form would otherwise keep the tail of a
    // longer one.
    file.resize(0);
    file.seek(0);
    file.write(form);
    // The file stays open through the loop, so the bytes must be flushed before LoadCache opens it
    // separately.
    file.flush();
    RadioManager::LoadCache();
    EXPECT_TRUE(RadioManager::sListingID.isEmpty());
    EXPECT_EQ(RadioManager::sListingData.size(), 0);
  }
}

TEST_F(RadioStoreTest, AFailedWriteKeepsTheStoreMarkedChanged) {
  const QString cache = RadioManager::GetRadioCacheGZIP();
  ASSERT_TRUE(QDir().mkpath(cache));  // a folder where the file should go: the write fails
  Store(QStringLiteral("102"), QStringLiteral("level_102.xml"));
  // The level is in memory but not on disk. The flag has to stay set so that a later save still
  // knows there is something to write.
  EXPECT_TRUE(RadioManager::bChangeMade);
  ASSERT_TRUE(QDir(cache).removeRecursively());
  // No new change was made in between: the same pending data is written once the folder is out of
  // the way.
  RadioManager::SaveCache();
  EXPECT_FALSE(RadioManager::bChangeMade);
  EXPECT_TRUE(QFileInfo(cache).isFile());
}

TEST_F(RadioStoreTest, RenderingStoresTheCountTextAndMarksTheStoreOnlyWhenItChanged) {
  Store(QStringLiteral("1"), QStringLiteral("level_1.xml"));
  // Saving first clears the flag, so a set flag further down can only come from rendering.
  RadioManager::SaveCache();
  ASSERT_FALSE(RadioManager::bChangeMade);
  LargeList list;
  RadioManager::RenderListing(QStringLiteral("1"), &list, true);
  EXPECT_EQ(RadioManager::sListingCount[0], QStringLiteral("9 categories"));
  EXPECT_TRUE(RadioManager::bChangeMade);
  EXPECT_TRUE(list.AnimIsFade);
  EXPECT_EQ(list.rows.Tag[0], QStringLiteral("radio_favs"));
  EXPECT_TRUE(list.rows.Directory[0]);
  RadioManager::SaveCache();
  // The second rendering works out the same "9 categories", so there is nothing new to save and
  // the flag stays clear.
  RadioManager::RenderListing(QStringLiteral("1"), &list, false);
  EXPECT_FALSE(RadioManager::bChangeMade);

  // An unknown level gives one error row instead of an empty list. The list is reused, so the rows
  // of level 1 must be gone as well.
  RadioManager::RenderListing(QStringLiteral("nowhere"), &list, false);
  ASSERT_EQ(list.ListCount(), 1);
  EXPECT_EQ(list.rows.Title[0], QStringLiteral("Content Error 4"));
}

}  // namespace
