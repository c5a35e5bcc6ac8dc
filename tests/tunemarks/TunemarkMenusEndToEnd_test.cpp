// The control bar's menus against the stand-in player on its sample library, as a user meets
// them: the links button's menu for the playing song opens the encyclopedia's page for the artist,
// Ctrl+D keeps the song as a tunemark that the Tunemarks button's menu then shows with its
// artwork, and "Share..." opens the share window with the song's summary. Screenshots of the open
// links menu and of the share window go to VARNOLITE_SCREENSHOT_DIR when it is set.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <utility>

#include "app/App.h"
#include "app/AppSeams.h"
#include "app/MenuBar1.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/cImageButton.h"
#include "core/AlbumArt_Cleanup.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "platform/UrlOpener.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarksPane.h"
#include "tunemarks/winShare.h"

namespace {

// Records the addresses the program would open, for its lifetime.
struct RecordingDesktop {
  RecordingDesktop()
      : previous(UrlOpener::SetOpenerForTest([this](const QUrl& url) {
          opened << url.toString(QUrl::FullyEncoded);
          return true;
        })) {}
  ~RecordingDesktop() { UrlOpener::SetOpenerForTest(previous); }
  QStringList opened;
  UrlOpener::Opener previous;
};

// Waits (bounded) for the popup that `open` shows, hands it to `use`, and closes it if `use` did not.
void WithPopup(const std::function<void()>& open, const std::function<void(QMenu* menu)>& use) {
  QTimer finder;
  int tries = 0;
  QObject::connect(&finder, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      if (++tries > 100) finder.stop();
      return;
    }
    finder.stop();
    use(menu);
    if (menu->isVisible()) menu->close();
  });
  finder.start(50);
  open();
  finder.stop();
}

// Chooses the item as a user would, with a click on it.
bool ClickItem(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() != text) continue;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    return true;
  }
  return false;
}

QStringList Texts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions())
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text().trimmed());
  return texts;
}

class TunemarkMenusWithPlayer : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    TunemarkManager::ResetForTest();
    TestEnvironment::InstallDialogRecorder();
    viewTunemarks = Preferences::ViewTunemarks;
    viewRecent = Preferences::ViewRecent;
    showArt = Preferences::ShowAlbumArtInMenus;
    Preferences::ViewTunemarks = true;
    Preferences::ViewRecent = true;
    Preferences::ShowAlbumArtInMenus = true;
  }
  void TearDown() override {
    if (winShare::HasInstance()) winShare::Instance()->close();
    MenuBar1::Instance().SetCommandHandler(nullptr);
    MenuBar1::Instance().SetRefresher(nullptr);
    app.reset();
    Preferences::ViewTunemarks = viewTunemarks;
    Preferences::ViewRecent = viewRecent;
    Preferences::ShowAlbumArtInMenus = showArt;
    TunemarkManager::ResetForTest();
    MainWindowTest::TearDown();
  }
  NowPlaying::State& Display() { return PartTestAccess::State(window->nowPlaying()); }
  QString PlayerField(const char* tag) {
    return StatusReply::Field(QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status())), QString::fromLatin1(tag));
  }

  PlayerProcess player;
  RecordingDesktop desktop;
  std::unique_ptr<App> app;
  bool viewTunemarks = false;
  bool viewRecent = false;
  bool showArt = false;
};

TEST_F(TunemarkMenusWithPlayer, LinksTunemarksAndShareFromTheControlBar) {
  ASSERT_TRUE(player.Start());
  app = std::make_unique<App>();
  app->SetSeams(AppSeams::Live());
  ASSERT_TRUE(app->ListenForPlayerEvents());
  // The menu bar's commands and its refresh before each key, bound as the application's run binds them.
  app->ApplicationAddMenuHandlers();
  MenuBar1::Instance().SetCommandHandler(
      [this](const QString& name, int index) { return app->HandleMenuCommand(name, index); });
  MenuBar1::Instance().SetRefresher([this] { app->Event_EnableMenuItems(); });
  window->resize(900, 600);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
  _x_iTunesAction(ScriptArguments::Action(1));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] {
        window->nowPlaying().CheckID(false);
        return !Display().que.title.isEmpty() && Display().que.title == PlayerField("nam");
      },
      10000));
  const TrackInfo playing = LinkManager::GetTrackInfoForCurrentTrack();

  // The links button's menu lists the playing song's links; "Wikipedia: Artist" opens the artist's page.
  QStringList links;
  WithPopup([&] { window->tunemarksPane().cLinkMenu_Action(window->cLinkMenu()); },
            [&](QMenu* menu) {
              links = Texts(menu);
              Screenshot(menu, "links_menu.png");
              ClickItem(menu, QString(4, QChar(0x00A0)) + QStringLiteral("Wikipedia: Artist"));
            });
  EXPECT_TRUE(links.contains(QStringLiteral("Share..."))) << links.join(u'|').toStdString();
  EXPECT_TRUE(links.contains(QStringLiteral("iTunes Store")));
  EXPECT_TRUE(links.contains(QStringLiteral("Wikipedia: Artist")));
  EXPECT_FALSE(links.contains(QStringLiteral("Tunemarks")));  // its own button is on the bar
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !desktop.opened.isEmpty(); }, 3000));
  EXPECT_EQ(desktop.opened, QStringList{LinkManager::WikipediaURL(AlbumArt::CleanupField(playing.Artist, false))});

  // Ctrl+D keeps the song; the Tunemarks button's menu shows it with its artwork.
  window->activateWindow();  // the closed popup may have taken the focus with it
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
  QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return TunemarkManager::favorite_track.size() == 1; }, 3000));
  EXPECT_EQ(TunemarkManager::favorite_track[0].Title, playing.Title);
  // The song's own artwork, once the display has put it in the artwork cache, not the generic icon.
  EXPECT_TRUE(TestEnvironment::WaitUntil(
      [&] {
        return TunemarkManager::GetIconCache(playing.Title, playing.Artist, playing.Album) != TunemarkManager::no_art;
      },
      10000));
  QString entry;
  bool entryHasIcon = false;
  WithPopup([&] { window->tunemarksPane().cTunemarkMenu_Action(window->cTunemarkMenu()); },
            [&](QMenu* menu) {
              Screenshot(menu, "tunemarks_menu.png");
              for (QAction* action : menu->actions()) {
                if (!action->menu()) continue;
                entry = action->text();
                entryHasIcon = !action->icon().isNull();
              }
            });
  EXPECT_TRUE(entry.startsWith(playing.Title.left(10))) << entry.toStdString();
  EXPECT_TRUE(entryHasIcon);

  // "Share..." opens the share window with the song's summary.
  WithPopup([&] { window->tunemarksPane().cLinkMenu_Action(window->cLinkMenu()); },
            [&](QMenu* menu) { ClickItem(menu, QStringLiteral("Share...")); });
  ASSERT_TRUE(TestEnvironment::WaitUntil([] { return winShare::HasInstance(); }, 3000));
  winShare* share = winShare::Instance();
  EXPECT_EQ(share->stHeader()->text(), LinkManager::GetSummary(playing));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return share->isVisible(); }, 3000));
  Screenshot(share, "share_window.png");
  share->btnCancel()->click();
  EXPECT_FALSE(winShare::HasInstance());
}

// The playing song's links menu is taller than the room left under a bar some 170 px above the
// screen's foot: it opens above its button, which stays in sight, on a real screen as in the
// placement's own test. A picture of the whole screen with the menu open goes to
// VARNOLITE_SCREENSHOT_DIR when it is set.
TEST_F(TunemarkMenusWithPlayer, ALinksMenuTallerThanTheRoomBelowTheBarOpensAboveItsButton) {
  ASSERT_TRUE(player.Start());
  app = std::make_unique<App>();
  app->SetSeams(AppSeams::Live());
  ASSERT_TRUE(app->ListenForPlayerEvents());
  window->resize(1200, 500);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 5000));
  _x_iTunesAction(ScriptArguments::Action(1));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] {
        window->nowPlaying().CheckID(false);
        return !Display().que.title.isEmpty() && Display().que.title == PlayerField("nam");
      },
      10000));
  // The links button on the bar, as the other two are.
  struct KeepLinks {
    bool saved = std::exchange(Preferences::ViewLinks, true);
    ~KeepLinks() { Preferences::ViewLinks = saved; }
  } keepLinks;
  window->playerBar().UpdatePlayer(false);
  cImageButton* links = window->cLinkMenu();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return links->isVisible(); }, 5000)) << "no links button on the bar";
  const QRect screen = window->screen()->geometry();
  const auto foot = [&] { return links->mapToGlobal(QPoint(0, links->height())).y(); };
  window->move(screen.left() + 40, window->pos().y() + screen.bottom() + 1 - 170 - foot());
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return foot() == screen.bottom() + 1 - 170; }, 5000))
      << "the button's foot is " << screen.bottom() + 1 - foot() << " px above the screen's";
  const QRect button(links->mapToGlobal(QPoint(0, 0)), links->size());
  QRect menuAt;
  WithPopup([&] { window->tunemarksPane().cLinkMenu_Action(links); },
            [&](QMenu* menu) {
              ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return menu->isVisible(); }, 3000));
              menuAt = menu->geometry();
              if (!ScreenshotFolder().isEmpty()) Screenshot(window->screen()->grabWindow(0), "links_menu_above.png");
            });
  ASSERT_TRUE(menuAt.isValid());
  EXPECT_GT(menuAt.height(), 170) << "the menu fits below: the test proves nothing";
  EXPECT_FALSE(menuAt.intersects(button)) << "the menu covers its button";
  EXPECT_EQ(menuAt.bottom() + 1, button.top());
}

}  // namespace
