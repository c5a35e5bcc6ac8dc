#include <gtest/gtest.h>

#include <QAction>
#include <QSet>

#include "app/MenuBar1.h"
#include "app/MenuBarDesign.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/MainWindowFixture.h"

namespace {

using Accessor = std::function<QAction*(const winMain&, int index)>;

// The window's accessors by the name they are generated from.
const QHash<QString, Accessor>& WindowAccessors() {
  static const QHash<QString, Accessor> accessors = [] {
    QHash<QString, Accessor> map;
#define PLAIN(name) map.insert(QStringLiteral(#name), [](const winMain& w, int) { return w.name(); });
#define INDEXED(name) map.insert(QStringLiteral(#name), [](const winMain& w, int i) { return w.name(i); });
    WINMAIN_MENU_ITEMS(PLAIN, INDEXED)
#undef PLAIN
#undef INDEXED
    return map;
  }();
  return accessors;
}

// The window on the bar as it is built: earlier tests fill menus (the recent songs, the equalizer's
// presets) in place of the items the design names.
class winMainMenuItems : public MainWindowTest {
 protected:
  void SetUp() override {
    MenuBar1::Discard();
    shell.UseTheApplicationsMenuBar();
    MainWindowTest::SetUp();
  }
  // The shell answers with the application's menu bar, as the program's does.
  FakeAppShell shell;
};

TEST_F(winMainMenuItems, EveryItemOfTheBarHasAnAccessorReachingTheSharedItem) {
  QSet<QString> designNames;
  for (const MenuBarDesign::Entry& e : MenuBarDesign::Entries()) {
    const QString name = QString::fromLatin1(e.name);
    designNames.insert(name);
    ASSERT_TRUE(WindowAccessors().contains(name)) << name;
    QAction* item = WindowAccessors()[name](*window, e.index);
    EXPECT_NE(item, nullptr) << name;
    EXPECT_EQ(item, MenuBar1::Instance().Item(name, e.index)) << name;
  }
  EXPECT_EQ(designNames.size(), WindowAccessors().size());  // no accessor for a name the bar lacks
}

TEST_F(winMainMenuItems, ARemovedItemAnswersNothing) {
  ASSERT_NE(window->BrowserReload(), nullptr);
  MenuBar1::Instance().Close(window->BrowserReload());
  EXPECT_EQ(window->BrowserReload(), nullptr);
  EXPECT_NE(window->FileRatingStar(5), nullptr);
  EXPECT_EQ(window->FileRatingStar(6), nullptr);
  MenuBar1::Discard();  // later tests get the whole bar again
}

}  // namespace
