// The browser's loaders and row actions against the stand-in player on its sample library: Albums
// and one album's songs, a search, a double click that plays, adding, the check box, the
// now-playing mark and the cached category while the player is stopped.
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/BrowserListFill.h"
#include "browser/BrowserMainWindow.h"
#include "controls/MouseEvents.h"
#include "controls/ScreenSurface.h"
#include "core/GlobalModule_Text.h"
#include "core/PXMLmodule.h"
#include "support/PlayerProcess.h"

#include <QTimer>
#include <algorithm>
#include <optional>

#include "BrowserFixture.h"
#include "BrowserOwnedList.h"
#include "WindowAroundBrowser.h"

namespace {

class BrowserLibraryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    TestEnvironment::ClearRecordedDialogs();
    Browser::ResetForTest();
    BrowserCache::ClearCache();
    PlaylistManager::ResetForTest();
    list.OpenControl();
    list.resize(400, 600);
    Browser::list = &list;
    Browser::nav = &nav;
    QObject::connect(&list, &LargeList::Action, &list, [] { Browser::FireListAction(); });
    QObject::connect(&list, &LargeList::ButtonAction, &list,
                     [](int row, const QString& type) { Browser::ListButtonAction(row, type); });
    previousFake = ScriptRunner::SetFake([this](const QString& op, const QVariantList& args) {
      operations << op;
      ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
      const ScriptReply reply = ScriptRunner::Send(op, args);
      ScriptRunner::SetFake(self);
      return reply;
    });
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    window.emplace();
    ASSERT_TRUE(player.Start());
    GlobalModule::iTunesResponsive = true;
    PlaylistManager::LoadList();
    Browser::Open();
    operations.clear();
  }
  void TearDown() override {
    player.Stop();
    window.reset();
    iTunesAccessManager::LaunchOverride = nullptr;
    delete iTunesAccessManager::tmrProcess.data();
    ScriptRunner::SetFake(previousFake);
    Browser::list = nullptr;
    Browser::nav = nullptr;
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ClearCache();
  }

  static QString RawStatus() {
    ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
    const QString status = QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status()));
    ScriptRunner::SetFake(self);
    return status;
  }
  static QString Status(const char* tag) { return PXMLmodule::GetPXML(RawStatus(), QString::fromUtf8(tag)); }
  QStringList Titles() const { return QStringList(list.rows.Title.begin(), list.rows.Title.end()); }
  int Row(const QString& title) const { return int(Titles().indexOf(title)); }
  void Choose(const QString& title) {
    ASSERT_GE(Row(title), 0) << title.toStdString();
    list.SetListIndex(Row(title), false, false);
    Browser::FireListAction();
  }
  // A double click on the row as the user makes it: painted, then pressed twice.
  void DoubleClick(int row) {
    list.ScrollToRow(row, true);
    ScreenSurface s(list.width(), list.height(), 1);
    list.Draw(s.g, -1, -1, -1, -1);
    const int y = list.RowMaxY(row) - 4;
    MouseEvents::Click(list, 60, y);
    WaitTicks(1);
    MouseEvents::Click(list, 60, y);
  }
  // The player's own view of a playlist: titles with their track ids and enabled flags.
  static QString PlaylistReply(const QString& id) {
    ScriptRunner::Fake self = ScriptRunner::SetFake(nullptr);
    const QString reply = QString::fromUtf8(_x_BrowserGetListPlaylist(ScriptArguments::BrowserPlaylist(id)));
    ScriptRunner::SetFake(self);
    return reply;
  }

  PlayerProcess player;
  BrowserOwnedList list;
  PathNavigator nav;
  QStringList operations;
  // The main window around the browser: its bezel, and what its status poll learns plays.
  std::optional<WindowAroundBrowser> window;
  ScriptRunner::Fake previousFake;
};

TEST_F(BrowserLibraryEndToEnd, AlbumsListTheLibrarysAlbumsSortedAndOpenOneToItsSongs) {
  Choose("Albums");
  ASSERT_EQ(operations, QStringList{"BrowserGetList"});
  const QStringList albums = Titles();
  ASSERT_GT(albums.size(), 3);
  const QStringList keys = GlobalModule::GetSortArray(albums);
  for (qsizetype i = 1; i < keys.size(); ++i) {
    EXPECT_LE(keys[i - 1].compare(keys[i], Qt::CaseInsensitive), 0) << albums[i - 1].toStdString();
  }
  for (int row = 0; row < list.ListCount(); ++row) {
    EXPECT_EQ(list.rows.Kind.At(size_t(row)).toString(), "alm");
    EXPECT_FALSE(list.rows.Note.At(size_t(row)).trimmed().isEmpty()) << albums[row].toStdString();
  }

  // The album's level: the album and its artist, then its songs.
  const QString album = albums[1];
  operations.clear();
  Choose(album);
  EXPECT_EQ(operations, QStringList{"BrowserDoSearch"});
  EXPECT_EQ(Browser::sHistoryTitle.last(), album);
  ASSERT_GT(list.ListCount(), 0);
  EXPECT_EQ(list.rows.Title[0], album);
  int songs = 0;
  for (int row = 0; row < list.ListCount(); ++row) {
    if (list.rows.Kind.At(size_t(row)).toString() != "sng") continue;
    ++songs;
    EXPECT_FALSE(list.rows.Tag.At(size_t(row)).isEmpty());
  }
  EXPECT_GT(songs, 0);

  // With the player stopped the category comes back from the cache within 600 seconds.
  Browser::HistoryJumpTo(0);
  player.Stop();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !GlobalModule::iTunesIsOpen(); }, 5000));
  operations.clear();
  const qint64 later = BrowserCache::CurrentSeconds() + 300;  // an age of 0 would read as not cached
  BrowserCache::CurrentSecondsOverride = [later] { return later; };
  list.SetListIndex(Row("Albums"), false, false);
  Browser::LoadList("list_alm");
  BrowserCache::CurrentSecondsOverride = nullptr;
  EXPECT_TRUE(operations.isEmpty()) << operations.join(",").toStdString();
  EXPECT_EQ(Titles(), albums);
}

// The player has gone and the user opens a category: the program starts the player, and the
// list shows the new player's values rather than "Empty" for a request that found no player yet.
TEST_F(BrowserLibraryEndToEnd, ACategoryOpenedWhileTheProgramStartsThePlayerShowsItsValues) {
  player.Stop();
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return !GlobalModule::iTunesIsOpen(); }, 5000));
  GlobalModule::iTunesResponsive = false;  // as the status poll finds it
  BrowserCache::ClearCache();
  int launches = 0;
  iTunesAccessManager::LaunchOverride = [this, &launches](const QString&) {
    ++launches;
    return player.Launch();
  };
  operations.clear();
  Choose("Artists");
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(operations, QStringList{"BrowserGetList"});
  ASSERT_GT(list.ListCount(), 3);
  for (int row = 0; row < list.ListCount(); ++row) EXPECT_EQ(list.rows.Kind.At(size_t(row)).toString(), "art");
  // The player's answer is what the reply cache keeps for the next opening.
  EXPECT_TRUE(BrowserCache::GetCache("art").contains(list.rows.Title.At(0).toUtf8()));
}

TEST_F(BrowserLibraryEndToEnd, ASearchFindsTheTitlesAndADoubleClickPlaysTheSong) {
  const QString library = PlaylistManager::PlaylistID(PlaylistManager::LookupPlaylistByKind(1));
  const QString all = PlaylistReply(library);
  const QStringList titles = PXMLmodule::GetPXML(all, "sng").split("</>");
  Browser::LoadSearch("rain", QString(), QString(), false);
  QStringList found;
  for (int row = 0; row < list.ListCount(); ++row) {
    if (list.rows.Kind.At(size_t(row)).toString() == "sng") found << list.rows.Title[size_t(row)];
  }
  int holding = 0;
  for (const QString& title : titles) {
    if (!title.contains("rain", Qt::CaseInsensitive)) continue;
    ++holding;
    EXPECT_TRUE(found.contains(title)) << title.toStdString();
  }
  ASSERT_GT(holding, 0);

  // The double click below is aimed at a line of the list view.
  list.SetGridView(false);
  const int row = Row(found.first());
  const QString trackID = list.rows.Tag[size_t(row)];
  DoubleClick(row);
  EXPECT_TRUE(operations.contains("BrowserCreatePlaylist")) << operations.join(",").toStdString();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Status("trackid") == trackID; }, 5000));
}

// Home, Artists, an artist, one of their songs: in both views the artist's level lists their songs
// (the row's title outlives the list being emptied under it), and choosing a song plays that song.
TEST_F(BrowserLibraryEndToEnd, AnArtistsSongsListAndPlayInBothViews) {
  for (const bool grid : {true, false}) {
    SCOPED_TRACE(grid ? "grid" : "list");
    Browser::HistoryJumpTo(0);
    Choose("Artists");
    list.SetGridView(grid);
    ASSERT_GE(Row("Amber Static"), 0);
    const int row = Row("Amber Static");
    EXPECT_EQ(list.rows.Note[size_t(row)], "15 songs");
    operations.clear();
    Choose("Amber Static");
    EXPECT_EQ(Browser::sHistoryTitle.value(Browser::iHistoryPosition), "Amber Static");
    QList<int> songs;
    for (int r = 0; r < list.ListCount(); ++r) {
      if (list.rows.Kind.At(size_t(r)).toString() == "sng") songs << r;
    }
    ASSERT_EQ(songs.size(), 15) << Titles().join(", ").toStdString();

    // A double click on the third song, then Return on the fifth, then its play button.
    list.SetGridView(false);
    const auto plays = [&](int r) {
      const QString trackID = list.rows.Tag[size_t(r)];
      return TestEnvironment::WaitUntil([&] { return Status("trackid") == trackID; }, 5000);
    };
    DoubleClick(songs[2]);
    EXPECT_TRUE(plays(songs[2])) << operations.join(",").toStdString();
    list.SetListIndex(songs[4], false, false);
    Browser::FireListAction();
    EXPECT_TRUE(plays(songs[4])) << operations.join(",").toStdString();
    Browser::ListButtonAction(songs[6], "play");
    EXPECT_TRUE(plays(songs[6])) << operations.join(",").toStdString();
    Browser::HistoryBack();
    Browser::HistoryBack();
  }
}

TEST_F(BrowserLibraryEndToEnd, AddingTwiceReportsTheDuplicateAndTheCheckBoxReachesThePlayer) {
  Choose("Road Trip");
  ASSERT_GT(list.ListCount(), 1);
  const QString target = Browser::GetTargetID();
  ASSERT_FALSE(target.isEmpty());
  const int row = 0;
  const QString trackID = list.rows.Tag[size_t(row)];
  ASSERT_EQ(list.rows.ButtonAdd[size_t(row)], "add");
  EXPECT_FALSE(PXMLmodule::GetPXML(PlaylistReply(target), "trackid").split("</>").contains(trackID));
  emit list.ButtonAction(row, "add");
  EXPECT_TRUE(PXMLmodule::GetPXML(PlaylistReply(target), "trackid").split("</>").contains(trackID));
  EXPECT_EQ(window->Bezel(), 10);  // added
  emit list.ButtonAction(row, "add");
  EXPECT_EQ(window->Bezel(), 19);  // already there

  // The check box: the player's enabled flag follows, and so does the mark.
  const auto enabled = [&] {
    const QString reply = PlaylistReply(Browser::sHistoryTarget.last());
    const int at = int(PXMLmodule::GetPXML(reply, "trackid").split("</>").indexOf(trackID));
    return PXMLmodule::GetPXML(reply, "enabled").split("</>").value(at);
  };
  const QString before = enabled();
  const bool markBefore = list.rows.RowChecked[size_t(row)].value_or(false);
  emit list.ButtonAction(row, " checkbox");
  EXPECT_NE(enabled(), before);
  EXPECT_EQ(list.rows.RowChecked[size_t(row)], !markBefore);
  EXPECT_EQ(enabled() == "true", !markBefore);

  // Playing a song of the playlist marks its row, and only its row.
  Browser::PlayFromList(1);
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Status("trackid") == list.rows.Tag[1]; }, 5000));
  (*window)->nowPlaying().CheckID_Step2(RawStatus());  // the window's status poll
  ASSERT_EQ(Browser::CurrentTrackID(), list.rows.Tag[1]);
  Browser::UpdateHighlights(false, 0);
  EXPECT_TRUE(list.rows.Highlighted[1]);
  EXPECT_FALSE(list.rows.Highlighted[0]);
}

// The list's look as the window paints it, taken every few milliseconds while a level opens the
// program's own way: the player's replies (or the cache's) arrive while the window goes on.
class ListFrames {
 public:
  explicit ListFrames(LargeList& list) : list_(list) {
    timer_.setInterval(3);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Take(); });
    timer_.start();
  }
  // The frames painted while the new rows were in the list and a transition ran: the ones that
  // bring those rows in.
  const std::vector<QImage>& WithRows() const { return withRows_; }
  void Take() {
    if (!list_.isAnimating() || list_.ListCount() == 0) return;
    withRows_.push_back(list_.grab().toImage().convertToFormat(QImage::Format_RGB32));
  }

 private:
  LargeList& list_;
  QTimer timer_;
  std::vector<QImage> withRows_;
};

// The share of pixels in which two pictures of one size differ.
double Differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1;
  qint64 differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) differ += (p[x] & 0xFFFFFF) != (q[x] & 0xFFFFFF);
  }
  return double(differ) / (qint64(a.width()) * a.height());
}

// A frame between two looks: a slide or a fade shows neither the look before nor the one after,
// nor an empty list (a frame that has only the list's border line).
bool Between(const QImage& frame, const QImage& before, const QImage& after) {
  QImage blank(frame.size(), QImage::Format_RGB32);
  blank.fill(frame.pixel(frame.width() - 1, frame.height() - 1));
  return Differing(frame, before) > 0.005 && Differing(frame, after) > 0.005 && Differing(frame, blank) > 0.01;
}

// A category, a category again from the cache, a playlist and a search that opens a level: while
// each level's rows come in, the list shows frames between the look before and the new rows (its
// slide, or its fade over "Loading..."), not a still page and then the rows at once.
TEST_F(BrowserLibraryEndToEnd, OpeningALevelWhoseRowsComeLaterSlidesOrFadesThemIn) {
  ScriptRunner::SetFake(nullptr);  // no fake player: the fills wait for the real one's replies
  list.show();
  ASSERT_TRUE(list.isVisible());
  const auto settled = [&] { return !BrowserListFill::Pending() && !list.isAnimating(); };
  const struct {
    const char* name;
    const char* from;  // the level to start from: "" home
    const char* open;
    bool minutesLater;  // the category's reply is in the cache and a few minutes old
  } cases[] = {
      {"a category", "", "Artists", false},
      {"a category from the cache", "", "Artists", true},
      {"a playlist", "", "Road Trip", false},
      {"a search level", "Artists", "Amber Static", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 later = BrowserCache::CurrentSeconds() + 300;
    if (c.minutesLater) BrowserCache::CurrentSecondsOverride = [later] { return later; };
    Browser::HistoryJumpTo(0);
    if (*c.from) {
      Choose(QString::fromUtf8(c.from));
      ASSERT_TRUE(TestEnvironment::WaitUntil(settled, 10000));
    }
    ASSERT_TRUE(TestEnvironment::WaitUntil(settled, 10000));
    const QImage before = list.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::optional<ListFrames> frames(std::in_place, list);
    Choose(QString::fromUtf8(c.open));
    ASSERT_TRUE(TestEnvironment::WaitUntil(settled, 10000));
    const std::vector<QImage> shown = frames->WithRows();
    frames.reset();
    EXPECT_EQ(Browser::sHistoryTitle.value(Browser::iHistoryPosition), QString::fromUtf8(c.open));
    ASSERT_GT(list.ListCount(), 0);
    const QImage after = list.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto between =
        std::count_if(shown.begin(), shown.end(), [&](const QImage& frame) { return Between(frame, before, after); });
    EXPECT_GT(between, 0) << shown.size() << " frames painted while the rows were in";
    BrowserCache::CurrentSecondsOverride = nullptr;
  }
}

}  // namespace
