// The control bar's links, Tunemarks and Last 10 buttons: where their menus open, which submenus
// the links menu carries, its icons made once, and a menu released after it closes.
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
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
    const MenuPlacement placement =
        MenuPlacement::Place(QRect(10, c.buttonTop, 15, 42), screen, c.room, c.fullScreen, c.mouseY);
    EXPECT_EQ(placement.at, c.at) << c.name;
    EXPECT_EQ(placement.upwards, c.upwards) << c.name;
    EXPECT_EQ(placement.addAtEnd, c.addAtEnd) << c.name;
    // A menu opening upwards stands on the button's top edge; one opening downwards hangs from the
    // button's foot (this one fits in the least room below of the table; a taller one is below).
    EXPECT_EQ(placement.TopLeftFor(QSize(200, 30)), c.upwards ? c.at - QPoint(0, 30) : c.at) << c.name;
  }
  // A second screen below the first counts from its own top.
  const MenuPlacement lower =
      MenuPlacement::Place(QRect(10, 900, 15, 42), QRect(0, 800, 1280, 200), kLinkMenuRoom, false, 0);
  EXPECT_EQ(lower.at, QPoint(10, 942));
}

// A menu taller than the room below its button opens above it wherever the bar stands, not only
// where the room is under the button's figure: the links menu of some 310 px from a bar 170 px
// above the screen's foot stands on its button.
TEST(MenuPlacement, AMenuTallerThanTheRoomBelowOpensAboveItsButton) {
  const QRect screen(0, 0, 1920, 1080);
  struct Case {
    const char* name;
    int roomBelow;  // between the button's foot and the screen's
    int room;       // the button's figure
    int menuHeight;
    bool upwards;
  };
  const Case cases[] = {
      {"links menu, bar 170 px up", 170, kLinkMenuRoom, 310, true},
      {"links menu that fits", 400, kLinkMenuRoom, 310, false},
      {"exactly fits", 310, kLinkMenuRoom, 310, false},
      {"one pixel short", 309, kLinkMenuRoom, 310, true},
      {"tunemarks menu, bar mid-screen", 500, kTunemarkMenuRoom, 700, true},
      {"recent menu within its figure", 279, kRecentMenuRoom, 50, true},
      {"recent menu below its figure", 300, kRecentMenuRoom, 50, false},
      // Fits neither way: it opens where more of it shows, here below a button near the top.
      {"taller than the screen's room above too", 1000, kLinkMenuRoom, 1010, false},
  };
  for (const Case& c : cases) {
    const QRect button(300, 1080 - c.roomBelow - 42, 15, 42);
    const MenuPlacement placement = MenuPlacement::Place(button, screen, c.room, false, 100);
    const QSize menu(200, c.menuHeight);
    EXPECT_EQ(placement.OpensUpwards(menu), c.upwards) << c.name;
    const QPoint expected = c.upwards ? QPoint(300, button.top() - c.menuHeight) : QPoint(300, button.top() + 42);
    EXPECT_EQ(placement.TopLeftFor(menu), expected) << c.name;
  }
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
  for (const Case& c :
       {Case{true, true, true, true, {noSong}}, Case{true, false, true, true, {noSong, "-", "Tunemarks"}},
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

// Each button's menu opens upwards, standing on the button and leaving it in sight, at the foot of
// the screen and wherever less room than the menu's height is left below the button; given only
// the corner where it opens, the toolkit pushes a menu that does not fit below up over its own
// button. With room for it (and the button's figure) it hangs from the button's foot.
TEST_F(TunemarkButtons, AMenuThatDoesNotFitBelowItsButtonOpensAboveIt) {
  Preferences::ViewTunemarks = true;
  window->show();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  using Action = void (TunemarksPane::*)(cImageButton*);
  const struct {
    const char* name;
    cImageButton* button;
    Action open;
    int figure;
  } buttons[] = {{"links", window->cLinkMenu(), &TunemarksPane::cLinkMenu_Action, kLinkMenuRoom},
                 {"tunemarks", window->cTunemarkMenu(), &TunemarksPane::cTunemarkMenu_Action, kTunemarkMenuRoom},
                 {"recent", window->cRecentMenu(), &TunemarksPane::cRecentMenu_Action, kRecentMenuRoom}};
  for (const auto& b : buttons) {
    b.button->setVisible(true);
    // Opens the menu with `roomBelow` pixels between the button's foot and the screen's; the
    // menu's and the button's frames on the screen.
    const auto open = [&](int roomBelow, QRect* menu, QRect* button) {
      const int foot = b.button->mapToGlobal(QPoint(0, b.button->height())).y();
      window->move(window->pos() + QPoint(0, screen.bottom() + 1 - roomBelow - foot));
      if (!TestEnvironment::WaitUntil(
              [&] {
                return b.button->mapToGlobal(QPoint(0, b.button->height())).y() == screen.bottom() + 1 - roomBelow;
              },
              5000)) {
        return false;
      }
      *button = QRect(b.button->mapToGlobal(QPoint(0, 0)), b.button->size());
      QTimer::singleShot(0, [menu] {
        QWidget* shown = QApplication::activePopupWidget();
        if (!shown) return;
        *menu = shown->geometry();
        shown->close();
      });
      (window->tunemarksPane().*b.open)(b.button);
      return menu->isValid();
    };
    QRect menu, button;
    ASSERT_TRUE(open(10, &menu, &button)) << b.name;
    EXPECT_FALSE(menu.intersects(button)) << b.name << ": the menu covers its button";
    EXPECT_EQ(menu.bottom() + 1, button.top()) << b.name;
    const int height = menu.height();

    for (const int roomBelow : {std::max(height - 5, b.figure), std::max(height, b.figure) + 20}) {
      const bool upwards = roomBelow < height || roomBelow < b.figure;
      QRect menuAt, buttonAt;
      ASSERT_TRUE(open(roomBelow, &menuAt, &buttonAt)) << b.name << ", " << roomBelow << " px below";
      EXPECT_FALSE(menuAt.intersects(buttonAt))
          << b.name << ", " << roomBelow << " px below: the menu covers its button";
      EXPECT_EQ(upwards ? menuAt.bottom() + 1 : menuAt.top(), upwards ? buttonAt.top() : buttonAt.bottom() + 1)
          << b.name << ", " << roomBelow << " px below, " << (upwards ? "above" : "below") << " its button";
    }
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
      {"added",
       [&] {
         TunemarkManager::favorite_track.push_back(song("Three"));
         TunemarkManager::favorite_id.push_back(3);
       },
       {"Add Tunemark", "-", "One - Artist", "Two - Artist", "Three - Artist", "-"}},
      {"retitled",
       [&] { TunemarkManager::favorite_track[1].Title = QStringLiteral("Deux"); },
       {"Add Tunemark", "-", "One - Artist", "Deux - Artist", "Three - Artist", "-"}},
      {"removed",
       [&] {
         TunemarkManager::favorite_track.erase(TunemarkManager::favorite_track.begin());
         TunemarkManager::favorite_id.erase(TunemarkManager::favorite_id.begin());
       },
       {"Add Tunemark", "-", "Deux - Artist", "Three - Artist", "-"}},
      {"emptied",
       [&] {
         TunemarkManager::favorite_track.clear();
         TunemarkManager::favorite_id.clear();
       },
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
