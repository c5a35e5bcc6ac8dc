// The control bar's links, Tunemarks and Last 10 buttons: where their menus open, which submenus
// the links menu carries, its icons made once, and a menu released after it closes.
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "controls/cImageButton.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/tunemarkspane/MenuPlacement.h"
#include "mainwindow/tunemarkspane/TunemarksPane.h"
#include "tunemarks/TunemarkManager.h"

namespace {

TEST(MenuPlacement, UnderTheButtonWhenThereIsRoomElseFromItsTop) {
  const QRect screen(0, 0, 1280, 800);
  struct Case {
    const char* name;
    int buttonTop;  // a 15 x 42 button
    // The height that must be free between the button's lower edge and the bottom of the screen
    // for the menu to open below.
    int room;
    bool fullScreen;
    int mouseY;
    QPoint at;
    bool addAtEnd;
  };
  // Exactly 36 px below the button: enough for the Tunemarks menu, not for the links menu.
  const int tight = 800 - 36 - 42;
  // An exact fit counts as room: the recent menu opens below with 280 px and from the button's top
  // with 279. Full screen opens from the top even with 658 px free. The mouse alters only
  // addAtEnd, from 741 on (800 - 60 = 740 is still outside), and leaves the position as it was.
  const Case cases[] = {
      {"links, 36 px", tight, kLinkMenuRoom, false, 100, {10, tight}, false},
      {"tunemarks, 36 px", tight, kTunemarkMenuRoom, false, 100, {10, tight + 42}, false},
      {"recent, 279 px", 800 - 279 - 42, kRecentMenuRoom, false, 100, {10, 800 - 279 - 42}, false},
      {"recent, 280 px", 800 - 280 - 42, kRecentMenuRoom, false, 100, {10, 800 - 280}, false},
      {"full screen", 100, kTunemarkMenuRoom, true, 100, {10, 100}, true},
      {"mouse in the lowest 60 px", 100, kTunemarkMenuRoom, false, 741, {10, 142}, true},
      {"mouse just above them", 100, kTunemarkMenuRoom, false, 740, {10, 142}, false},
  };
  for (const Case& c : cases) {
    const MenuPlacement placement = MenuPlacement::Place(QRect(10, c.buttonTop, 15, 42), screen, c.room, c.fullScreen, c.mouseY);
    EXPECT_EQ(placement.at, c.at) << c.name;
    EXPECT_EQ(placement.addAtEnd, c.addAtEnd) << c.name;
  }
  // A second screen below the first counts from its own top.
  const MenuPlacement lower = MenuPlacement::Place(QRect(10, 900, 15, 42), QRect(0, 800, 1280, 200), kLinkMenuRoom, false, 0);
  // The screen ends at 800 + 200 = 1000, which leaves 58 px under the button's lower edge at 942.
  // Taking the height of 200 as the bottom edge would find no room at all.
  EXPECT_EQ(lower.at, QPoint(10, 942));
}

// The two view preferences are static and shared by all tests in the process, so they are saved
// before a test changes them and put back afterwards.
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
  // Separators appear as "-", so one comparison covers the entries, their order and their
  // grouping.
  QStringList Titles(QMenu* menu) {
    QStringList titles;
    for (QAction* a : menu->actions()) titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return titles;
  }
  bool viewTunemarks = false;
  bool viewRecent = false;
};

TEST_F(TunemarkButtons, TheLinksMenuCarriesTheListsWhoseButtonsAreNotOffered) {
  // Qt counts a child widget as visible only while its window is shown, so the buttons' setVisible
  // calls below need the window up first.
  window->show();
  TunemarksPane& pane = window->tunemarksPane();
  struct Case {
    // A list moves into the links menu when its preference is off or its button is hidden; either
    // is enough. The last case has one of each, and puts Last 10 ahead of Tunemarks under a single
    // separator.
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
    // The caller owns the returned menu, so each pass deletes its own.
    std::unique_ptr<QMenu> menu(pane.BuildLinkMenu(false));
    EXPECT_EQ(Titles(menu.get()), c.tail);
  }
  // The submenu icons are made by the first menu that needs them and kept.
  const PicturePtr heart = pane.state().pMenuIconTuneMarks;
  const PicturePtr clock = pane.state().pMenuIconLast10;
  // Checked first, because two null icons would compare equal below and prove nothing.
  ASSERT_NE(heart, nullptr);
  ASSERT_NE(clock, nullptr);
  // The last case's settings still apply, so this menu carries both submenus and needs both icons
  // again. The earlier menus are gone by now, which shows that the pane holds the icons.
  std::unique_ptr<QMenu> again(pane.BuildLinkMenu(false));
  EXPECT_EQ(pane.state().pMenuIconTuneMarks, heart);
  EXPECT_EQ(pane.state().pMenuIconLast10, clock);
}

TEST(TunemarksMenuIcon, TheWhiteFrameIsTransparentAndTheDarkSourceOpaque) {
  const PicturePtr black = Picture::Create(32, 32);
  black->MutableImage().fill(Qt::black);
  const PicturePtr icon = TunemarksPane::MenuIcon(black);
  ASSERT_NE(icon, nullptr);
  EXPECT_LE(icon->Width(), 16);
  EXPECT_LE(icon->Height(), 16);
  const QImage composite = icon->Composite();
  // Alpha is tested against wide bounds rather than exactly 0 and 255, so partly transparent
  // pixels from scaling do not fail the test.
  EXPECT_LT(qAlpha(composite.pixel(0, 0)), 64);
  EXPECT_GT(qAlpha(composite.pixel(composite.width() / 2, composite.height() / 2)), 192);
}

TEST_F(TunemarkButtons, ThePoppedUpMenuIsReleasedAfterItCloses) {
  window->show();
  // Turns null by itself when the menu is destroyed, which lets the end of the test tell a closed
  // menu from a deleted one.
  QPointer<QMenu> shown;
  QStringList titles;
  // Queued before the menu opens, because the action returns only after the menu has closed; the
  // callback runs while it is up. The titles must be read there too, as the entries are gone once
  // the action returns.
  QTimer::singleShot(0, [&] {
    shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!shown) return;
    titles = Titles(shown);
    shown->close();
  });
  window->tunemarksPane().cTunemarkMenu_Action(window->cTunemarkMenu());
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(titles, (QStringList{"Add Tunemark", "-", "What are Tunemarks?"}));
  EXPECT_TRUE(shown->actions().isEmpty());  // taken apart at once, released from the event loop
  // Delivers the pending deferred deletion directly, since the test has no running event loop at
  // this point to do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull());
}

}  // namespace
