// The keyboard at a fresh start, as a new user meets it under a window manager: the keys go to the
// browser list, Ctrl+Space from there plays and pauses; the Edit menu's items and keys, with the list,
// the lyrics pane, the search field or nothing focused, edit the search field only and never hang
// the window, and Ctrl+C in the search field puts its selection on the desktop's clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <iostream>

#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "journeys/BrowserScreen.h"
#include "journeys/JourneyHarness.h"
#include "journeys/JourneySettings.h"

namespace {

const char kClipboardStart[] = "clipboard<<";
const char kClipboardEnd[] = ">>clipboard";

// Run on its own (below): prints the clipboard of the display it runs on.
TEST(ClipboardReader, DISABLED_PrintsTheDisplaysClipboard) {
  std::cout << kClipboardStart << QGuiApplication::clipboard()->text().toStdString() << kClipboardEnd << std::endl;
}

class KeysJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = JourneyHarness::MissingTools(true);
    if (!missing.isEmpty()) GTEST_SKIP() << "needs " << missing.toStdString();
  }
  void TearDown() override {
    if (main.isEmpty()) return;
    EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString() << journey.ProgramLog().toStdString();
    EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  }

  // A fresh profile, changed by `change`; waits for the home list when the browser opens.
  void Start(const std::function<void()>& change = {}) {
    JourneyHarness::Options options;
    options.prepareHome = [&](const QString& home) {
      if (change) JourneySettings::Write(home, change);
    };
    ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
    main = journey.MainWindow();
    ASSERT_TRUE(journey.Focus(main));
  }
  void WaitForHomeList() {
    ASSERT_TRUE(journey.WaitForScreen(QStringLiteral("home"), [&](const QImage& shot) {
      return BrowserScreen::ListShowsRows(journey, shot);
    })) << "no home list";
  }

  QString PlayerState() const { return journey.PlayerField(QStringLiteral("state")); }
  // Ctrl+Space reaches the player: its state changes from what it was.
  bool CtrlSpaceTogglesThePlayer() {
    // Ctrl held down as a user holds it, until the player answers.
    const QString before = PlayerState();
    journey.XDoTool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    journey.XDoTool({QStringLiteral("key"), QStringLiteral("space")});
    const bool toggled = JourneyHarness::WaitUntil([&] { return PlayerState() != before; }, 10000);
    journey.XDoTool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
    return toggled;
  }

  // The desktop's clipboard, read by a second run of this test program on the journey's display.
  QString Clipboard() const {
    QProcess reader;
    QProcessEnvironment environment = journey.Environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=ClipboardReader.DISABLED_PrintsTheDisplaysClipboard")});
    if (!reader.waitForFinished(30000)) return QStringLiteral("(no answer)");
    const QString out = QString::fromUtf8(reader.readAllStandardOutput());
    const qsizetype start = out.indexOf(QLatin1String(kClipboardStart));
    const qsizetype end = out.indexOf(QLatin1String(kClipboardEnd));
    if (start < 0 || end < start) return QStringLiteral("(unreadable)");
    return out.mid(start + qsizetype(strlen(kClipboardStart)), end - start - qsizetype(strlen(kClipboardStart)));
  }

  // Chooses an item of the Edit menu by the keyboard: Alt+E, then the item's letter once the menu is
  // up. Sent at once, the letter can reach the field before a loaded machine has shown the menu.
  void EditMenuItem(const char* letter) {
    const int before = int(journey.Windows().size());
    journey.Key(QStringLiteral("alt+e"));
    JourneyHarness::WaitUntil([&] { return journey.Windows().size() > before; }, 10000);
    journey.Key(QString::fromLatin1(letter));
    JourneyHarness::WaitUntil([&] { return journey.Windows().size() <= before; }, 10000);
  }

  // Every Edit key, then every Edit item chosen from the menu by the keyboard (Alt+E and the item's
  // letter).
  void UseEveryEditKeyAndItem() {
    for (const char* key : {"ctrl+c", "ctrl+a", "ctrl+z", "ctrl+x", "ctrl+v"}) journey.Key(QString::fromLatin1(key));
    for (const char* letter : {"u", "t", "c", "p", "d", "a"}) EditMenuItem(letter);
  }

  JourneyHarness journey;
  QString main;
};

// The keyboard starts in the browser list, where Space types ahead; Ctrl+Space, the Command key's
// combination, is the player's play and pause key there.
TEST_F(KeysJourney, CtrlSpaceFromTheListAtAFreshStartPlaysAndPauses) {
  Start();
  WaitForHomeList();
  EXPECT_TRUE(CtrlSpaceTogglesThePlayer()) << "Ctrl+Space did not reach the player";
  const QString toggled = PlayerState();
  EXPECT_TRUE(CtrlSpaceTogglesThePlayer()) << "the second Ctrl+Space did not reach the player";
  EXPECT_NE(PlayerState(), toggled);
}

// With the list (the keyboard's place at a fresh start) or nothing focused, the Edit keys and items
// have nothing to edit: they do nothing, and the window keeps answering its keys.
TEST_F(KeysJourney, EditKeysAndItemsWithTheListOrNothingFocusedDoNothingAndKeepTheWindowAnswering) {
  Start();
  WaitForHomeList();
  UseEveryEditKeyAndItem();
  journey.Screenshot(QStringLiteral("after-edit-keys-list"));
  EXPECT_TRUE(CtrlSpaceTogglesThePlayer()) << "the window stopped answering after the Edit keys in the list";
  ASSERT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();

  // The search field, then Tab: the field lets the keyboard go and nothing has it.
  journey.Key(QStringLiteral("ctrl+f"));
  journey.Key(QStringLiteral("Tab"));
  UseEveryEditKeyAndItem();
  journey.Screenshot(QStringLiteral("after-edit-keys-nothing"));
  EXPECT_TRUE(CtrlSpaceTogglesThePlayer()) << "the window stopped answering after the Edit keys with no focus";
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
}

// The lyrics pane takes the keyboard when clicked; it has no text to edit either.
TEST_F(KeysJourney, EditKeysAndItemsInTheLyricsPaneDoNothingAndKeepTheWindowAnswering) {
  Start([] {
    BrowserPreferences::OpenOnStartup = false;
    Preferences::ShowInfo = true;
    Preferences::TrackInfoType = QStringLiteral("lyr");
  });
  // The lyrics pane lies beside the display, on the window's right.
  const QRect window = journey.Geometry(main);
  ASSERT_TRUE(journey.Click(main, QPoint(window.width() * 4 / 5, window.height() / 2)));
  journey.Screenshot(QStringLiteral("lyrics-pane-clicked"));
  UseEveryEditKeyAndItem();
  EXPECT_TRUE(CtrlSpaceTogglesThePlayer()) << "the window stopped answering after the Edit keys in the lyrics pane";
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
}

// In the search field the keys and the items edit the field's text and fill the desktop's clipboard.
TEST_F(KeysJourney, EditKeysAndItemsInTheSearchFieldEditItAndFillTheClipboard) {
  Start();
  WaitForHomeList();
  journey.Key(QStringLiteral("ctrl+f"));
  journey.Type(QStringLiteral("under"));
  journey.Key({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
  EXPECT_EQ(Clipboard(), QStringLiteral("under")) << "Ctrl+C";
  journey.Key(QStringLiteral("End"));
  journey.Type(QStringLiteral("x"));
  journey.Key(QStringLiteral("ctrl+a"));
  EditMenuItem("c");
  EXPECT_EQ(Clipboard(), QStringLiteral("underx")) << "Edit > Copy";
  // Cut empties the field; Paste over a new "y" puts the text back, seen by copying it again.
  EditMenuItem("t");
  journey.Type(QStringLiteral("y"));
  journey.Key(QStringLiteral("ctrl+a"));
  EditMenuItem("p");
  journey.Type(QStringLiteral("z"));
  journey.Key({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
  EXPECT_EQ(Clipboard(), QStringLiteral("underxz")) << "Edit > Cut, then Edit > Paste";
  journey.Screenshot(QStringLiteral("search-field-after-edit"));
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
}

}  // namespace
