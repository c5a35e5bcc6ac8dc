#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "app/MenuShortcut.h"
#include "core/ShellState.h"
#include "platform/VarnoliteWindow.h"

namespace {

class MenuBar1Test : public ::testing::Test {
 protected:
  void SetUp() override { MenuBar1::Discard(); }
  void TearDown() override { MenuBar1::Discard(); }
  MenuBar1& bar() { return MenuBar1::Instance(); }

  // Every entry of the bar below the top-level menus, in display order.
  QList<QAction*> AllItems() {
    QList<QAction*> out;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
      for (QAction* a : m->actions()) {
        out << a;
        if (a->menu()) walk(a->menu());
      }
    };
    for (QMenu* m : bar().Menus()) walk(m);
    return out;
  }
};

TEST_F(MenuBar1Test, TopLevelMenusInOrderWithTheirCaptions) {
  QStringList names, captions;
  for (QMenu* m : bar().Menus()) {
    names << m->menuAction()->objectName();
    captions << m->title();
  }
  EXPECT_EQ(names, QStringList({"FileMenu", "EditMenu", "ViewMenu", "BrowserMenu", "RecentMenu", "TunemarksMenu",
                                "LinksMenu", "HelpMenu"}));
  EXPECT_EQ(captions,
            QStringList({"&File", "&Edit", "Display", "Browser", "Last 10", "Tunemarks", "Vozurivud", "Help"}));
}

TEST_F(MenuBar1Test, CountsOfItemsSeparatorsAndNames) {
  const QList<QAction*> items = AllItems();
  int separators = 0;
  QSet<QString> names;
  for (QAction* a : items) {
    separators += a->isSeparator();
    names.insert(a->objectName());
  }
  for (QMenu* m : bar().Menus()) names.insert(m->menuAction()->objectName());
  EXPECT_EQ(items.size(), 104);
  EXPECT_EQ(separators, 25);
  EXPECT_EQ(names.size(), 106);
}

// Captions byte for byte: access keys, leading and trailing blanks, three full stops, stars.
TEST_F(MenuBar1Test, CaptionsAndPlacesAreExact) {
  struct Case {
    const char* name;
    const char* caption;
    const char* parent;
  };
  const Case cases[] = {
      {"FileBuildLyricsPlaylist", "Build Lyrics Playlist...", "FileMenu"},
      {"FileQuit", "&Quit", "FileMenu"},
      {"EditUndo", "&Undo", "EditMenu"},
      {"EditCut", "Cu&t", "EditMenu"},
      {"EditClear", "&Delete", "EditMenu"},
      {"EditSelectAll", "Select &All", "EditMenu"},
      {"EditAbout", "About Varnolite", "EditMenu"},
      {"EditCheckforUpdate", "Check for Updates...", "EditMenu"},
      {"ViewMenuShuffleLoop", "Shuffle / Loop", "ToolbarMenu"},
      {"ViewShowBrowserCloseBox", "  Close Button", "ViewMenu"},
      {"ViewShowBackNext", "  Back/Next Button", "ViewMenu"},
      {"ViewShowLyrics", "  Lyrics", "ViewMenu"},
      {"ViewShowEpisodeDescription", "  Episode Description", "ViewMenu"},
      {"ViewKaraokeMode", "  Autoscroll Lyrics", "ViewMenu"},
      {"FileBlank", "  Blank Other Screens", "ViewMenu"},
      {"ViewScreen", "  Move to Screen", "ViewMenu"},
      {"ScaleTiny", "Tiny", "ViewToolbarSize"},
      {"OrientationLeftRight", "Left/Right Orientation ", "ViewOrientation"},
      {"OrientationTopBottom", "Top/Bottom Orientation ", "ViewOrientation"},
      {"FileKioskMode", "Kiosk Mode...", "ViewMenu"},
      {"FileShowCurrentSong", "Locate Current Track in iTunes", "BrowserMenu"},
      {"Vozurivudtothecurrenttrack", "the current track ", "LinksMenu"},
      {"Tunemarksyoudliketoaccesslater", "you'd like to access later.", "TunemarksMenu"},
      {"HelpMacAppStore", "Review on Mac App Store...", "HelpMenu"},
      {"FileKeyboardShortcuts", "Keyboard Shortcuts", "HelpMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAction* a = bar().Item(QString::fromLatin1(c.name));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(bar().Menu(QString::fromLatin1(c.parent))->actions().contains(a));
  }
  const char* stars[] = {"None",
                         "\u2605",
                         "\u2605\u2605",
                         "\u2605\u2605\u2605",
                         "\u2605\u2605\u2605\u2605",
                         "\u2605\u2605\u2605\u2605\u2605"};
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(FileRatingStar(i), nullptr);
    EXPECT_EQ(FileRatingStar(i)->text(), QString::fromUtf8(stars[i]));
  }
  EXPECT_EQ(bar().Item(QStringLiteral("SidebarSize"), 3)->text(), QStringLiteral("Maximize Size"));
  EXPECT_EQ(bar().Item(QStringLiteral("SidebarSize"), 1)->text(), QStringLiteral("Half Size"));
  EXPECT_EQ(bar().Item(QStringLiteral("SidebarSize"), 0), nullptr);
  EXPECT_EQ(bar().Item(QStringLiteral("SidebarSize"), 2), nullptr);
  // Separators are found by name like any other item.
  for (const char* sep : {"UntitledSeparator17", "UntitledMenu1", "UntitledItem1"}) {
    ASSERT_NE(bar().Item(QString::fromLatin1(sep)), nullptr) << sep;
    EXPECT_TRUE(bar().Item(QString::fromLatin1(sep))->isSeparator()) << sep;
  }
}

// A separator is a plain line: no caption, and drawn no taller than a thin rule, well under a row
// of text (a separator carrying text is drawn as a labelled row).
TEST_F(MenuBar1Test, SeparatorsArePlainLines) {
  int separators = 0;
  for (QAction* a : AllItems()) {
    if (!a->isSeparator()) continue;
    ++separators;
    EXPECT_TRUE(a->text().isEmpty()) << a->objectName().toStdString();
    EXPECT_TRUE(a->iconText().isEmpty()) << a->objectName().toStdString();
  }
  EXPECT_EQ(separators, 25);

  QMenu* edit = bar().Menu(QStringLiteral("EditMenu"));
  edit->ensurePolished();
  const int textRow = edit->actionGeometry(bar().Item(QStringLiteral("EditCut"))).height();
  for (const char* name : {"UntitledMenu1", "UntitledMenu0", "UntitledSeparator7"}) {
    const int height = edit->actionGeometry(bar().Item(QString::fromLatin1(name))).height();
    EXPECT_GT(height, 0) << name;
    EXPECT_LT(height * 2, textRow) << name;
  }
}

TEST_F(MenuBar1Test, TheTwentySixShortcutsTranslateAndDiffer) {
  struct Case {
    const char* name;
    QKeySequence expected;
  };
  const Case cases[] = {
      {"FileBuildLyricsPlaylist", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N)},
      {"FileClose", QKeySequence(Qt::CTRL | Qt::Key_W)},
      {"FileQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"EditUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"EditCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"EditCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"EditPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {"EditSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {"EditPreferences", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
      {"FileShowBrowser", QKeySequence(Qt::CTRL | Qt::Key_B)},
      {"ViewShowInfo", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"FileFullscreen", QKeySequence(Qt::CTRL | Qt::META | Qt::Key_F)},
      {"ScaleIncrease", QKeySequence(Qt::CTRL | Qt::Key_Equal)},
      {"ScaleDecrease", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
      {"ScaleNormal", QKeySequence(Qt::CTRL | Qt::Key_0)},
      {"FileKioskMode", QKeySequence(Qt::CTRL | Qt::Key_K)},
      {"BrowserBack", QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)},
      {"BrowserForward", QKeySequence(Qt::CTRL | Qt::Key_BracketRight)},
      {"BrowserHome", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)},
      {"FileShowCurrentSongBrowser", QKeySequence(Qt::CTRL | Qt::Key_L)},
      {"FileShowCurrentSong", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
      {"FileFind", QKeySequence(Qt::CTRL | Qt::Key_F)},
      {"BrowserViewasList", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3)},
      {"BrowserViewasGrid", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_4)},
      {"BrowserReload", QKeySequence(Qt::CTRL | Qt::Key_R)},
      {"TunemarksAddTunemark", QKeySequence(Qt::CTRL | Qt::Key_D)},
  };
  QSet<QString> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bar().Item(QString::fromLatin1(c.name))->shortcut(), c.expected);
    seen.insert(c.expected.toString());
  }
  EXPECT_EQ(seen.size(), 26);
  int withShortcut = 0;
  for (QAction* a : AllItems()) withShortcut += !a->shortcut().isEmpty();
  EXPECT_EQ(withShortcut, 26);
}

TEST(MenuShortcut, ReadsTheDesignNotation) {
  EXPECT_EQ(MenuShortcut::FromText(QStringLiteral("Cmd+Option+N")), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
  EXPECT_EQ(MenuShortcut::FromText(QStringLiteral("Cmd+Control+F")), QKeySequence(Qt::CTRL | Qt::META | Qt::Key_F));
  EXPECT_EQ(MenuShortcut::FromText(QStringLiteral("Cmd+-")), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  EXPECT_EQ(MenuShortcut::FromText(QStringLiteral("Cmd+,")), QKeySequence(Qt::CTRL | Qt::Key_Comma));
  EXPECT_TRUE(MenuShortcut::FromText(QString()).isEmpty());
  EXPECT_TRUE(MenuShortcut::FromText(QStringLiteral("Hyper+X")).isEmpty());
  EXPECT_TRUE(MenuShortcut::FromText(QStringLiteral("Cmd+F12")).isEmpty());
}

TEST_F(MenuBar1Test, InitialStatesFollowTheDesign) {
  const QSet<QString> disabled = {"FileClose", "FileRatingStar", "FileShowCurrentSongBrowser", "FileShowCurrentSong",
                                  "LinksLoading"};
  const QSet<QString> hidden = {"FileBlank", "ViewScreen"};
  for (QAction* a : AllItems()) {
    SCOPED_TRACE(a->objectName().toStdString());
    EXPECT_FALSE(a->isChecked());
    // Qt cannot trigger a hidden action, so it reports it disabled; its design flag still says on.
    EXPECT_EQ(a->isEnabled(), !disabled.contains(a->objectName()) && !hidden.contains(a->objectName()));
    EXPECT_EQ(a->isVisible(), !hidden.contains(a->objectName()));
    EXPECT_EQ(MenuBar1::AutoEnable(a), !disabled.contains(a->objectName()));
  }
  EXPECT_EQ(bar().Item(QStringLiteral("ViewScreen"))->menu(), nullptr);  // no items
  EXPECT_EQ(bar().Item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
  EXPECT_EQ(bar().Item(QStringLiteral("EditPreferences"))->menuRole(), QAction::PreferencesRole);
}

TEST_F(MenuBar1Test, OneSharedBarAndRemovedItemsAreGone) {
  EXPECT_EQ(&MenuBar1::Instance(), &MenuBar1::Instance());
  ASSERT_NE(ScaleTiny(), nullptr);  // found although it sits in a submenu
  ASSERT_NE(FileEQ(), nullptr);
  EXPECT_EQ(FileEQ()->actions().first()->text(), QStringLiteral("Loading EQ Options..."));
  ASSERT_NE(LinksMenu(), nullptr);
  EXPECT_EQ(LinksMenu()->title(), QStringLiteral("Vozurivud"));

  bar().Close(BrowserReload());
  bar().Close(HelpMacAppStore());
  EXPECT_EQ(BrowserReload(), nullptr);
  EXPECT_EQ(HelpMacAppStore(), nullptr);
  EXPECT_NE(ScaleNormal(), nullptr);

  // Two windows showing the bar show the very same items.
  VarnoliteWindow a, b;
  a.setLayout(new QVBoxLayout);
  QMenuBar* barA = bar().AttachTo(&a);
  QMenuBar* barB = bar().AttachTo(&b);
  EXPECT_EQ(barA->actions(), barB->actions());
  EXPECT_EQ(a.layout()->menuBar(), barA);
}

TEST_F(MenuBar1Test, RefreshAppliesAutoEnableThenTheRefresher) {
  QStringList log;
  bar().SetRefresher([&] {
    log << QStringLiteral("refresh FileClose=%1 Back=%2").arg(FileClose()->isEnabled()).arg(BrowserBack()->isEnabled());
    FileClose()->setEnabled(true);
  });
  BrowserBack()->setEnabled(false);
  FileClose()->setEnabled(true);
  bar().Refresh();
  EXPECT_EQ(log, QStringList({"refresh FileClose=0 Back=1"}));
  EXPECT_TRUE(FileClose()->isEnabled());

  // Opening any top-level menu refreshes first.
  log.clear();
  Q_EMIT bar().Menus()[3]->aboutToShow();
  EXPECT_EQ(log.size(), 1);
}

TEST_F(MenuBar1Test, ChoosingAnItemCallsTheHandlerWithItsIndexAndKeepsCheckMarks) {
  QStringList calls;
  bar().SetCommandHandler([&](const QString& name, int index) {
    calls << QStringLiteral("%1/%2").arg(name).arg(index);
    return true;
  });
  bar().SetRefresher([&] {
    for (int i = 0; i < 6; ++i) FileRatingStar(i)->setEnabled(true);
  });
  EXPECT_TRUE(bar().Choose(FileRatingStar(3)));
  EXPECT_TRUE(bar().Choose(bar().Item(QStringLiteral("SidebarSize"), 1)));
  EXPECT_TRUE(bar().Choose(bar().Item(QStringLiteral("SidebarSize"), 3)));
  EXPECT_TRUE(bar().Choose(ScaleTiny()));
  EXPECT_FALSE(bar().Choose(FileClose()));  // stays disabled: no command
  EXPECT_EQ(calls, QStringList({"FileRatingStar/3", "SidebarSize/1", "SidebarSize/3", "ScaleTiny/-1"}));
  // The mark is the program's to set: choosing a checkable item does not flip it by itself.
  EXPECT_FALSE(ScaleTiny()->isChecked());
  EXPECT_FALSE(FileRatingStar(3)->isChecked());
}

// Keyboard users get the same enabled state as mouse users: the refresh runs before Qt matches
// the key, in whichever of the program's windows is in front, with or without a visible bar.
TEST_F(MenuBar1Test, ShortcutsRefreshFirstAndWorkInAnyWindow) {
  QStringList calls;
  bool allowClose = false;
  bar().SetCommandHandler([&](const QString& name, int index) {
    calls << name;
    return true;
  });
  bar().SetRefresher([&] {
    calls << QStringLiteral("refresh");
    FileClose()->setEnabled(allowClose);
  });
  VarnoliteWindow main;
  bar().AttachTo(&main);
  VarnoliteWindow other;  // no bar of its own
  main.show();
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  QTest::keyClick(&other, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(calls, QStringList({"refresh", "FileShowBrowser"}));

  calls.clear();
  QTest::keyClick(&other, Qt::Key_W, Qt::ControlModifier);  // the refresh leaves "Close" disabled
  EXPECT_EQ(calls, QStringList({"refresh"}));

  calls.clear();
  allowClose = true;
  QTest::keyClick(&other, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(calls, QStringList({"refresh", "FileClose"}));

  calls.clear();
  QTest::keyClick(&other, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&other, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(calls, QStringList({"refresh", "BrowserHome", "refresh", "BrowserViewasList"}));

  calls.clear();
  QTest::keyClick(&other, Qt::Key_J, Qt::ControlModifier);  // not ours: no refresh
  EXPECT_TRUE(calls.isEmpty());
}

// Kiosk mode holds the keyboard, so a key can reach a window of the program while Qt counts none
// active, and Qt matches no shortcut then: a bar key that reaches the window itself still runs its
// command, once; a key a text field takes stays the field's; a key that is no bar key runs nothing.
TEST_F(MenuBar1Test, InKioskModeABarKeyReachingAWindowThatIsNotActiveStillRunsItsCommandOnce) {
  ShellState::KioskMode = true;
  const auto restore = qScopeGuard([] { ShellState::KioskMode = false; });
  QStringList calls;
  bar().SetCommandHandler([&](const QString& name, int index) {
    calls << name;
    return true;
  });
  VarnoliteWindow window;
  auto* field = new QLineEdit(QStringLiteral("hello"), &window);
  bar().AttachTo(&window);
  window.show();
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);

  QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(calls, QStringList{QStringLiteral("FileShowBrowser")});
  calls.clear();
  QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);  // not a bar key
  EXPECT_TRUE(calls.isEmpty());
  field->selectAll();
  QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);  // the field cuts its own text
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(field->text(), QString());

  // Active, the window has its keys matched by Qt as before: one command per key.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(calls, QStringList{QStringLiteral("FileShowBrowser")});
}

// The bar's keys reach the windows that stay open beside the main window, the About window's kind of
// dialog included (File's Close closes it), but not a modal dialog, which answers its own keys.
TEST_F(MenuBar1Test, ShortcutsReachOrdinaryWindowsAndModelessDialogsOnly) {
  bar();  // the bar watches windows as they show
  struct Case {
    const char* name;
    Qt::WindowType type;
    Qt::WindowModality modality;
    bool getsTheKeys;
  } cases[] = {
      {"an ordinary window", Qt::Window, Qt::NonModal, true},
      {"a modeless dialog", Qt::Dialog, Qt::NonModal, true},
      {"a modal dialog", Qt::Dialog, Qt::ApplicationModal, false},
  };
  for (const Case& c : cases) {
    VarnoliteWindow window;
    window.setWindowFlags(c.type);
    window.setWindowModality(c.modality);
    window.show();
    EXPECT_EQ(window.actions().contains(FileClose()), c.getsTheKeys) << c.name;
  }
}

// The Edit items and their keys act on the focused text field through its own editing, and do
// nothing with a control that has nothing to edit (the list, the lyrics pane) or with no focus:
// each key is one command, never one that comes back through the shortcuts again.
TEST_F(MenuBar1Test, EditItemsAndKeysEditTheFocusedFieldAndLeaveOtherControlsAlone) {
  int commands = 0;
  bar().SetCommandHandler([&](const QString&, int) {
    ++commands;
    return false;  // the program leaves the editing items to the bar
  });
  VarnoliteWindow window;
  auto* layout = new QVBoxLayout(&window);
  auto* list = new QWidget;  // a control that takes the keyboard but has no text
  list->setFocusPolicy(Qt::StrongFocus);
  auto* field = new QLineEdit(QStringLiteral("hello world"));
  layout->addWidget(list);
  layout->addWidget(field);
  bar().AttachTo(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const QStringList items = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
  const QList<int> keys = {Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_A};

  for (QWidget* focus : {list, static_cast<QWidget*>(nullptr)}) {
    SCOPED_TRACE(focus ? "list" : "no focus");
    if (focus)
      focus->setFocus();
    else if (QApplication::focusWidget())
      QApplication::focusWidget()->clearFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    for (const QString& name : items) EXPECT_TRUE(bar().Choose(bar().Item(name))) << name.toStdString();
    commands = 0;
    QWidget* target = focus ? focus : static_cast<QWidget*>(&window);
    for (const int key : keys) QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    EXPECT_EQ(commands, keys.size());  // one command per key
    EXPECT_EQ(field->text(), QStringLiteral("hello world"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
  }

  field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), field);
  field->setSelection(6, 5);
  bar().Choose(bar().Item(QStringLiteral("EditCopy")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
  bar().Choose(bar().Item(QStringLiteral("EditClear")));
  EXPECT_EQ(field->text(), QStringLiteral("hello "));
  bar().Choose(bar().Item(QStringLiteral("EditUndo")));
  EXPECT_EQ(field->text(), QStringLiteral("hello world"));
  bar().Choose(bar().Item(QStringLiteral("EditSelectAll")));
  bar().Choose(bar().Item(QStringLiteral("EditCut")));
  EXPECT_EQ(field->text(), QString());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello world"));
  bar().Choose(bar().Item(QStringLiteral("EditPaste")));
  EXPECT_EQ(field->text(), QStringLiteral("hello world"));
  // The keys in the field: Ctrl+A then Ctrl+C puts the whole text on the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello world"));
}

}  // namespace
