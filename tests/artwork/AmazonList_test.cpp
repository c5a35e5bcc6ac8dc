// The web-shop result list on disk and in memory: which file is read and written when, rows kept in
// place by an upsert, damaged files, a failed write, and the shop's country setting.
#include <gtest/gtest.h>

#include "artwork/ArtworkModuleFixture.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"

namespace {

class AmazonList : public ArtworkModuleTest {
 protected:
  QString Dbz() const { return AlbumArt::GetAmazonCacheGZIP().absoluteFilePath(); }
  QString Db() const { return AlbumArt::GetAmazonCache().absoluteFilePath(); }
  // The binary list of rows, each row the given key/value pairs.
  static QByteArray ListOf(const QList<QList<std::pair<const char*, const char*>>>& rows) {
    KeyList list = KeyList::BinaryWriter();
    for (const auto& fields : rows) {
      KeyList row = KeyList::BinaryWriter();
      for (const auto& [key, value] : fields) row.AddItem(key, value);
      list.AddItem("i", row.GetData());
    }
    return list.GetData();
  }
  static QStringList Names() { return AlbumArt::sHash; }
  static void Reload() {
    AlbumArt::bLoadedAmazon = false;
    AlbumArt::LoadAmazonList();
  }
};

TEST_F(AmazonList, TheFirstAddWithoutAnyFileWritesTheCompressedListWhichReadsBack) {
  EXPECT_EQ(AlbumArt::IndexOfAmazonItem(QStringLiteral("A.jpg")), -1);
  EXPECT_TRUE(AlbumArt::bLoadedAmazon);
  EXPECT_FALSE(QFileInfo::exists(Dbz()));
  AlbumArt::AddToCache(QStringLiteral("A.jpg"), QStringLiteral("http://shop/a"), QStringLiteral("212"),
                       QStringLiteral("http://img/a.jpg"));
  ASSERT_TRUE(QFileInfo::exists(Dbz()));
  EXPECT_FALSE(QFileInfo::exists(Db()));
  EXPECT_FALSE(AlbumArt::bAmazonNeedsSave);

  Reload();
  ASSERT_EQ(Names(), QStringList{"A.jpg"});
  EXPECT_EQ(AlbumArt::sProductURL[0], QStringLiteral("http://shop/a"));
  EXPECT_EQ(AlbumArt::sTime[0], QStringLiteral("212"));
  EXPECT_EQ(AlbumArt::sImageURL[0], QStringLiteral("http://img/a.jpg"));
}

TEST_F(AmazonList, TheOlderPlainFileIsReadAndTheCompressedOneWrittenAtTheNextChange) {
  WriteFile(Db(), ListOf({{{"h", "OLD.jpg"}, {"u", "http://shop/old"}, {"t", "90"}, {"r", "http://img/old.jpg"}},
                          {{"h", "BARE.jpg"}, {"r", "http://img/bare.jpg"}}}));
  AlbumArt::LoadAmazonList();
  ASSERT_EQ(Names(), (QStringList{"OLD.jpg", "BARE.jpg"}));
  // A row without some of its keys loads with those columns empty.
  EXPECT_EQ(AlbumArt::sProductURL[1], QString());
  EXPECT_EQ(AlbumArt::sTime[1], QString());
  EXPECT_EQ(AlbumArt::sImageURL[1], QStringLiteral("http://img/bare.jpg"));

  // A removal only marks the list; the compressed file comes with the store at quit.
  AlbumArt::RemoveAmazonItem(QStringLiteral("BARE.jpg"));
  EXPECT_TRUE(AlbumArt::bAmazonNeedsSave);
  EXPECT_FALSE(QFileInfo::exists(Dbz()));
  AlbumArt::StoreAmazonList();
  EXPECT_TRUE(QFileInfo::exists(Dbz()));
  EXPECT_TRUE(QFileInfo::exists(Db()));  // never written, never deleted here

  // From now on the compressed file is the one read.
  WriteFile(Db(), QByteArray());
  Reload();
  EXPECT_EQ(Names(), QStringList{"OLD.jpg"});
}

TEST_F(AmazonList, AnUpsertKeepsItsPlaceAndRemovingAnUnknownNameChangesNoRow) {
  AlbumArt::AddToCache(QStringLiteral("A.jpg"), QStringLiteral("u1"), QStringLiteral("1"), QStringLiteral("r1"));
  AlbumArt::AddToCache(QStringLiteral("B.jpg"), QStringLiteral("u2"), QStringLiteral("2"), QStringLiteral("r2"));
  AlbumArt::AddToCache(QStringLiteral("C.jpg"), QStringLiteral("u3"), QStringLiteral("3"), QStringLiteral("r3"));
  AlbumArt::AddToCache(QStringLiteral("A.jpg"), QString(), QString(), QString());
  Reload();
  ASSERT_EQ(Names(), (QStringList{"A.jpg", "B.jpg", "C.jpg"}));
  EXPECT_EQ(AlbumArt::sProductURL, (QStringList{"", "u2", "u3"}));
  EXPECT_EQ(AlbumArt::sTime, (QStringList{"", "2", "3"}));
  EXPECT_EQ(AlbumArt::sImageURL, (QStringList{"", "r2", "r3"}));

  AlbumArt::RemoveAmazonItem(QStringLiteral("Z.jpg"));
  EXPECT_EQ(Names(), (QStringList{"A.jpg", "B.jpg", "C.jpg"}));
  // The rows after a removed one are still found where they now are.
  AlbumArt::RemoveAmazonItem(QStringLiteral("A.jpg"));
  EXPECT_EQ(AlbumArt::IndexOfAmazonItem(QStringLiteral("C.jpg")), 1);
  EXPECT_EQ(AlbumArt::IndexOfAmazonItem(QStringLiteral("c.JPG")), 1);
  EXPECT_EQ(AlbumArt::IndexOfAmazonItem(QStringLiteral("A.jpg")), -1);
}

TEST_F(AmazonList, DamagedFilesGiveAnEmptyListAndAreReplacedByTheNextStore) {
  const QByteArray rows = ListOf({{{"h", "A.jpg"}, {"u", "u"}, {"t", "1"}, {"r", "r"}}});
  QByteArray hugeHeader = zlib::zlibCompressWithHeader(rows);
  for (int i = 0; i < 8; ++i) hugeHeader[i] = char(0xFF);  // claims 2^64-1 bytes
  const struct {
    const char* what;
    QByteArray bytes;
    QStringList names;
  } cases[] = {
      {"not compressed at all", QByteArray("garbage that is no zlib stream"), {}},
      // The length header is only a hint: the stream itself decides, within the helpers' cap.
      {"a header claiming endless data", hugeHeader, {"A.jpg"}},
      {"cut in the middle", zlib::zlibCompressWithHeader(rows).left(12), {}},
      {"a whole record and a cut one", zlib::zlibCompressWithHeader(rows + rows.mid(1, 5)), {"A.jpg"}},
  };
  for (const auto& c : cases) {
    WriteFile(Dbz(), c.bytes);
    Reload();
    EXPECT_EQ(Names(), c.names) << c.what;
    EXPECT_EQ(AlbumArt::sHash.size(), AlbumArt::sImageURL.size()) << c.what;
  }
  AlbumArt::AddToCache(QStringLiteral("N.jpg"), QString(), QString(), QStringLiteral("r"));
  Reload();
  EXPECT_EQ(Names(), (QStringList{"A.jpg", "N.jpg"}));
}

TEST_F(AmazonList, AChangeThatCouldNotBeWrittenStaysPending) {
  AlbumArt::AddToCache(QStringLiteral("A.jpg"), QString(), QString(), QStringLiteral("r"));
  // A folder where the list file belongs: the write cannot be put in place.
  ASSERT_TRUE(QFile::remove(Dbz()));
  ASSERT_TRUE(QDir().mkdir(Dbz()));
  AlbumArt::AddToCache(QStringLiteral("B.jpg"), QString(), QString(), QStringLiteral("r"));
  EXPECT_TRUE(AlbumArt::bAmazonNeedsSave);
  ASSERT_TRUE(QDir().rmdir(Dbz()));
  AlbumArt::StoreAmazonList();
  EXPECT_FALSE(AlbumArt::bAmazonNeedsSave);
  Reload();
  EXPECT_EQ(Names(), (QStringList{"A.jpg", "B.jpg"}));
}

TEST_F(AmazonList, TheCacheCleaningSeesEveryRowInOrder) {
  AlbumArt::AddToCache(QStringLiteral("A.jpg"), QStringLiteral("u"), QStringLiteral("1"), QStringLiteral("ra"));
  AlbumArt::AddToCache(QStringLiteral("B.jpg"), QString(), QString(), QStringLiteral("rb"));
  const QList<WebShopArtEntry> entries = AlbumArt::WebShopEntries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[1].sHash, QStringLiteral("B.jpg"));
  EXPECT_EQ(entries[1].sProductURL, QString());
  EXPECT_EQ(entries[1].sImageURL, QStringLiteral("rb"));
}

TEST(AmazonLocation, OnlyTheOfferedCountriesStay) {
  const QString saved = Preferences::AmazonLocation;
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"uk", "com"}, {"", "com"}, {"co.uk", "co.uk"}, {"cn", "cn"}, {"de", "de"}, {"jp", "com"}};
  for (const auto& c : cases) {
    Preferences::AmazonLocation = QString::fromLatin1(c.in);
    AlbumArt::ValidateAmazonLocation();
    EXPECT_EQ(Preferences::AmazonLocation, QString::fromLatin1(c.out)) << c.in;
  }
  Preferences::AmazonLocation = saved;
}

}  // namespace
