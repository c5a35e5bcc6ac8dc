// The control bar's links, Tunemarks and Last 10 buttons: where their menus open, which submenus
// the links menu carries, its icons made once, and a menu released after it closes.
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "controls/cImageButton.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "support/TestEnvironment.h"
#include "tunemarks/MenuPlacement.h"
#include "tunemarks/TunemarkManager.h"
#include "tunemarks/TunemarksPane.h"

namespace {

TEST(MenuPlacement, UnderTheButtonWhenThereIsRoomElseUpwardsFromItsTop) {
  const QRect screen(0, 0, 1280, 800);
  struct Case {
    const char* name;
    int buttonTop;  // a 15 x 42 button
    int room;
    bool fullScreen;
    int mouseY;
    QPoint at;
    bool upwards;
    bool addAtEnd;
  };
  // Exactly 36 px below the button: enough for the Tunemarks menu, not for the links menu.
  const int tight = 800 - 36 - 42;
  const Case cases[] = {
      {"links, 36 px", tight, kLinkMenuRoom, false, 100, {10, tight}, true, false},
      {"tunemarks, 36 px", tight, kTunemarkMenuRoom, false, 100, {10, tight + 42}, false, false},
      {"recent, 279 px", 800 - 279 - 42, kRecentMenuRoom, false, 100, {10, 800 - 279 - 42}, true, false},
      {"recent, 280 px", 800 - 280 - 42, kRecentMenuRoom, false, 100, {10, 800 - 280}, false, false},
      {"full screen", 100, kTunemarkMenuRoom, true, 100, {10, 100}, true, true},
      {"mouse in the lowest 60 px", 100, kTunemarkMenuRoom, false, 741, {10, 142}, false, true},
      {"mouse just above them", 100, kTunemarkMenuRoom, false, 740, {10, 142}, false, false},
  };
  for (const Case& c : cases) {
    const MenuPlacement placement = MenuPlacement::Place(QRect(10, c.buttonTop, 15, 42), screen, c.room, c.fullScreen, c.mouseY);
    EXPECT_EQ(placement.at, c.at) << c.name;
    EXPECT_EQ(placement.upwards, c.upwards) << c.name;
    EXPECT_EQ(placement.addAtEnd, c.addAtEnd) << c.name;
    // A menu opening upwards stands on the button's top edge; one opening downwards hangs from the
    // button's foot.
    EXPECT_EQ(placement.TopLeftFor(QSize(200, 120)), c.upwards ? c.at - QPoint(0, 120) : c.at) << c.name;
  }
  // A second screen below the first counts from its own top.
  const MenuPlacement lower = MenuPlacement::Place(QRect(10, 900, 15, 42), QRect(0, 800, 1280, 200), kLinkMenuRoom, false, 0);
  EXPECT_EQ(lower.at, QPoint(10, 942));
}

class TunemarkButtons : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    TunemarkManager::ResetForTest();
    viewTunemarks = Preferences::ViewTunemarks;
    viewRecent = Preferences::ViewRecent;
  }
  void TearDown() override {
    Preferences::ViewTunemarks = viewTunemarks;
    Preferences::ViewRecent = viewRecent;
    TunemarkManager::ResetForTest();
    MainWindowTest::TearDown();
  }
  QStringList Titles(QMenu* menu) {
    QStringList titles;
    for (QAction* a : menu->actions()) titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return titles;
  }
  bool viewTunemarks = false;
  bool viewRecent = false;
};

TEST_F(TunemarkButtons, TheLinksMenuCarriesTheListsWhoseButtonsAreNotOffered) {
  window->show();
  TunemarksPane& pane = window->tunemarksPane();
  struct Case {
    bool viewTunemarks, tunemarksShown, viewRecent, recentShown;
    QStringList tail;
  };
  const QString noSong = QStringLiteral("Play a Song to See Links");
  for (const Case& c : {Case{true, true, true, true, {noSong}}, Case{true, false, true, true, {noSong, "-", "Tunemarks"}},
                        Case{true, true, false, true, {noSong, "-", "Last 10"}},
                        Case{false, true, true, false, {noSong, "-", "Last 10", "Tunemarks"}}}) {
    Preferences::ViewTunemarks = c.viewTunemarks;
    Preferences::ViewRecent = c.viewRecent;
    window->cTunemarkMenu()->setVisible(c.tunemarksShown);
    window->cRecentMenu()->setVisible(c.recentShown);
    std::unique_ptr<QMenu> menu(pane.BuildLinkMenu(false));
    EXPECT_EQ(Titles(menu.get()), c.tail);
  }
  // The submenu icons are made by the first menu that needs them and kept.
  const PicturePtr heart = pane.state().pMenuIconTuneMarks;
  const PicturePtr clock = pane.state().pMenuIconLast10;
  ASSERT_NE(heart, nullptr);
  ASSERT_NE(clock, nullptr);
  std::unique_ptr<QMenu> again(pane.BuildLinkMenu(false));
  EXPECT_EQ(pane.state().pMenuIconTuneMarks, heart);
  EXPECT_EQ(pane.state().pMenuIconLast10, clock);
}

// At the foot of the screen each button's menu opens upwards, standing on the button and leaving it
// in sight; given only the corner where it opens, the toolkit pushes a menu that does not fit below
// up over its own button.
TEST_F(TunemarkButtons, AtTheFootOfTheScreenTheMenusOpenAboveTheirButtons) {
  Preferences::ViewTunemarks = true;
  window->show();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  using Action = void (TunemarksPane::*)(cImageButton*);
  const struct {
    const char* name;
    cImageButton* button;
    Action open;
  } buttons[] = {{"links", window->cLinkMenu(), &TunemarksPane::cLinkMenu_Action},
                 {"tunemarks", window->cTunemarkMenu(), &TunemarksPane::cTunemarkMenu_Action}};
  for (const auto& b : buttons) {
    b.button->setVisible(true);
    // The button's foot 10 px above the screen's.
    const int foot = b.button->mapToGlobal(QPoint(0, b.button->height())).y();
    window->move(window->pos() + QPoint(0, screen.bottom() + 1 - 10 - foot));
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [&] { return b.button->mapToGlobal(QPoint(0, b.button->height())).y() == screen.bottom() + 1 - 10; }, 5000))
        << b.name;
    const QRect button(b.button->mapToGlobal(QPoint(0, 0)), b.button->size());
    QRect menu;
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activePopupWidget();
      if (!shown) return;
      menu = shown->geometry();
      shown->close();
    });
    (window->tunemarksPane().*b.open)(b.button);
    ASSERT_TRUE(menu.isValid()) << b.name;
    EXPECT_FALSE(menu.intersects(button)) << b.name << ": the menu covers its button";
    EXPECT_EQ(menu.bottom() + 1, button.top()) << b.name;
  }
}

TEST(TunemarksMenuIcon, TheWhiteFrameIsTransparentAndTheDarkSourceOpaque) {
  const PicturePtr black = Picture::Create(32, 32);
  black->MutableImage().fill(Qt::black);
  const PicturePtr icon = TunemarksPane::MenuIcon(black);
  ASSERT_NE(icon, nullptr);
  EXPECT_LE(icon->Width(), 16);
  EXPECT_LE(icon->Height(), 16);
  const QImage composite = icon->Composite();
  EXPECT_LT(qAlpha(composite.pixel(0, 0)), 64);
  EXPECT_GT(qAlpha(composite.pixel(composite.width() / 2, composite.height() / 2)), 192);
}

TEST_F(TunemarkButtons, ThePoppedUpMenuIsReleasedAfterItCloses) {
  window->show();
  QPointer<QMenu> shown;
  QStringList titles;
  QTimer::singleShot(0, [&] {
    shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!shown) return;
    titles = Titles(shown);
    shown->close();
  });
  window->tunemarksPane().cRecentMenu_Action(window->cRecentMenu());
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(titles, (QStringList{"The Last 10 tracks", "will be listed here."}));
  EXPECT_TRUE(shown->actions().isEmpty());  // taken apart at once, released from the event loop
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
}

// The Tunemarks menu is kept between openings (thousands of tunemarks take seconds to build), yet
// every opening, from its button or from the links menu, shows the list as it is then.
TEST_F(TunemarkButtons, TheKeptTunemarksMenuShowsTheListAsItIsAtEachOpening) {
  window->show();
  Preferences::ViewTunemarks = false;  // the links menu carries the Tunemarks submenu too
  TunemarksPane& pane = window->tunemarksPane();
  const auto song = [](const char* title) {
    TrackInfo track;
    track.Title = QString::fromLatin1(title);
    track.Artist = QStringLiteral("Artist");
    return track;
  };
  // What the button's popup shows, and the very menu and items that showed it.
  struct Opening {
    QPointer<QMenu> menu;
    QList<QAction*> items;
    QStringList titles;
  };
  const auto open = [&] {
    Opening seen;
    QTimer::singleShot(0, [&] {
      seen.menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!seen.menu) return;
      seen.items = seen.menu->actions();
      seen.titles = Titles(seen.menu);
      seen.menu->close();
    });
    pane.cTunemarkMenu_Action(window->cTunemarkMenu());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seen;
  };
  const auto linksSubmenuTitles = [&] {
    std::unique_ptr<QMenu> links(pane.BuildLinkMenu(false));
    QMenu* tunemarks = links->actions().last()->menu();
    return tunemarks ? Titles(tunemarks) : QStringList();
  };

  TunemarkManager::favorite_track = {song("One"), song("Two")};
  TunemarkManager::favorite_id = {1, 2};
  const Opening first = open();
  ASSERT_FALSE(first.menu.isNull());
  const QStringList two{"Add Tunemark", "-", "One - Artist", "Two - Artist", "-"};
  EXPECT_EQ(first.titles, two);
  const Opening again = open();
  EXPECT_EQ(again.menu, first.menu) << "kept, not released";
  EXPECT_EQ(again.items, first.items) << "an unchanged list is not rebuilt";
  EXPECT_EQ(again.titles, two);

  struct Change {
    const char* name;
    std::function<void()> apply;
    QStringList titles;
  };
  const Change changes[] = {
      {"added", [&] { TunemarkManager::favorite_track.push_back(song("Three"));
                      TunemarkManager::favorite_id.push_back(3); },
       {"Add Tunemark", "-", "One - Artist", "Two - Artist", "Three - Artist", "-"}},
      {"retitled", [&] { TunemarkManager::favorite_track[1].Title = QStringLiteral("Deux"); },
       {"Add Tunemark", "-", "One - Artist", "Deux - Artist", "Three - Artist", "-"}},
      {"removed", [&] { TunemarkManager::favorite_track.erase(TunemarkManager::favorite_track.begin());
                        TunemarkManager::favorite_id.erase(TunemarkManager::favorite_id.begin()); },
       {"Add Tunemark", "-", "Deux - Artist", "Three - Artist", "-"}},
      {"emptied", [&] { TunemarkManager::favorite_track.clear(); TunemarkManager::favorite_id.clear(); },
       {"Add Tunemark", "-", "What are Tunemarks?"}},
  };
  for (const Change& change : changes) {
    change.apply();
    EXPECT_EQ(open().titles, change.titles) << change.name;
    EXPECT_EQ(linksSubmenuTitles(), change.titles) << change.name << ", in the links menu";
    // Taking the links menu apart leaves the kept menu whole.
    EXPECT_EQ(open().titles, change.titles) << change.name << ", after the links menu";
  }
}

}  // namespace
