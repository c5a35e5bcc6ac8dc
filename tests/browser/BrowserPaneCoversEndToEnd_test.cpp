// The main window's row loader against the stand-in player on its sample library: once Albums has
// drawn, its rows on screen get the covers the player exported into the cache folder; opening
// Albums again exports nothing; a playlist's songs get round covers; and the window's event loop
// keeps turning between the rows. Going back to a level shows its covers again at once, from the
// pictures kept for that level, or read again when the icon cache let them go. The songs of one
// album share one picture.
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "artwork/AlbumArt.h"
#include "browser/BrowserCoverPictures.h"
#include "browser/BrowserIconCache.h"
#include "browser/BrowserKinds.h"
#include "core/PXMLmodule.h"

#include "BrowserPanePlayerFixture.h"

namespace {

using BrowserPaneCovers = BrowserPanePlayerTest;

TEST_F(BrowserPaneCovers, AlbumRowsGetTheExportedCoversOnceAndSongsGetRoundOnes) {
  Open("Albums");
  ASSERT_GT(list->ListCount(), 0);
  int turns = 0;
  QTimer turn;
  turn.setInterval(0);
  QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
  turn.start();
  const std::vector<int> shown = DrawAndLoad();
  turn.stop();
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(turns, int(shown.size()));  // the loop turned between the rows

  int covers = 0, missing = 0;
  for (int row : shown) {
    const QString title = list->rows.Title[size_t(row)];
    const QString reply = QString::fromUtf8(BrowserCache::GetCache("almsng" + title));
    const QString artist = BrowserKinds::ReplyList(reply, "sub").value(0);
    const QString file = AlbumArt::LookupFile(artist + title, true).filePath();
    if (!QFile::exists(file)) {
      ++missing;  // an album without artwork: asked for again next time
      continue;
    }
    ++covers;
    ASSERT_TRUE(list->Icon(row)) << title.toStdString();
    // The row keeps its cover at the size it draws it, not as large as the file holds it.
    const PicturePtr icon = list->Icon(row);
    EXPECT_NEAR(std::max(icon->Width(), icon->Height()), list->IconSize(), 1) << title.toStdString();
    EXPECT_LT(list->IconSize(), QImage(file).width()) << title.toStdString();
  }
  EXPECT_GT(covers, 0);

  // Albums again: the replies are cached and the files there, so the player is asked nothing.
  QStringList ops;
  ScriptRunner::SetFake([&ops](const QString& op, const QVariantList& args) {
    ops << op;
    ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
    const ScriptReply reply = ScriptRunner::Send(op, args);
    ScriptRunner::SetFake(self);
    return reply;
  });
  Browser::HistoryJumpTo(0);
  list->SetListIndex(int(QStringList(list->rows.Title.begin(), list->rows.Title.end()).indexOf("Albums")), false,
                     false);
  Browser::LoadList("list_alm");
  ops.clear();
  DrawAndLoad();
  EXPECT_EQ(ops.count("BrowserExportArtForSong"), missing) << ops.join(",").toStdString();
  EXPECT_FALSE(ops.contains("BrowserFirstSongFromAlbum"));

  // A playlist's songs: round covers, their corners clear.
  Browser::HistoryJumpTo(0);
  Open("Road Trip");
  int round = 0;
  for (int row : DrawAndLoad()) {
    if (!list->Icon(row)) continue;
    ++round;
    EXPECT_LT(qAlpha(list->Icon(row)->Image().pixel(0, 0)), 128) << row;
  }
  EXPECT_GT(round, 0);
}

TEST_F(BrowserPaneCovers, GoingBackToALevelShowsItsCoversAtOnceWithoutAskingThePlayer) {
  Open("Albums");
  std::map<int, PicturePtr> covers;
  const std::vector<int> shown = DrawAndLoad();
  for (int row : shown) {
    if (list->Icon(row)) covers[row] = list->Icon(row);
  }
  ASSERT_FALSE(covers.empty());
  Open(list->rows.Title[size_t(covers.begin()->first)]);  // one album's songs
  ASSERT_EQ(Browser::iHistoryPosition, 2);

  QStringList ops;
  ScriptRunner::SetFake([&ops](const QString& op, const QVariantList& args) {
    ops << op;
    ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
    const ScriptReply reply = ScriptRunner::Send(op, args);
    ScriptRunner::SetFake(self);
    return reply;
  });
  Browser::HistoryBack();
  ASSERT_EQ(Browser::iHistoryPosition, 1);
  // The history kept the rows, not their pictures; the first paint, before any row is loaded
  // again, shows each row the very picture it had, from the icon cache.
  {
    ScreenSurface s(400, 500, 1);
    list->Draw(s.g, -1, -1, -1, -1);
  }
  for (const auto& [row, picture] : covers) EXPECT_EQ(list->Icon(row), picture) << row;
  DrawAndLoad();
  for (const auto& [row, picture] : covers) EXPECT_EQ(list->Icon(row), picture) << row;
  // Only an album without artwork is asked for again.
  EXPECT_EQ(ops.count("BrowserExportArtForSong"), qsizetype(shown.size() - covers.size()))
      << ops.join(",").toStdString();
  EXPECT_FALSE(ops.contains("BrowserFirstSongFromAlbum"));
}

// The songs of one album show one cover: their rows share the very picture, read from its file once.
TEST_F(BrowserPaneCovers, TheSongsOfOneAlbumShareOnePictureReadOnce) {
  Open("Albums");
  QString album;
  for (int row : DrawAndLoad()) {
    if (!list->Icon(row)) continue;
    album = list->rows.Title[size_t(row)];
    break;
  }
  ASSERT_FALSE(album.isEmpty());
  Open(album);
  const qint64 reads = BrowserCoverPictures::Reads();
  std::vector<PicturePtr> songs;
  for (int row : DrawAndLoad()) {
    // The songs only: the level's other rows (the album's own) show other pictures or none.
    if (BrowserKinds::Is(list->rows.Kind.At(size_t(row)).toString(), BrowserKinds::kSong)) {
      songs.push_back(list->Icon(row));
    }
  }
  ASSERT_GE(songs.size(), 2u);
  for (const PicturePtr& song : songs) {
    ASSERT_TRUE(song);
    EXPECT_EQ(song.get(), songs.front().get());
    EXPECT_EQ(song->Image().cacheKey(), songs.front()->Image().cacheKey());
  }
  EXPECT_EQ(BrowserCoverPictures::Reads() - reads, 1);
}

// The history keeps a level's rows, not their pictures: once the icon cache lets them go (its
// budget, a new branch of the path), nothing holds them. Shown again, the level reads its covers
// again and shows every one.
TEST_F(BrowserPaneCovers, ALevelShownAgainAfterTheCacheLetItsPicturesGoShowsEveryCover) {
  Open("Albums");
  std::map<int, std::weak_ptr<Picture>> covers;
  for (int row : DrawAndLoad()) {
    if (list->Icon(row)) covers[row] = list->Icon(row);
  }
  ASSERT_FALSE(covers.empty());
  Open(list->rows.Title[size_t(covers.begin()->first)]);
  DrawAndLoad();
  Browser::HistoryBack();
  ASSERT_EQ(Browser::iHistoryPosition, 1);
  BrowserIconCache::ClearUnused({});
  for (const auto& [row, cover] : covers) EXPECT_TRUE(cover.expired()) << row;

  DrawAndLoad();
  for (const auto& [row, cover] : covers) {
    const PicturePtr icon = list->Icon(row);
    ASSERT_TRUE(icon) << row;
    EXPECT_NEAR(std::max(icon->Width(), icon->Height()), list->IconSize(), 1) << row;
  }
}

}  // namespace
