/*
 * Checks the helpers that take menus apart, add dividers and test whether a rectangle meets a
 * control. DemolishMenu empties a menu and its submenus at once but leaves the deletion of their
 * objects to Qt's deferred deletes, so the tests first look at the emptied menus, then run those
 * deletes and look at what is gone. QPointer and weak_ptr observe the objects without keeping them
 * alive.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/GlobalModule_Menus.h"
#include "support/QtPrinters.h"

namespace {

// No event loop runs inside a test, so objects passed to deleteLater would stay alive; this
// carries out the pending deletions for all objects.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QIcon SomeIcon() {
  QPixmap pixmap(8, 8);
  pixmap.fill(Qt::red);
  return QIcon(pixmap);
}

// Has no content, since the test cares only about how long it lives.
struct Song {};

// A menu item that refers to a song, as link menu items do; it notes what it still held when it was
// released.
class SongItem : public QAction {
 public:
  SongItem(const QString& text, QObject* parent, std::shared_ptr<Song> song, std::function<void(bool, bool)> onRelease)
      : QAction(text, parent), song_(std::move(song)), onRelease_(std::move(onRelease)) {}
  // The QAction part still exists while this body runs, so data and icon can be read. The
  // reference to the song is dropped just after it.
  ~SongItem() override { onRelease_(data().isValid(), !icon().isNull()); }

 private:
  std::shared_ptr<Song> song_;
  std::function<void(bool, bool)> onRelease_;
};

TEST(GlobalModuleMenus, DemolishEmptyMenu) {
  using namespace GlobalModule;
  // With false the menu itself survives and the test has to delete it; with true DemolishMenu
  // disposes of it as well.
  QPointer<QMenu> kept = new QMenu;
  DemolishMenu(kept, false);
  RunDeferredDeletes();
  ASSERT_FALSE(kept.isNull());
  EXPECT_TRUE(kept->actions().isEmpty());

  QPointer<QMenu> closed = new QMenu;
  DemolishMenu(closed, true);
  RunDeferredDeletes();
  EXPECT_TRUE(closed.isNull());
  delete kept.data();
  DemolishMenu(nullptr, true);  // an absent menu is no error
}

// The menu holds Top and Level 1, Level 1 holds Level 2 and one song item, and Level 2 holds the
// other song item. Data and icons must be cleared before the items are deleted, which the release
// counters show.
TEST(GlobalModuleMenus, DemolishTakesNestedMenusApartAndReleasesWhatItemsHold) {
  using namespace GlobalModule;
  auto* menu = new QMenu;
  int released = 0, releasedHoldingData = 0, releasedWithIcon = 0;
  auto onRelease = [&](bool hadData, bool hadIcon) {
    ++released;
    releasedHoldingData += hadData;
    releasedWithIcon += hadIcon;
  };
  auto song = std::make_shared<Song>();
  std::weak_ptr<Song> watch = song;

  QAction* top = menu->addAction(QStringLiteral("Top"));
  top->setData(QStringLiteral("tag"));
  top->setIcon(SomeIcon());
  QMenu* level1 = menu->addMenu(QStringLiteral("Level 1"));
  level1->menuAction()->setData(42);
  QMenu* level2 = level1->addMenu(QStringLiteral("Level 2"));
  auto* link = new SongItem(QStringLiteral("Search"), level2, song, onRelease);
  link->setData(QStringLiteral("link"));
  link->setIcon(SomeIcon());
  level2->addAction(link);
  level1->addAction(new SongItem(QStringLiteral("Other"), level1, song, onRelease));
  // From here on the two menu items hold the only references to the song, so watch expires when
  // both are gone.
  song.reset();

  QPointer<QAction> topGuard = top;
  QPointer<QMenu> level1Guard = level1, level2Guard = level2;
  DemolishMenu(menu, false);

  // These checks must come before the deferred deletes: level1 and level2 are plain pointers and
  // are valid only until then.
  EXPECT_TRUE(menu->actions().isEmpty());
  EXPECT_TRUE(level1->actions().isEmpty());
  EXPECT_TRUE(level2->actions().isEmpty());
  RunDeferredDeletes();
  EXPECT_TRUE(topGuard.isNull());
  EXPECT_TRUE(level1Guard.isNull());
  EXPECT_TRUE(level2Guard.isNull());
  // Only the two song items report their release; Top is followed through its QPointer.
  EXPECT_EQ(released, 2);
  EXPECT_EQ(releasedHoldingData, 0);
  EXPECT_EQ(releasedWithIcon, 0);
  EXPECT_TRUE(watch.expired());  // no item refers to the song any more
  delete menu;
}

// An action that other menus share belongs to its owner: it leaves the menu, nothing more.
TEST(GlobalModuleMenus, DemolishLeavesSharedActionsToTheirOwner) {
  using namespace GlobalModule;
  QObject owner;
  // Its parent is owner, not a menu, and this sets it apart from the action "Own", which menu
  // creates and owns.
  auto* shared = new QAction(QStringLiteral("Play"), &owner);
  shared->setData(7);
  shared->setIcon(SomeIcon());
  QMenu other;
  other.addAction(shared);
  auto* menu = new QMenu;
  menu->addAction(shared);
  menu->addAction(QStringLiteral("Own"));

  DemolishMenu(menu, true);
  RunDeferredDeletes();

  // Clearing data and icon, as is done for a menu's own items, would spoil the action in the other
  // menu.
  EXPECT_EQ(shared->data().toInt(), 7);
  EXPECT_FALSE(shared->icon().isNull());
  EXPECT_EQ(other.actions(), QList<QAction*>{shared});
}

TEST(GlobalModuleMenus, AddDividerNeverLeadsOrDoubles) {
  using namespace GlobalModule;
  // A missing menu is ignored.
  AddDivider(nullptr);
  QMenu menu;
  AddDivider(&menu);
  EXPECT_TRUE(menu.actions().isEmpty());
  menu.addAction(QStringLiteral("One"));
  AddDivider(&menu);
  AddDivider(&menu);
  // One item and one divider: the second call found a divider at the end and added nothing.
  ASSERT_EQ(menu.actions().size(), 2);
  EXPECT_TRUE(menu.actions().last()->isSeparator());
  menu.addAction(QStringLiteral("-"));  // an item written as a separator counts as one
  AddDivider(&menu);
  EXPECT_EQ(menu.actions().size(), 3);
}

// The control spans 10 to 30 on both axes, with the far edge taken as position plus size;
// QRect::right() would return 29. A rectangle starting at x = 30 therefore touches and counts, one
// at 31 does not. Both axes must meet: 9 wide and 100 high fails because it ends at x = 9.
TEST(GlobalModuleMenus, WithinRectCountsTouchingAsOverlapping) {
  using namespace GlobalModule;
  const QRect control(10, 10, 20, 20);
  struct Case {
    int x, y, w, h;
    bool overlaps;
  } cases[] = {
      {0, 0, 10, 10, true}, {0, 0, 9, 9, false},  {30, 10, 5, 5, true},   {31, 10, 5, 5, false}, {10, 31, 5, 5, false},
      {10, 30, 5, 5, true}, {15, 15, 2, 2, true}, {0, 0, 100, 100, true}, {0, 0, 9, 100, false}, {0, 0, 100, 9, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithinRect(control, c.x, c.y, c.w, c.h), c.overlaps) << c.x << "," << c.y << " " << c.w << "x" << c.h;

  QWidget widget;
  widget.setGeometry(control);
  EXPECT_TRUE(WithinRect(&widget, 0, 0, 10, 10));
  EXPECT_FALSE(WithinRect(&widget, 0, 0, 9, 9));
  // An absent widget overlaps nothing, even with a rectangle that would cover the control used
  // above.
  EXPECT_FALSE(WithinRect(static_cast<QWidget*>(nullptr), 0, 0, 100, 100));
}

}  // namespace
