// Menu icons: found in the artwork caches, made once per file, shared, aged out by the clock, and
// made again after a new download; and captions clipped for menus.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "app/LayerHooks.h"
#include "artwork/AlbumArt.h"
#include "artwork/ITunesArtModule_Cache.h"
#include "core/GlobalModule_System.h"
#include "core/HashURLModule.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "tunemarks/TunemarkManager.h"

namespace {

class TunemarkIcons : public ::testing::Test {
 protected:
  void SetUp() override {
    TunemarkManager::ResetForTest();
    Clock::UseManualClock(true);
    QDir().mkpath(GlobalModule::GetCacheFolder());
    ClearArtworkLists();
  }
  void TearDown() override {
    for (const QString& file : written) QFile::remove(file);
    ClearArtworkLists();
    ITunesArtModule::dbLoaded = false;
    AlbumArt::bLoadedAmazon = false;
    Clock::UseManualClock(false);
    TunemarkManager::ResetForTest();
  }
  // Writes a one-colour picture as the cache file of `text`; returns its path.
  QString WriteArt(const QString& text, QColor colour) {
    const QString path =
        QDir(GlobalModule::GetCacheFolder()).filePath(HashURLModule::HashURL(text) + QStringLiteral(".jpg"));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "JPG"));
    written << path;
    return path;
  }
  // No store artwork and no web-shop results, as loaded: no file of an earlier run shows through.
  static void ClearArtworkLists() {
    ITunesArtModule::dCacheItem.clear();
    ITunesArtModule::dbLoaded = true;
    ITunesArtModule::cacheGetFileForHash(QString());  // a lookup indexes the emptied table anew
    AlbumArt::sHash.clear();
    AlbumArt::sProductURL.clear();
    AlbumArt::sTime.clear();
    AlbumArt::sImageURL.clear();
    AlbumArt::bLoadedAmazon = true;
  }
  static QRgb Centre(const PicturePtr& icon) { return icon->Pixel(icon->Width() / 2, icon->Height() / 2).ToQRgb(); }

  QStringList written;
};

TEST_F(TunemarkIcons, AnUnknownSongGetsTheGenericIconCachedOnceUnderTheEmptyKey) {
  const PicturePtr first = TunemarkManager::GetIconCache("Nobody", "Knows", "This");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, TunemarkManager::no_art);
  Clock::AdvanceTicks(100);
  const PicturePtr second = TunemarkManager::GetIconCache("Also", "Unknown", "");
  EXPECT_EQ(second, first);
  ASSERT_EQ(TunemarkManager::sIconKey, QStringList{QString()});
  EXPECT_EQ(TunemarkManager::pIconCache.front(), nullptr);
  EXPECT_EQ(TunemarkManager::iIconCacheTicks.front(), Ticks());
}

TEST_F(TunemarkIcons, SongsSharingAnArtworkFileShareOneIconMadeOnce) {
  // The album's picture, found for two titles through the "no title" source.
  WriteArt(QStringLiteral("ArtistAlbum"), Qt::red);
  const PicturePtr a = TunemarkManager::GetIconCache("One", "Artist", "Album");
  const PicturePtr b = TunemarkManager::GetIconCache("Two", "Artist", "Album");
  ASSERT_NE(a, TunemarkManager::no_art);
  EXPECT_EQ(a, b);
  EXPECT_EQ(TunemarkManager::sIconKey.size(), 1);
  EXPECT_EQ(a->Width(), 32);
  EXPECT_GT(qRed(Centre(a)), 200);
}

// A song with neither artist nor album has its picture under its own track id, where the display
// keeps it; without the id, or for a song that has an artist, that file is not the song's.
TEST_F(TunemarkIcons, ASongWithoutArtistOrAlbumFindsThePictureOfItsOwnId) {
  WriteArt(AlbumArt::OwnTrackKey("41"), Qt::green);
  const struct {
    const char *title, *artist, *trackID;
    bool own;
  } cases[] = {
      {"Voice memo", "", "41", true},
      {"Voice memo", "", "", false},
      {"Voice memo", "", "42", false},
      {"Voice memo", "Band", "41", false},
  };
  for (const auto& c : cases) {
    const PicturePtr icon = TunemarkManager::GetIconCache(c.title, c.artist, "", c.trackID);
    EXPECT_EQ(icon != TunemarkManager::no_art && qGreen(Centre(icon)) > 200, c.own) << c.artist << " " << c.trackID;
  }
}

TEST_F(TunemarkIcons, TheStoreArtworkComesFirstAndAWebResultNotYetDownloadedWaitsForItsFile) {
  const QString store = WriteArt(QStringLiteral("store picture"), Qt::blue);
  WriteArt(QStringLiteral("TitleArtistAlbum"), Qt::red);
  // The store lookup recorded that picture for the album.
  ITunesArtModule::StoreArtEntry entry;
  entry.hash = ITunesArtModule::ArtistAlbumName("Artist", "Album");
  entry.file = QFileInfo(store).fileName();
  ITunesArtModule::dCacheItem = {entry};
  EXPECT_GT(qBlue(Centre(TunemarkManager::GetIconCache("Title", "Artist", "Album"))), 200);

  // A web result whose download has not arrived: its file name is the key, the icon the generic one.
  ITunesArtModule::dCacheItem.clear();
  const QString address = QStringLiteral("http://art.example.net/cover.jpg");
  AlbumArt::sHash = QStringList{HashURLModule::HashURL("WebOnlyAlbum") + ".jpg"};
  AlbumArt::sProductURL = AlbumArt::sTime = QStringList{QString()};
  AlbumArt::sImageURL = QStringList{address};
  EXPECT_EQ(TunemarkManager::GetIconCache("Web", "Only", "Album"), TunemarkManager::no_art);
  const QString expectedName = HashURLModule::HashURL(address) + QStringLiteral(".jpg");
  EXPECT_TRUE(TunemarkManager::sIconKey.contains(expectedName));
  // The download completes: forgetting the entry makes the next request open the file.
  const QString downloaded = WriteArt(address, Qt::green);
  EXPECT_EQ(TunemarkManager::GetIconCache("Web", "Only", "Album"), TunemarkManager::no_art);  // still cached
  TunemarkManager::RemoveIconCache(QFileInfo(QStringLiteral("/elsewhere/unrelated.jpg")));
  EXPECT_TRUE(TunemarkManager::sIconKey.contains(expectedName));
  TunemarkManager::RemoveIconCache(QFileInfo(downloaded));
  EXPECT_FALSE(TunemarkManager::sIconKey.contains(expectedName));
  EXPECT_GT(qGreen(Centre(TunemarkManager::GetIconCache("Web", "Only", "Album"))), 200);
}

TEST_F(TunemarkIcons, ThePictureTheWebShopFoundForASongBecomesItsIconInTheProgram) {
  LayerHooks::Install();
  const QString address = QStringLiteral("http://shop.example.net/images/cover.jpg");
  AlbumArt::bLoadedAmazon = true;
  AlbumArt::sHash = QStringList{HashURLModule::HashURL("Shop SongShopArtistShopAlbum") + ".jpg"};
  AlbumArt::sProductURL = QStringList{QString()};
  AlbumArt::sTime = QStringList{QString()};
  AlbumArt::sImageURL = QStringList{address};
  WriteArt(address, Qt::green);
  const PicturePtr icon = TunemarkManager::GetIconCache("Shop Song", "ShopArtist", "ShopAlbum");
  AlbumArt::sHash.clear();
  AlbumArt::sProductURL.clear();
  AlbumArt::sTime.clear();
  AlbumArt::sImageURL.clear();
  AlbumArt::bLoadedAmazon = false;
  ASSERT_NE(icon, TunemarkManager::no_art);
  EXPECT_GT(qGreen(Centre(icon)), 200);
}

TEST_F(TunemarkIcons, AnIconAskedFor18000TicksAgoStaysAndOneTickOlderGoes) {
  TunemarkManager::GetIconCache("Old", "Unknown", "Song");  // the empty key
  WriteArt(QStringLiteral("FreshArtistAlbum"), Qt::red);
  Clock::AdvanceTicks(1);
  TunemarkManager::GetIconCache("Fresh", "Artist", "Album");
  Clock::AdvanceTicks(18000);
  TunemarkManager::ClearUnusedIconCache();
  EXPECT_EQ(TunemarkManager::sIconKey.size(), 1);  // 18,001 ticks old: gone; 18,000: kept
  EXPECT_EQ(TunemarkManager::pIconCache.size(), 1u);
  EXPECT_EQ(TunemarkManager::iIconCacheTicks.size(), 1u);
  EXPECT_FALSE(TunemarkManager::sIconKey.front().isEmpty());
  EXPECT_NE(TunemarkManager::no_art, nullptr);  // the generic icon stays
}

TEST(TunemarkClipText, CaptionsForMenus) {
  struct Case {
    QString text;
    QString caption;
  };
  for (const Case& c :
       {Case{"", ""}, Case{"Two  blanks   three", "Two blanks three"}, Case{"Rock & Roll", "Rock && Roll"}}) {
    bool clipped = true;
    EXPECT_EQ(TunemarkManager::ClipText(c.text, clipped), c.caption);
    EXPECT_FALSE(clipped) << c.text.toStdString();
  }
  bool clipped = false;
  const QString caption = TunemarkManager::ClipText(QString(300, QLatin1Char('W')), clipped);
  EXPECT_TRUE(clipped);
  EXPECT_TRUE(caption.endsWith(QChar(0x2026)));
  EXPECT_LT(caption.size(), 300);
  // The first candidate too wide, not the last that fits.
  EXPECT_GT(TunemarkManager::pTmp->Surface().StringWidth(caption), 256);
  EXPECT_LE(TunemarkManager::pTmp->Surface().StringWidth(caption.left(caption.size() - 2) + QChar(0x2026)), 256);
}

// Clipping halves the range instead of measuring every prefix: it must land on the same caption as
// measuring one character at a time would, whatever mix of narrow and wide letters the title has.
TEST(TunemarkClipText, MatchesMeasuringEveryPrefix) {
  bool ignored = false;
  TunemarkManager::ClipText(QString(), ignored);  // makes the measuring surface
  const Graphics& measure = TunemarkManager::pTmp->Surface();
  const auto firstTooWide = [&](const QString& text) {
    for (int i = 1; i <= text.size(); ++i) {
      const QString candidate = text.left(i) + QChar(0x2026);
      if (measure.StringWidth(candidate) > 256) return candidate;
    }
    return text;
  };
  for (const QString& text :
       {QString(40, QLatin1Char('i')) + QString(40, QLatin1Char('W')),
        QString(40, QLatin1Char('W')) + QString(200, QLatin1Char('i')),
        QStringLiteral("A Rather Long Song Title Number 42 (Extended Live Version, Remastered) - Artist - Album"),
        QString(QChar(0x00C5)).repeated(60), QStringLiteral("Just Fits").repeated(3)}) {
    bool clipped = false;
    EXPECT_EQ(TunemarkManager::ClipText(text, clipped), firstTooWide(text)) << text.toStdString();
    EXPECT_EQ(clipped, firstTooWide(text) != text);
  }
}

}  // namespace
