// The favourite and recent stations: loading and saving their stored text, the defaults of a first
// start, merging an import, and adding, removing and recording stations from the stored levels.
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "browser/BrowserOwnedList.h"
#include "controls/LargeList.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "radio/RadioTestSupport.h"

namespace {

// Builds the stored form of a station list: a binary key list with one "item" per station, each in
// turn a binary key list of id and data. Since the entries share one key, their sequence is the
// order of the list, and repeated ids can be written on purpose.
QByteArray StationList(const QList<std::pair<QByteArray, QByteArray>>& stations) {
  KeyList list = KeyList::BinaryWriter();
  for (const auto& [id, data] : stations) {
    KeyList item = KeyList::BinaryWriter();
    item.AddItem("id", id);
    item.AddItem("data", data);
    list.AddItem("item", item.GetData());
  }
  return list.GetData();
}

// The inside of a station record with a single 64 kbit/s stream. The address goes in as given, so
// a test can pass it escaped or plain.
QByteArray Record(const QByteArray& id, const QByteArray& name, const QByteArray& url) {
  return "<kb:esid>" + id + "</kb:esid><kb:station>" + name +
         "</kb:station><kb:station_url_record><kb:bandwidth_kbps>64" + "</kb:bandwidth_kbps><kb:url>" + url +
         "</kb:url></kb:station_url_record>";
}

const QString kStream = QStringLiteral("http://stream.radio.example.net");

class RadioStationsTest : public RadioTest {
 protected:
  // A bundle whose default favourites file holds `text`.
  void BundleDefaults(const QByteArray& text) {
    QFile file(resources.filePath(QStringLiteral("BrowserRadioFavoritesDefaults")));
    // A failed ASSERT leaves just this helper, not the test that called it; the test then goes on
    // without a defaults file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing writes the buffered text out, so a load that follows reads the whole file.
    file.close();
    Bundle::SetResourcesFolderOverride(resources.path());
  }
  // Each test gets its own fixture object, so the folder and the defaults in it are deleted when
  // the test ends.
  QTemporaryDir resources;
};

TEST_F(RadioStationsTest, AFirstStartHasTheDefaultsAndAnEmptiedListStaysEmpty) {
  BundleDefaults(StationList(
      {{"1", Record("1", "One", "http://a.example.net/1")}, {"2", Record("2", "Two", "http://a.example.net/2")}}));
  // Empty bytes mean that nothing was ever stored, which is what brings in the bundled defaults.
  RadioManager::LoadFavorites(QByteArray());
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"1", "2"}));
  EXPECT_EQ(RadioManager::iFavoriteCount, 2);
  RadioManager::RemoveFavorite(QStringLiteral("http://a.example.net/1"));
  RadioManager::RemoveFavorite(QStringLiteral("http://a.example.net/2"));
  EXPECT_EQ(RadioManager::iFavoriteCount, 0);
  const QByteArray saved = RadioManager::SaveFavorites();
  // A saved empty list must not be empty bytes: the next start would take them for a first start
  // and bring the removed defaults back.
  EXPECT_FALSE(saved.isEmpty());
  RadioManager::LoadFavorites(saved);  // the next start
  EXPECT_TRUE(RadioManager::sFavoriteID.isEmpty());
}

TEST_F(RadioStationsTest, TheDefaultsFileIsReadOncePerRun) {
  RadioManager::LoadFavorites(QByteArray());  // no file: no favourites, and not looked for again
  EXPECT_EQ(RadioManager::iFavoriteCount, 0);
  BundleDefaults(StationList({{"1", Record("1", "One", "http://a.example.net/1")}}));
  RadioManager::LoadFavorites(QByteArray());
  // The failed look for the file counts as the one read, so a file that appears later in the run
  // changes nothing.
  EXPECT_EQ(RadioManager::iFavoriteCount, 0);
}

TEST_F(RadioStationsTest, RepeatsLoadOnceAndAnImportMergesBehindTheHeldStations) {
  // The third entry repeats the first in both id and data, so it is dropped and the order of first
  // appearance stays.
  RadioManager::LoadFavorites(StationList({{"1", "first"}, {"2", "two"}, {"1", "first"}}));
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"1", "2"}));
  EXPECT_EQ(RadioManager::sFavoriteData[0], QStringLiteral("first"));
  // A load on top of held stations merges instead of replacing. Id 2 is already held and keeps
  // "two" over "imported two"; 3 and 4 go to the end in the order of the import.
  RadioManager::LoadFavorites(StationList({{"3", "three"}, {"2", "imported two"}, {"4", "four"}}));
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(RadioManager::sFavoriteData[1], QStringLiteral("two"));
  EXPECT_EQ(RadioManager::iFavoriteCount, 4);

  // The recent list has no bundled defaults, so empty bytes leave it empty.
  RadioManager::LoadRecent(QByteArray());
  EXPECT_EQ(RadioManager::iRecentCount, 0);
  QList<std::pair<QByteArray, QByteArray>> twelve;
  for (int i = 0; i < 12; ++i) twelve.append({QByteArray::number(i), "r"});
  RadioManager::LoadRecent(StationList(twelve));
  EXPECT_EQ(RadioManager::iRecentCount, 12);  // a load does not cut the list
  const QByteArray saved = RadioManager::SaveRecent();
  // The lists are static and a load merges into them, so without this reset the check below would
  // pass on the stations still held.
  RadioManager::ResetForTest();
  RadioManager::LoadRecent(saved);
  EXPECT_EQ(RadioManager::sRecentID.size(), 12);
  EXPECT_EQ(RadioManager::sRecentID.first(), QStringLiteral("0"));
}

TEST_F(RadioStationsTest, AddingAFavouriteFindsItsStationInTheStoredLevels) {
  Store(QStringLiteral("102"), QStringLiteral("level_102.xml"));
  EXPECT_TRUE(RadioManager::AddFavorite(kStream + "/delta128"));  // any of its streams
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"5001"}));
  EXPECT_TRUE(RadioManager::sFavoriteData[0].contains(QStringLiteral("Delta Night & Day")));
  EXPECT_TRUE(RadioManager::AddFavorite(kStream + "/play?id=7&fmt=mp3"));  // "&amp;" in the listing
  // The stored record holds the decoded address, so later searches compare plain text with plain
  // text.
  EXPECT_TRUE(RadioManager::sFavoriteData[1].contains(QStringLiteral("/play?id=7&fmt=mp3")));
  // Spoils the stored data so that the next call shows whether it writes the record again.
  RadioManager::sFavoriteData[0] = QStringLiteral("stale");
  // /DELTA24 matches without regard to letter case and belongs to the same station as /delta128.
  // Station 5001 therefore keeps its place at the front, and no third entry appears.
  EXPECT_TRUE(RadioManager::AddFavorite(kStream + "/DELTA24"));  // already a favourite: refreshed in place
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"5001", "5003"}));
  EXPECT_NE(RadioManager::sFavoriteData[0], QStringLiteral("stale"));
  EXPECT_EQ(RadioManager::iFavoriteCount, 2);
  EXPECT_FALSE(RadioManager::AddFavorite(kStream + "/delta"));  // only part of an address
  EXPECT_FALSE(RadioManager::AddFavorite(QStringLiteral("http://elsewhere.example.net/")));

  BrowserOwnedList list;  // the browser tells which rows open a level
  RadioManager::RenderListing(QStringLiteral("favs"), &list, false);
  ASSERT_EQ(list.ListCount(), 2);
  // The rows are sorted by title, so "Blue Lounge " comes first although it was added second.
  EXPECT_EQ(list.rows.Title[0], QStringLiteral("Blue Lounge "));
  EXPECT_EQ(list.rows.Tag[0], kStream + "/play?id=7&fmt=mp3");
  EXPECT_EQ(list.rows.ButtonAdd[0], QStringLiteral("fav_rem"));
  EXPECT_FALSE(list.rows.Directory[0]);

  // The index is that of a row in the shown list, not a position in sFavoriteID. Row 0 is station
  // 5003, which stands second among the favourites, so 5001 is the one that stays.
  RadioManager::RemoveFavorite(&list, 0);
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"5001"}));
}

TEST_F(RadioStationsTest, RemovingByAnAddressRemovesEveryFavouriteThatListsIt) {
  RadioManager::LoadFavorites(StationList({{"1", Record("1", "One", "http://a.example.net/x?a=1&amp;b=2")},
                                           {"2", Record("2", "Two", "http://b.example.net/")},
                                           {"3", Record("3", "Three", "http://a.example.net/x?a=1&b=2")}}));
  // Station 1 stores the address escaped and station 3 stores it plain. Both match, which works
  // because the comparison is made on decoded text.
  RadioManager::RemoveFavorite(QStringLiteral("http://a.example.net/x?a=1&b=2"));
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"2"}));
  EXPECT_EQ(RadioManager::iFavoriteCount, 1);
}

TEST_F(RadioStationsTest, PlayedStationsGoFirstAndTheEleventhDropsTheOldest) {
  QByteArray level;
  // Station i has the id 100 + i and the address ending in i, so the checks below can be read off
  // the loop: 11 stations, ids 100 to 110.
  for (int i = 0; i < 11; ++i) {
    level += "<kb:station_record>" +
             Record(QByteArray::number(100 + i), "S" + QByteArray::number(i),
                    "http://s.example.net/" + QByteArray::number(i)) +
             "</kb:station_record>";
  }
  RadioManager::SetListing(QStringLiteral("200"), level);
  // Each play puts its station in front, so after the loop 110 leads. The list holds ten, and the
  // eleventh play pushes out 100, the first one played.
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(RadioManager::AddRecent(QStringLiteral("http://s.example.net/%1").arg(i)));
  EXPECT_EQ(RadioManager::iRecentCount, 10);
  EXPECT_EQ(RadioManager::sRecentID.first(), QStringLiteral("110"));
  EXPECT_EQ(RadioManager::sRecentID.last(), QStringLiteral("101"));  // 100 dropped
  // A station already in the list moves to the front instead of being added again, so the count
  // stays at ten and no other station is lost.
  EXPECT_TRUE(RadioManager::AddRecent(QStringLiteral("http://s.example.net/5")));
  EXPECT_EQ(RadioManager::sRecentID.first(), QStringLiteral("105"));
  EXPECT_EQ(RadioManager::sRecentID.count(QStringLiteral("105")), 1);
  EXPECT_EQ(RadioManager::iRecentCount, 10);

  // A station known only among the recent ones can still become a favourite; playing a station
  // whose level is no longer stored records nothing.
  RadioManager::ClearCache(true);
  // With the levels gone, the record can still come from the recent list. AddRecent looks in the
  // stored levels alone, so the next line fails for the same address.
  EXPECT_TRUE(RadioManager::AddFavorite(QStringLiteral("http://s.example.net/5")));
  EXPECT_FALSE(RadioManager::AddRecent(QStringLiteral("http://s.example.net/5")));
  EXPECT_EQ(RadioManager::sRecentID.first(), QStringLiteral("105"));

  LargeList list;
  RadioManager::RenderListing(QStringLiteral("recent"), &list, false);
  EXPECT_EQ(list.ListCount(), 10);
  // S0 was dropped, so S1 is first by name; by play order S5 would lead.
  EXPECT_EQ(list.rows.Title[0], QStringLiteral("S1"));  // by name, not by play order
  EXPECT_EQ(list.rows.ButtonAdd[0], QStringLiteral("fav_add"));
}

TEST_F(RadioStationsTest, EmptyStationListsShowTheirTexts) {
  LargeList list;
  RadioManager::RenderListing(QStringLiteral("recent"), &list, false);
  EXPECT_EQ(list.EmptyMessage(), QStringLiteral("Stations played from Varnolite will be listed here"));
  EXPECT_EQ(list.EmptyMessageSub, QString());
  // This favourite is held but has no stream, so it gives no row. The message depends on the rows
  // shown, not on the number of favourites.
  RadioManager::LoadFavorites(StationList({{"1", "<kb:station>No streams</kb:station>"}}));
  RadioManager::RenderListing(QStringLiteral("favs"), &list, false);
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.EmptyMessage(), QStringLiteral("No Station Favorites"));
  EXPECT_EQ(list.EmptyMessageSub, QString::fromUtf16(u"Click the \u2665 next to a station to see it here"));
}

TEST_F(RadioStationsTest, CountTextsFollowTheStoredLevels) {
  Store(QStringLiteral("1"), QStringLiteral("level_1.xml"));
  Store(QStringLiteral("102"), QStringLiteral("level_102.xml"));
  // Saving clears the mark that something changed, so bChangeMade afterwards tells what
  // UpdateCounts alone has done.
  RadioManager::SaveCache();
  RadioManager::UpdateCounts(QStringLiteral("102"));
  // Naming a level recounts that one; the entry for level 1 stays empty.
  EXPECT_EQ(RadioManager::sListingCount, QStringList({"", "5 stations"}));
  EXPECT_TRUE(RadioManager::bChangeMade);
  RadioManager::SaveCache();
  RadioManager::UpdateCounts(QString());
  // An empty id recounts every stored level. The text for level 1 leaves out the root's two own
  // rows, which BuildLevel adds to its count, so the two numbers need not agree.
  EXPECT_EQ(RadioManager::sListingCount, QStringList({"8 categories", "5 stations"}));
  RadioManager::SaveCache();
  RadioManager::UpdateCounts(QString());
  // A recount that finds the same texts marks no change, so there is nothing new to save. An
  // unknown id is ignored in the same way.
  EXPECT_FALSE(RadioManager::bChangeMade);
  RadioManager::UpdateCounts(QStringLiteral("unknown"));
  EXPECT_FALSE(RadioManager::bChangeMade);
}

}  // namespace

namespace {

// The settings carry both station lists through a restart, as the radio registered them at start.
TEST_F(RadioStationsTest, BothListsSurviveASettingsSaveAndLoad) {
  TestEnvironment::ResetSettingsToDefaults();
  Preferences::Load();  // a first start: no settings file, and no bundled favourites here
  EXPECT_EQ(RadioManager::iFavoriteCount, 0);
  Store(QStringLiteral("102"), QStringLiteral("level_102.xml"));
  ASSERT_TRUE(RadioManager::AddFavorite(kStream + "/delta64"));
  ASSERT_TRUE(RadioManager::AddRecent(kStream + "/harbour96"));
  ASSERT_TRUE(Preferences::Save());
  // Empties the lists in memory, so what the checks find next can have come from the settings file
  // alone.
  RadioManager::ResetForTest();
  Preferences::Load();
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"5001"}));
  EXPECT_EQ(RadioManager::sRecentID, QStringList({"5002"}));
  EXPECT_EQ(RadioManager::iRecentCount, 1);
}

}  // namespace

namespace {

// A settings file whose station lists are the ones given.
void WriteStationSettings(const QByteArray& favorites, const QByteArray& recent) {
  KeyList settings = KeyList::BinaryWriter();
  settings.AddItem("RadioFavorites", favorites);
  settings.AddItem("RadioRecent", recent);
  QFile file(Preferences::GetPrefFile(true));
  // Truncating matters because the cases below write the same file in turn, and a shorter one must
  // not keep the tail of a longer one. The file is closed as the function returns, which writes it
  // out before the settings are loaded.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(settings.GetData());
}

// No save writes one station id twice: a list holding it (damaged, or edited by hand) still holds
// stations the user kept. Every one of them stays through a start and a quit, and the next start,
// the later ones under ids of their own; only an entry repeated as it stands is one station twice.
TEST_F(RadioStationsTest, StationsSharingAnIdAreEachKeptThroughAStartAndAQuit) {
  // The id inside each record matters as well as the id it is stored under, since a repeated entry
  // may take the one its record names.
  const QByteArray one = Record("5001", "One", "http://a.example.net/1");
  const QByteArray two = Record("5001", "Two", "http://a.example.net/2");
  const QByteArray three = Record("5001", "Three", "http://a.example.net/3");
  const QByteArray ownId = Record("5002", "Own id", "http://a.example.net/4");
  // A later entry whose id is taken, letter case ignored, first tries the id in its own record:
  // "AB" becomes 5001, and the entry holding ownId becomes 5002. If that is taken too, the stored
  // id gets the first free number from #2 on. So the second 5002, whose record names the taken
  // 5001, becomes 5002#2 and not 5001#2.
  const struct {
    const char* name;
    QList<std::pair<QByteArray, QByteArray>> stored;
    QStringList ids;
    QList<QByteArray> records;
  } cases[] = {
      {"two stations, one id", {{"5001", one}, {"5001", two}}, {"5001", "5001#2"}, {one, two}},
      {"three stations, one id",
       {{"5001", one}, {"5001", two}, {"5001", three}},
       {"5001", "5001#2", "5001#3"},
       {one, two, three}},
      {"the id in other letters", {{"ab", one}, {"AB", two}}, {"ab", "5001"}, {one, two}},
      {"the later's record names a free id", {{"5001", one}, {"5001", ownId}}, {"5001", "5002"}, {one, ownId}},
      {"the record's id taken as well",
       {{"5001", one}, {"5002", ownId}, {"5002", two}},
       {"5001", "5002", "5002#2"},
       {one, ownId, two}},
      {"an entry repeated as it stands", {{"5001", one}, {"5001", one}}, {"5001"}, {one}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList records;
    for (const QByteArray& record : c.records) records << QString::fromUtf8(record);
    // Without this reset the stations of the previous case would still be held, and the load would
    // merge into them.
    RadioManager::ResetForTest();
    TestEnvironment::ResetSettingsToDefaults();
    // Both lists get the same damaged text, so favourites and recent stations are held to the same
    // rule.
    WriteStationSettings(StationList(c.stored), StationList(c.stored));
    Preferences::Load();
    EXPECT_EQ(RadioManager::sFavoriteID, c.ids);
    EXPECT_EQ(RadioManager::sFavoriteData, records);
    EXPECT_EQ(RadioManager::iFavoriteCount, c.ids.size());
    EXPECT_EQ(RadioManager::sRecentID, c.ids);
    EXPECT_EQ(RadioManager::sRecentData, records);
    ASSERT_TRUE(Preferences::Save());  // the quit

    RadioManager::ResetForTest();
    Preferences::Load();  // the next start reads what the quit wrote
    // The ids given at the first load are saved and read back unchanged: 5001#2 is now unique and
    // gets no further suffix, so ids do not grow from start to start.
    EXPECT_EQ(RadioManager::sFavoriteID, c.ids);
    EXPECT_EQ(RadioManager::sFavoriteData, records);
    EXPECT_EQ(RadioManager::sRecentID, c.ids);
  }
}

}  // namespace
