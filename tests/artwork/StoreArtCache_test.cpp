// The store-art cache: meta hashes, the picture's file name, entries made and updated from the
// lookup's state, "iTMSart.dbz" written, read back and survived when damaged, and clearing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "artwork/AlbumArt.h"
#include "artwork/ArtworkModuleFixture.h"
#include "artwork/ITunesArtModule.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"

namespace {

namespace M = ITunesArtModule;

// Checks the store-art cache from naming to clearing. A lookup leaves its outcome in the module's
// result and search variables; cacheAdd turns them into an entry of dCacheItem and writes the
// table file, and the lookup functions find entries again by name hash. A meta hash joins several
// such names with hyphens, so one entry answers both to its album and to its song. The table, its
// loaded flag and the lookup state are shared by the module, so the order of calls within a test
// matters.
TEST(StoreArtNames, MetaHashes) {
  // A name already among the parts is not added again, and the first name gets no hyphen before
  // it.
  EXPECT_EQ(M::AddToMetaHash(QStringLiteral("A-B"), QStringLiteral("B")), QStringLiteral("A-B"));
  EXPECT_EQ(M::AddToMetaHash(QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("A-B"));
  EXPECT_EQ(M::AddToMetaHash(QString(), QStringLiteral("B")), QStringLiteral("B"));
  // The first part alone serves as the picture's file name.
  EXPECT_EQ(M::MetaHashToHash(QStringLiteral("A-B")), QStringLiteral("A"));
  EXPECT_EQ(M::MetaHashToHash(QStringLiteral("AB")), QStringLiteral("AB"));
  // Whole parts are compared, so A does not match AB although it begins it.
  EXPECT_FALSE(M::HashesMatch(QStringLiteral("AB"), QStringLiteral("A")));
  EXPECT_TRUE(M::HashesMatch(QStringLiteral("A-B"), QStringLiteral("B")));
}

// The extension becomes part of a file name in the cache folder, so a path separator, an escape or
// an overlong ending must not get through; those fall back to jpg. An accepted one keeps its case,
// as PNG does.
TEST(StoreArtNames, OnlyAPlainExtensionOfTheAddressNamesTheFile) {
  const struct {
    const char *address, *extension;
  } cases[] = {
      {"http://img.test/a/cover.600x600-75.jpg?size=2", "jpg"},
      {"http://img.test/a/cover.600x600-75.PNG", "PNG"},
      {"http://img.test/a/cover", "jpg"},  // only the host has a point
      {"http://img.test/a/cover.", "jpg"},
      {"http://img.test/a/cover.jpeg2x", "jpg"},  // six characters
      {"http://img.test/a/cover.j%2F..", "jpg"},
      {"http://img.test/a/cover.x/../../y", "jpg"},
      {"", "jpg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(M::PictureExtension(QString::fromUtf8(c.address)), QString::fromUtf8(c.extension)) << c.address;
}

// Fixture that plays the part of the lookup: Downloaded sets the state cacheAdd reads, and Restart
// makes the table come from its file again.
class StoreArtCache : public ArtworkModuleTest {
 protected:
  // The lookup state of a finished download of a song of "Coast Roads".
  void Downloaded(const QString& title, qsizetype cacheIndex = -1, const QString& entryHash = QString()) {
    // Only the album name goes in here; cacheAdd appends the title-and-artist name to the entry's
    // hash itself.
    M::resultHash = M::ArtistAlbumName(QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads"));
    // The entry the lookup started from: -1 means none, so cacheAdd appends. Otherwise the entry
    // at this index is updated, provided its hash still equals the one passed along.
    M::resultCacheIndex = cacheIndex;
    M::resultCacheEntryHash = entryHash;
    M::sSearchTitle = title;
    M::sSearchArtist = QStringLiteral("Blue Sky Trio");
    M::sSearchAlbum = QStringLiteral("Coast Roads");
    M::resultImageURL = QStringLiteral("http://img.test/c.600x600-75.jpg?size=2");
    M::resultTrackURL = QStringLiteral("http://store.test/") + title;
    // Milliseconds as text, stored in the entry unconverted.
    M::resultTrackDuration = QStringLiteral("215000");
  }
  // Forgets the table in memory: the next use reads the file again.
  static void Restart() {
    M::dCacheItem.clear();
    // Has to go together with the entries: an empty table still marked as loaded would be taken as
    // the answer and the file not read.
    M::dbLoaded = false;
  }
  QString DbPath() const { return M::cacheGetDBfile().absoluteFilePath(); }
};

// Links put in the cache folder in place of the table, a picture or the web shop's list: each
// write replaces the link with the cache's own file and leaves the file it pointed to untouched.
TEST_F(StoreArtCache, LinksInPlaceOfCacheFilesAreReplacedNeverWrittenThrough) {
  // The links point out of the cache folder, so a write that followed one would change a file the
  // cache does not own.
  QTemporaryDir outside;
  const QString victim = QDir(outside.path()).filePath(QStringLiteral("victim"));
  QFile file(victim);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("precious");
  file.close();
  Downloaded(QStringLiteral("Night Drive"));
  const QString picture = QDir(Cache()).filePath(M::MetaHashToHash(M::resultHash) + QStringLiteral(".jpg"));
  const QString webShopList = AlbumArt::GetAmazonCacheGZIP().absoluteFilePath();
  struct Case {
    const char* name;
    QString path;
    std::function<void()> write;
  } cases[] = {
      {"store-art table", DbPath(), [] { M::cacheAdd(); }},
      {"store picture", picture, [] { M::artDownloaded("picture bytes", QStringLiteral("http://img.test/c.jpg")); }},
      {"web shop list", webShopList,
       [] {
         // Marks the list as changed, so that storing it has something to write.
         AlbumArt::bAmazonNeedsSave = true;
         AlbumArt::StoreAmazonList();
       }},
  };
  for (const Case& c : cases) {
    // A link cannot be made where a file already exists, so the path is cleared first.
    QFile::remove(c.path);
    ASSERT_TRUE(QFile::link(victim, c.path)) << c.name;
    c.write();
    // Both checks are needed: isFile follows a link, so it would also hold for a link to the
    // outside file.
    EXPECT_FALSE(QFileInfo(c.path).isSymLink()) << c.name;
    EXPECT_TRUE(QFileInfo(c.path).isFile()) << c.name;
  }
  // Read once after the three writes, so a write through any of the links shows up here.
  QFile back(victim);
  ASSERT_TRUE(back.open(QIODevice::ReadOnly));
  EXPECT_EQ(back.readAll(), QByteArrayLiteral("precious"));
}

TEST_F(StoreArtCache, ASecondSongOfAKnownAlbumIsFoundByTheAlbumAfterARestart) {
  Downloaded(QStringLiteral("Night Drive"));
  M::cacheAdd();
  ASSERT_TRUE(QFileInfo::exists(DbPath()));
  Restart();
  // Slow Tide is in no entry; the album part of the hash finds entry 0. With another album neither
  // name matches and the answer is -1.
  EXPECT_EQ(M::cacheLookup(QStringLiteral("Slow Tide"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads")),
            0);
  EXPECT_EQ(M::cacheLookup(QStringLiteral("Slow Tide"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Other")), -1);
  ASSERT_EQ(M::dCacheItem.size(), 1);
  const M::StoreArtEntry& entry = M::dCacheItem[0];
  EXPECT_EQ(entry.title, QStringLiteral("Night Drive"));
  EXPECT_EQ(entry.url, QStringLiteral("http://store.test/Night Drive"));
  EXPECT_EQ(entry.duration, QStringLiteral("215000"));
  EXPECT_EQ(entry.file, M::resultHash + QStringLiteral(".jpg"));
  EXPECT_EQ(entry.hash, M::resultHash + QLatin1Char('-') +
                            M::TitleArtistName(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio")));
  // From 1904 to 1970 is 2,082,844,800 seconds, so a count from 1970 would fail this. The limit,
  // 3,682,844,800, is beyond a signed 32-bit number, hence the long long.
  EXPECT_GT(entry.created.toLongLong(), 2'082'844'800LL + 1'600'000'000LL);  // counted from 1904
  // Pins the key names and their order in the file. A key that is missing reads as empty text, so
  // a renamed one would silently blank that field in tables written before.
  EXPECT_EQ(M::keysList, (QStringList{"album", "artist", "created", "last_open", "duration", "file", "hash", "imageurl",
                                      "title", "url"}));
}

TEST_F(StoreArtCache, AnUpdateKeepsCreatedAndReplacesTheRestWithoutGrowing) {
  Downloaded(QStringLiteral("Night Drive"));
  M::cacheAdd();
  // A value the clock would not give, so keeping it can be told from setting it anew.
  M::dCacheItem[0].created = QStringLiteral("12345");
  // Taken before the update, because cacheAdd compares it with the entry at index 0 before
  // replacing that entry.
  const QString found = M::dCacheItem[0].hash;
  Downloaded(QStringLiteral("Night Drive (Live)"), 0, found);
  M::cacheAdd();
  Restart();
  ASSERT_EQ(M::cacheLookup(QString(), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads")), 0);
  ASSERT_EQ(M::dCacheItem.size(), 1);
  EXPECT_EQ(M::dCacheItem[0].created, QStringLiteral("12345"));
  EXPECT_EQ(M::dCacheItem[0].title, QStringLiteral("Night Drive (Live)"));
  EXPECT_TRUE(M::HashesMatch(M::dCacheItem[0].hash, M::TitleArtistName(QStringLiteral("Night Drive (Live)"),
                                                                       QStringLiteral("Blue Sky Trio"))));
}

TEST_F(StoreArtCache, AnEntryThatIsNoLongerTheOneFoundIsNotOverwritten) {
  // The lookup found entry 0; a cleaning dropped it and another song's entry moved into its place.
  Downloaded(QStringLiteral("Night Drive"));
  M::cacheAdd();
  const QString found = M::dCacheItem[0].hash;
  // The index still points into the table, but the hash no longer equals the one found; that
  // difference alone must turn the update into an append.
  M::dCacheItem[0].hash = QStringLiteral("OTHERSONG");
  M::dCacheItem[0].title = QStringLiteral("Other Song");
  Downloaded(QStringLiteral("Night Drive"), 0, found);
  M::cacheAdd();
  ASSERT_EQ(M::dCacheItem.size(), 2);
  EXPECT_EQ(M::dCacheItem[0].title, QStringLiteral("Other Song"));
  EXPECT_EQ(M::dCacheItem[1].title, QStringLiteral("Night Drive"));
  // An index beyond the table (the clear-caches window emptied it) appends as well.
  Downloaded(QStringLiteral("Slow Tide"), 7, found);
  M::cacheAdd();
  EXPECT_EQ(M::dCacheItem.size(), 3);
}

TEST_F(StoreArtCache, TheAlbumNameComesFirstAndAMissingPictureIsStillTheAnswer) {
  Downloaded(QStringLiteral("Night Drive"));
  M::cacheAdd();
  // No picture is written to this path: the lookup answers from the table and leaves it to the
  // caller to see whether the file exists.
  const QString byAlbum = QDir(Cache()).filePath(M::resultHash + QStringLiteral(".jpg"));
  // A second entry known by the same title-and-artist name, but another album.
  M::resultHash = M::TitleArtistName(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"));
  M::sSearchAlbum = QStringLiteral("Live Rooms");
  M::resultCacheIndex = -1;
  M::cacheAdd();
  // Both entries carry the title-and-artist name, but only the first carries this album, which is
  // tried before it.
  EXPECT_EQ(
      M::LookupLocalFile(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads"))
          .absoluteFilePath(),
      byAlbum);
  EXPECT_FALSE(QFileInfo::exists(byAlbum));
  // Not by album: the title-and-artist name finds the first entry holding it.
  EXPECT_EQ(
      M::LookupLocalFile(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Nowhere"))
          .absoluteFilePath(),
      byAlbum);
  EXPECT_TRUE(M::LookupLocalFile(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")).filePath().isEmpty());
  // With an empty album the album name is the artist's alone.
  EXPECT_EQ(M::ArtistAlbumName(QStringLiteral("Blue Sky Trio"), QString()),
            HashURLModule::HashURL(QStringLiteral("Blue Sky Trio")));
}

TEST_F(StoreArtCache, ADamagedFileIsAnEmptyTableAndTheNextEntryWritesAFreshOne) {
  // The file begins with an eight-byte size. All bits set claim more than any buffer can hold,
  // while the compressed data behind them is sound, so it is the size that has to be refused.
  QByteArray hugeHeader(8, '\xff');
  hugeHeader += zlib::zlibCompress(QByteArray(100, 'x'));
  // The table as the cache stores it: a list of item entries, each a packed key list of its own,
  // compressed behind the size header. This one item has only a title.
  const QByteArray whole = [] {
    KeyList list = KeyList::BinaryWriter();
    KeyList item = KeyList::BinaryWriter();
    item.AddItem("title", QByteArray("Kept"));
    list.AddItem("item", item.GetData());
    return zlib::zlibCompressWithHeader(list.GetData());
  }();
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"not compressed", QByteArray("item garbage that is no table")},
      {"a header claiming 2^64 bytes", hugeHeader},
      {"cut short", whole.left(whole.size() - 6)},
      {"too short for its header", QByteArray("\x05\x00", 2)},
  };
  for (const auto& c : cases) {
    // Needed in each round, or the entry added in the round before would still be in memory and
    // the damaged bytes would not be read.
    Restart();
    WriteFile(DbPath(), c.bytes);
    EXPECT_EQ(M::cacheLookup(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), -1) << c.name;
    EXPECT_TRUE(M::dCacheItem.isEmpty()) << c.name;
    Downloaded(QStringLiteral("Night Drive"));
    M::cacheAdd();
    Restart();
    // One entry after rereading shows that the new table replaced the damaged file instead of
    // being added to it.
    M::cacheLoadDB();
    EXPECT_EQ(M::dCacheItem.size(), 1) << c.name;
  }
  // An intact file with an item that lacks keys reads them as empty text.
  Restart();
  WriteFile(DbPath(), whole);
  M::cacheLoadDB();
  ASSERT_EQ(M::dCacheItem.size(), 1);
  EXPECT_EQ(M::dCacheItem[0].title, QStringLiteral("Kept"));
  EXPECT_TRUE(M::dCacheItem[0].hash.isEmpty());
}

TEST_F(StoreArtCache, ClearingReadsTheTableFirstSoItsPicturesGoTooAndRemovalNeverLoads) {
  Downloaded(QStringLiteral("Night Drive"));
  M::cacheAdd();
  const QString picture = QDir(Cache()).filePath(M::dCacheItem[0].file);
  WriteFile(picture, Png());
  Restart();

  // The capital extension would match if the table were loaded, as file names are compared without
  // regard to case. Here the picture stays, since a removal does not read the table on its own.
  M::removeItemByFileName(M::resultHash + QStringLiteral(".JPG"));  // nothing loaded: nothing to remove
  EXPECT_FALSE(M::dbLoaded);
  EXPECT_TRUE(QFileInfo::exists(picture));

  // The picture names stand only in the table, so clearing must read it before deleting it;
  // otherwise the picture would be left behind.
  M::cacheClear();  // this run never read the table
  EXPECT_FALSE(QFileInfo::exists(picture));
  EXPECT_FALSE(QFileInfo::exists(DbPath()));
  EXPECT_FALSE(M::dbLoaded);
  EXPECT_EQ(
      M::cacheLookup(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads")),
      -1);
}

TEST_F(StoreArtCache, RemovalByFileNameDropsTheLastEntryOfThatName) {
  Downloaded(QStringLiteral("Night Drive"));
  M::cacheAdd();
  // The cache index is still -1, so the same state is appended again instead of updating the first
  // entry.
  M::cacheAdd();  // a second entry for the same file
  M::dCacheItem[1].title = QStringLiteral("second");
  // Of the two entries with this file, the later one, titled second, goes; the small letters still
  // match.
  M::removeItemByFileName(M::dCacheItem[0].file.toLower());
  ASSERT_EQ(M::dCacheItem.size(), 1);
  EXPECT_EQ(M::dCacheItem[0].title, QStringLiteral("Night Drive"));
  // The index follows the removal.
  M::removeItemByFileName(M::dCacheItem[0].file);
  // An index left as it was would still lead to an entry that is gone.
  EXPECT_EQ(
      M::cacheLookup(QStringLiteral("Night Drive"), QStringLiteral("Blue Sky Trio"), QStringLiteral("Coast Roads")),
      -1);
}

}  // namespace

namespace {

// The name index gives the answers of a walk from the first entry, also after removals.
TEST_F(StoreArtCache, TheNameIndexAnswersAsAWalkOverTheTableWould) {
  const QStringList names = {"A", "B", "C", "D", "E"};
  // Names are shared on purpose: A is in the first and fourth entry, B in the first and third, C
  // in the second and fifth, so a removal changes which entry answers.
  const QStringList metaHashes = {"A-B", "C", "B-D", "A", "E-C-D"};
  for (const QString& meta : metaHashes) {
    M::resultHash = meta;
    M::resultCacheIndex = -1;
    M::sSearchTitle.clear();
    M::sSearchArtist.clear();
    M::sSearchAlbum.clear();
    M::cacheAdd();
    M::dCacheItem.last().hash = meta;  // exactly these names, nothing added
    M::dCacheItem.last().file = meta + QStringLiteral(".jpg");
  }
  // The reference answer: the first entry in table order whose hash holds the name, or empty text.
  // Each entry has its own file name, so the path tells which one answered.
  const auto walk = [](const QString& name) {
    for (const M::StoreArtEntry& entry : M::dCacheItem)
      if (M::HashesMatch(entry.hash, name)) return QDir(GlobalModule::GetCacheFolder()).filePath(entry.file);
    return QString();
  };
  // The removals add up over the rounds. Once A-B.jpg is gone, A must lead to A.jpg and B to
  // B-D.jpg; once C.jpg is gone too, C must lead to E-C-D.jpg.
  for (const QString& removed : {QString(), QStringLiteral("A-B.jpg"), QStringLiteral("C.jpg")}) {
    if (!removed.isEmpty()) M::removeItemByFileName(removed);
    for (const QString& name : names) {
      const QFileInfo file = M::cacheGetFileForHash(name);
      EXPECT_EQ(file.filePath().isEmpty() ? QString() : file.absoluteFilePath(), walk(name))
          << name.toStdString() << " after removing " << removed.toStdString();
    }
  }
}

}  // namespace
