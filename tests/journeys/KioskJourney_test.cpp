// Kiosk mode, full screen and the web remote as a kiosk owner and a visitor meet them: the built
// program on a virtual X server, with openbox and with no window manager, driven by real key
// presses (xdotool). Kiosk mode refuses Ctrl+Q and Space until the password is typed into a
// password window that stands visibly above the kiosk; a stop signal saves and ends it; a window
// another program takes away comes back with the keyboard; full screen is the window manager's own
// state and comes back to its frame; the web remote plays and pauses while another program is
// active. The pictures are kept beside the test program, under journeys/KioskJourney/.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>

#include "core/BrowserPreferences.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "journeys/JourneyHarness.h"
#include "journeys/JourneySettings.h"
#include "kiosk/KioskPasswordRules.h"
#include "support/TestEnvironment.h"
#include "support/WindowBoundsTable.h"

namespace {

const QString kPassword = QStringLiteral("open sesame");
constexpr int kScreenWidth = 1280, kScreenHeight = 800;

// The window manager a journey runs under.
enum class Manager { None, Openbox };

std::string ManagerName(const ::testing::TestParamInfo<Manager>& info) {
  return info.param == Manager::Openbox ? "Openbox" : "NoWindowManager";
}

class KioskJourney : public ::testing::TestWithParam<Manager> {
 protected:
  void SetUp() override { VARNOLITE_NEEDS_TOOLS(JourneyHarness::MissingTools(Openbox(), {QStringLiteral("xprop")})); }
  void TearDown() override {
    if (other.state() == QProcess::NotRunning) return;
    other.kill();
    other.waitForFinished(3000);
  }
  bool Openbox() const { return GetParam() == Manager::Openbox; }

  // ---- The program and its settings.

  // Starts the program from a settings file of the defaults with `change` applied and a kiosk
  // password stored; waits for its main window.
  void StartProgram(const std::function<void()>& change) {
    JourneyHarness::Options options;
    options.windowManager = Openbox();
    options.screen = QSize(kScreenWidth, kScreenHeight);
    options.prepareHome = [&](const QString& home) {
      JourneySettings::Write(home, [&] {
        Preferences::KioskPassword = KioskPasswordRules::StoredForm(kPassword, Preferences::KioskPasswordSalt);
        change();
      });
    };
    ASSERT_TRUE(journey.Start(options)) << journey.Error().toStdString() << journey.ProgramLog().toStdString();
  }

  // Reads back what the program saved; `read` looks at the settings while they are loaded.
  void ReadSettings(const std::function<void()>& read) { JourneySettings::Read(journey.Home(), read); }

  bool Ends() {
    return JourneyHarness::WaitUntil([&] { return !journey.Alive(); }, 20000);
  }
  QString PlayerState() const { return journey.PlayerField(QStringLiteral("state")); }

  // ---- The screen.

  QString Property(const QString& window, const char* name) const {
    QProcess xprop;
    xprop.setProcessEnvironment(journey.Environment());
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QString::fromLatin1(name)});
    xprop.waitForFinished(10000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
  }
  bool CoversTheScreen(const QString& window) const {
    return !window.isEmpty() && journey.Geometry(window) == QRect(0, 0, kScreenWidth, kScreenHeight);
  }
  bool MainWindowCoversTheScreen() {
    return JourneyHarness::WaitUntil([&] { return CoversTheScreen(journey.MainWindow()); }, 15000);
  }
  // The kiosk takes the keyboard once its windows are mapped; a key typed before that reaches
  // nobody, as it would for a visitor quicker than the screen.
  bool KioskHasTheKeyboard() {
    return JourneyHarness::WaitUntil(
        [&] { return journey.Windows().contains(journey.XDoTool({QStringLiteral("getwindowfocus")}).trimmed()); },
        15000);
  }
  bool MainWindowHasTheKeyboard() {
    return JourneyHarness::WaitUntil(
        [&] { return journey.XDoTool({QStringLiteral("getwindowfocus")}).trimmed() == journey.MainWindow(); }, 15000);
  }
  // The kiosk password window: the program's window of the entry window's size.
  QString PasswordWindow() const {
    for (const QString& window : journey.Windows()) {
      if (journey.Geometry(window).size() == QSize(474, 133)) return window;
    }
    return {};
  }
  QString WaitForPasswordWindow() {
    QString window;
    JourneyHarness::WaitUntil([&] { return !(window = PasswordWindow()).isEmpty(); }, 15000);
    return window;
  }
  bool PasswordWindowGone() {
    return JourneyHarness::WaitUntil([&] { return PasswordWindow().isEmpty(); }, 15000);
  }
  // Ctrl+K with the window settling from its last change does nothing; a user presses it again
  // until `shown` answers the window it brings. The program is given the keyboard first unless
  // one of its windows has it: in kiosk mode the display holds it through its grab, a window
  // manager asked to activate the display (or its backdrop, of the same title) then never says it
  // did, and the wait for that ran out its 10 s.
  QString PressCtrlKUntil(const std::function<QString()>& shown) {
    QString window;
    for (int attempt = 0; attempt < 4 && window.isEmpty(); ++attempt) {
      if (!journey.Windows().contains(journey.XDoTool({QStringLiteral("getwindowfocus")}).trimmed()))
        journey.Focus(journey.MainWindow());
      journey.Key(QStringLiteral("ctrl+k"));
      JourneyHarness::WaitUntil([&] { return !(window = shown()).isEmpty(); }, 4000);
    }
    return window;
  }
  // The right password typed into the open password window closes it.
  bool TypePassword() {
    journey.Type(kPassword);
    journey.Key(QStringLiteral("Return"));
    return PasswordWindowGone();
  }
  // The password window is seen on the screen: most of its area shows a dialog's light background,
  // not the kiosk display (black around the artwork) that would cover it from above.
  bool SeenOnScreen(const QString& window, const QString& step) {
    return journey.WaitForScreen(
        step,
        [&](const QImage& shot) {
          const QImage area = journey.Crop(shot, window);
          int light = 0, all = 0;
          for (int y = 0; y < area.height(); y += 3) {
            for (int x = 0; x < area.width(); x += 3) {
              const QColor c = area.pixelColor(x, y);
              ++all;
              light += c.red() > 200 && c.green() > 200 && c.blue() > 200;
            }
          }
          return all > 0 && light * 2 > all;
        },
        10000);
  }

  JourneyHarness journey;
  QProcess other;
};

// ---- Kiosk mode.

void KioskSettings() {
  Preferences::KioskMode = true;
  Preferences::KioskAllowControl = false;
}

TEST_P(KioskJourney, OnlyTheRightPasswordTypedIntoTheVisiblePasswordWindowQuits) {
  StartProgram(KioskSettings);
  ASSERT_TRUE(MainWindowCoversTheScreen()) << "the kiosk window does not cover the screen";
  ASSERT_TRUE(KioskHasTheKeyboard()) << "the kiosk never took the keyboard";
  journey.Screenshot(QStringLiteral("kiosk"));
  const QString stateBefore = PlayerState();

  // Ctrl+Q asks for the password in a window that stands above the kiosk; a wrong password keeps
  // the program running and the window open; Escape closes it.
  journey.Key(QStringLiteral("ctrl+q"));
  QString prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty()) << "no password window";
  EXPECT_TRUE(SeenOnScreen(prompt, QStringLiteral("password-window"))) << "the password window is not visible";
  journey.Type(QStringLiteral("open says me"));
  journey.Key(QStringLiteral("Return"));
  journey.Screenshot(QStringLiteral("wrong-password"));
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
  EXPECT_EQ(PasswordWindow(), prompt) << "a wrong password closed the window";
  journey.Key(QStringLiteral("Escape"));
  ASSERT_TRUE(PasswordWindowGone());
  EXPECT_TRUE(journey.Alive());
  EXPECT_TRUE(MainWindowCoversTheScreen());

  // Space (playback control is not allowed) asks too; refused, the player is left as it was.
  journey.Key(QStringLiteral("space"));
  prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty()) << "Space asked for no password";
  EXPECT_TRUE(SeenOnScreen(prompt, QStringLiteral("space-password-window")));
  journey.Key(QStringLiteral("Escape"));
  ASSERT_TRUE(PasswordWindowGone());
  EXPECT_EQ(PlayerState(), stateBefore);
  EXPECT_TRUE(journey.Alive());

  // The right password typed into the window ends kiosk mode and the program with it.
  journey.Key(QStringLiteral("ctrl+q"));
  prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty());
  journey.Type(kPassword);
  journey.Key(QStringLiteral("Return"));
  ASSERT_TRUE(Ends()) << "the right password did not end the program";
  EXPECT_EQ(journey.ProgramState(), QStringLiteral("ended with exit code 0"));
  ReadSettings([] {
    EXPECT_EQ(Preferences::LaunchCount, 1);
    EXPECT_TRUE(Preferences::KioskMode) << "starting in kiosk mode is the owner's setting, kept";
  });
}

// A signal comes from the system (log-out, shut-down) or the owner, never from a visitor: the
// program saves once and ends, no password asked.
TEST_P(KioskJourney, AStopSignalInKioskModeSavesAndEnds) {
  StartProgram(KioskSettings);
  ASSERT_TRUE(MainWindowCoversTheScreen());
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  ReadSettings([] { EXPECT_EQ(Preferences::LaunchCount, 1); });
}

// The program's windows that cover the screen: in kiosk mode the display and the backdrop behind it.
constexpr int kKioskWindows = 2;
QStringList CoveringWindows(const JourneyHarness& journey) {
  QStringList covering;
  for (const QString& window : journey.Windows()) {
    if (journey.Geometry(window) == QRect(0, 0, kScreenWidth, kScreenHeight)) covering << window;
  }
  return covering;
}

// Another program takes the keyboard's focus away from the kiosk's windows (to the whole screen):
// the kiosk still holds the keyboard, so the keys still come to the display, which is then not the
// active window, as at start before the focus reaches it. Space (playback control not allowed) and
// Ctrl+Q pressed then ask for the password as on an active display; refused, nothing changes.
// (A window manager gives the focus straight back to the kiosk.)
TEST_P(KioskJourney, KeysPressedWhileTheFocusIsOffTheKioskAskForThePassword) {
  if (Openbox()) GTEST_SKIP() << "the window manager keeps the focus on the kiosk";
  StartProgram(KioskSettings);
  ASSERT_TRUE(KioskHasTheKeyboard()) << "the kiosk never took the keyboard";
  const QString root = journey
                           .XDoTool({QStringLiteral("search"), QStringLiteral("--maxdepth"), QStringLiteral("0"),
                                     QStringLiteral("--name"), QStringLiteral("")})
                           .trimmed();
  ASSERT_FALSE(root.isEmpty());
  const QString stateBefore = PlayerState();
  for (const QString& key : {QStringLiteral("space"), QStringLiteral("ctrl+q")}) {
    journey.XDoTool({QStringLiteral("windowfocus"), root});
    ASSERT_TRUE(JourneyHarness::WaitUntil(
        [&] { return !journey.Windows().contains(journey.XDoTool({QStringLiteral("getwindowfocus")}).trimmed()); },
        5000));
    journey.Key(key);
    ASSERT_FALSE(WaitForPasswordWindow().isEmpty()) << key.toStdString() << " asked for no password\n"
                                                    << journey.ProgramLog().toStdString();
    journey.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(PasswordWindowGone());
    EXPECT_TRUE(journey.Alive()) << key.toStdString();
    EXPECT_EQ(PlayerState(), stateBefore) << key.toStdString();
  }
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
}

// Another program unmaps the kiosk windows, then destroys them: each time they come back covering
// the screen and the keyboard is the kiosk's again, so Ctrl+Q still reaches the program (not the
// pointer's window, nor nobody) and the password still ends kiosk mode. The password window taken
// away counts as cancelled.
TEST_P(KioskJourney, KioskWindowsTakenAwayComeBackWithTheKeyboard) {
  StartProgram(KioskSettings);
  ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return CoveringWindows(journey).size() == kKioskWindows; }, 15000));
  const auto restored = [&] { return journey.ProgramLog().count(QStringLiteral("showing it again")); };
  for (const char* how : {"windowunmap", "windowclose"}) {
    SCOPED_TRACE(how);
    const QStringList taken = CoveringWindows(journey);
    const qsizetype restoredBefore = restored();
    for (const QString& window : taken) journey.XDoTool({QString::fromLatin1(how), window});
    EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return restored() >= restoredBefore + taken.size(); }, 10000))
        << "the program did not notice: " << journey.ProgramLog().toStdString();
    EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return CoveringWindows(journey).size() == kKioskWindows; }, 15000))
        << "the kiosk windows did not come back";
    EXPECT_TRUE(MainWindowCoversTheScreen());
    ASSERT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
    EXPECT_TRUE(PasswordWindow().isEmpty()) << "taking the windows away asked for the password";
    // The display stands in front, not its black backdrop.
    EXPECT_TRUE(journey.WaitForScreen(
        QStringLiteral("windows-back-after-") + QString::fromLatin1(how),
        [](const QImage& shot) { return JourneyHarness::DrawnBands(shot) > 0; }, 10000))
        << "only the black backdrop is seen";

    // The keyboard is the kiosk's again: Ctrl+Q asks for the password in a window seen above the
    // display; Escape leaves it be.
    journey.Key(QStringLiteral("ctrl+q"));
    const QString prompt = WaitForPasswordWindow();
    ASSERT_FALSE(prompt.isEmpty()) << "Ctrl+Q no longer reaches the program";
    EXPECT_TRUE(SeenOnScreen(prompt, QStringLiteral("password-window-after-") + QString::fromLatin1(how)));
    journey.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(PasswordWindowGone());
  }

  // The password window taken away is as good as cancelled; the next Ctrl+Q asks again.
  journey.Key(QStringLiteral("ctrl+q"));
  QString prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty());
  journey.XDoTool({QStringLiteral("windowclose"), prompt});
  ASSERT_TRUE(PasswordWindowGone());
  EXPECT_TRUE(JourneyHarness::WaitUntil(
      [&] { return journey.ProgramLog().contains(QStringLiteral("prompt was taken off the screen")); }, 10000))
      << "the program did not notice";
  EXPECT_TRUE(MainWindowCoversTheScreen());

  journey.Key(QStringLiteral("ctrl+q"));
  prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty()) << "Ctrl+Q no longer reaches the program after the password window was taken away";
  EXPECT_TRUE(SeenOnScreen(prompt, QStringLiteral("password-window-again")));
  journey.Type(kPassword);
  journey.Key(QStringLiteral("Return"));
  ASSERT_TRUE(Ends()) << "the right password did not end the program";
  EXPECT_EQ(journey.ProgramState(), QStringLiteral("ended with exit code 0"));
  ReadSettings([] { EXPECT_EQ(Preferences::LaunchCount, 1); });
}

// ---- Coming back from a start that covers the screen.

// The frame the user left the window in at an earlier windowed run (content area, screen coordinates).
const QRect kStoredFrame(160, 120, 900, 560);

void StoreTheFrame() {
  ClearWindowBoundsTable();
  MyWindowManager::WindowBoundsFromString(QStringLiteral("winMain %1 %2 %3 %4")
                                              .arg(kStoredFrame.x())
                                              .arg(kStoredFrame.y())
                                              .arg(kStoredFrame.width())
                                              .arg(kStoredFrame.height()));
}

QRect StoredFrame() {
  const qsizetype i = MyWindowManager::sKey.indexOf(QStringLiteral("winMain"));
  if (i < 0) return {};
  return QRect(int(MyWindowManager::iLeft[i]), int(MyWindowManager::iTop[i]), int(MyWindowManager::iWidth[i]),
               int(MyWindowManager::iHeight[i]));
}

// Started in kiosk mode, the window never had a frame of its own in this run: the password ends
// kiosk mode and the window comes back to the user's stored frame, whole on the screen, with the
// keyboard (Ctrl+Space reaches the player); the quit that follows keeps that frame stored.
TEST_P(KioskJourney, LeavingAKioskStartGivesBackTheStoredFrameAndTheKeyboard) {
  StartProgram([] {
    KioskSettings();
    StoreTheFrame();
  });
  ClearWindowBoundsTable();
  ASSERT_TRUE(MainWindowCoversTheScreen());
  ASSERT_TRUE(KioskHasTheKeyboard()) << "the kiosk never took the keyboard";
  journey.Screenshot(QStringLiteral("kiosk-start"));
  // Ctrl+K does nothing while the window is still settling into the screen (a resize in progress);
  // a visitor who sees nothing happen presses it again.
  QString prompt;
  for (int attempt = 0; attempt < 4 && prompt.isEmpty(); ++attempt) {
    journey.Key(QStringLiteral("ctrl+k"));
    JourneyHarness::WaitUntil([&] { return !(prompt = PasswordWindow()).isEmpty(); }, 4000);
  }
  ASSERT_FALSE(prompt.isEmpty()) << "no password window";
  journey.Type(kPassword);
  journey.Key(QStringLiteral("Return"));
  ASSERT_TRUE(PasswordWindowGone());
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return journey.Geometry(journey.MainWindow()) == kStoredFrame; }, 15000))
      << "the window is at " << journey.Geometry(journey.MainWindow()).x() << ","
      << journey.Geometry(journey.MainWindow()).y() << " " << journey.Geometry(journey.MainWindow()).width() << "x"
      << journey.Geometry(journey.MainWindow()).height();
  journey.Screenshot(QStringLiteral("kiosk-left"));

  // The keyboard comes back to the window once the password window has gone and the grab is let
  // go; a key sent before that reaches nobody.
  EXPECT_TRUE(MainWindowHasTheKeyboard()) << "the keyboard did not come back to the window";
  const QString before = PlayerState();
  journey.Key(QStringLiteral("ctrl+space"));
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return PlayerState() != before; }, 10000))
      << "the keyboard did not come back to the window";

  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  ReadSettings([] { EXPECT_EQ(StoredFrame(), kStoredFrame); });
  ClearWindowBoundsTable();
}

// Started full screen, the window had only its design frame before it covered the screen: leaving
// full screen gives back the user's stored frame, which stays stored.
TEST_P(KioskJourney, LeavingAFullScreenStartGivesBackTheStoredFrame) {
  StartProgram([] {
    Preferences::Fullscreen = true;
    StoreTheFrame();
  });
  ClearWindowBoundsTable();
  ASSERT_TRUE(MainWindowCoversTheScreen());
  const QString window = journey.MainWindow();
  journey.Focus(window);
  journey.Screenshot(QStringLiteral("full-screen-start"));
  journey.Key(QStringLiteral("ctrl+super+f"));
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return journey.Geometry(window) == kStoredFrame; }, 15000))
      << "the window is at " << journey.Geometry(window).x() << "," << journey.Geometry(window).y() << " "
      << journey.Geometry(window).width() << "x" << journey.Geometry(window).height();
  journey.Screenshot(QStringLiteral("full-screen-left"));
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  ReadSettings([] {
    EXPECT_EQ(StoredFrame(), kStoredFrame);
    EXPECT_FALSE(Preferences::Fullscreen);
  });
  ClearWindowBoundsTable();
}

// The kiosk dialog Ctrl+K opens outside kiosk mode: the program's window of the password window's
// width that is not the password window.
QString KioskDialog(const JourneyHarness& journey) {
  for (const QString& window : journey.Windows()) {
    const QSize size = journey.Geometry(window).size();
    if (size.width() == 474 && size.height() != 133) return window;
  }
  return {};
}

// Ctrl+K and the password enter kiosk mode from the stored frame, and Ctrl+K and the password leave
// it, again and again: every entry covers the screen (the display on its backdrop, which no panel
// lists), every leave gives back the stored frame, without a window manager as under one.
TEST_P(KioskJourney, EveryKioskEntryCoversTheScreenAndEveryLeaveGivesBackTheStoredFrame) {
  StartProgram(StoreTheFrame);
  ClearWindowBoundsTable();
  const QString main = journey.MainWindow();
  ASSERT_FALSE(main.isEmpty());
  ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return journey.Geometry(main) == kStoredFrame; }, 15000));
  const auto frameText = [&] {
    const QRect r = journey.Geometry(journey.MainWindow());
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    const QString n = QString::number(round);
    // Entering: the kiosk dialog's Authorize (its default button), then the password.
    const QString dialog = PressCtrlKUntil([&] { return KioskDialog(journey); });
    ASSERT_FALSE(dialog.isEmpty()) << "no kiosk dialog";
    journey.Key(QStringLiteral("Return"));
    ASSERT_FALSE(WaitForPasswordWindow().isEmpty()) << "no password window on entering";
    ASSERT_TRUE(TypePassword());
    // The display and its backdrop (both titled after the program) cover the screen.
    const bool covered =
        JourneyHarness::WaitUntil([&] { return CoveringWindows(journey).size() == kKioskWindows; }, 15000);
    journey.Screenshot(QStringLiteral("kiosk-entry-") + n);
    ASSERT_TRUE(covered) << "entry " << round << " left the window at " << frameText();
    // The backdrop, and only it, is listed in no panel.
    QStringList unlisted;
    for (const QString& window : CoveringWindows(journey)) {
      const QString states = Property(window, "_NET_WM_STATE");
      if (states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")) &&
          states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"))) {
        unlisted << window;
      }
    }
    EXPECT_EQ(unlisted.size(), kKioskWindows - 1) << "the backdrop is listed";

    // Leaving: Ctrl+K, then the password.
    ASSERT_FALSE(PressCtrlKUntil([&] { return PasswordWindow(); }).isEmpty()) << "no password window on leaving";
    ASSERT_TRUE(TypePassword());
    EXPECT_TRUE(
        JourneyHarness::WaitUntil([&] { return journey.Geometry(journey.MainWindow()) == kStoredFrame; }, 15000))
        << "leave " << round << " left the window at " << frameText();
    EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return CoveringWindows(journey).isEmpty(); }, 15000))
        << "a window still covers the screen";
    if (Openbox()) {
      EXPECT_FALSE(
          Property(journey.MainWindow(), "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
    }
    journey.Screenshot(QStringLiteral("kiosk-left-") + n);
  }
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  ReadSettings([] { EXPECT_EQ(StoredFrame(), kStoredFrame); });
  ClearWindowBoundsTable();
}

// Kiosk mode entered from the window with the browser pane open, as a fresh start has it: the pane
// closes behind the password window, and the keys are the window's again, so Space (playback
// control not allowed) asks for the password instead of going to the hidden list.
TEST_P(KioskJourney, EnteredFromTheWindowSpaceAsksForThePasswordNotTheClosedBrowser) {
  StartProgram([] {
    BrowserPreferences::OpenOnStartup = true;
    Preferences::KioskAllowControl = false;
  });
  ASSERT_FALSE(PressCtrlKUntil([&] { return KioskDialog(journey); }).isEmpty()) << "no kiosk dialog";
  journey.Key(QStringLiteral("Return"));
  ASSERT_FALSE(WaitForPasswordWindow().isEmpty()) << "no password window on entering";
  ASSERT_TRUE(TypePassword());
  ASSERT_TRUE(MainWindowCoversTheScreen());
  ASSERT_TRUE(KioskHasTheKeyboard());
  journey.Screenshot(QStringLiteral("kiosk-entered"));
  const QString stateBefore = PlayerState();

  journey.Key(QStringLiteral("space"));
  const QString prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty()) << "Space asked for no password";
  journey.Key(QStringLiteral("Escape"));
  ASSERT_TRUE(PasswordWindowGone());
  EXPECT_EQ(PlayerState(), stateBefore);
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
}

// ---- Full screen.

// Ctrl+Super+F puts the same window into the window manager's full-screen state (no title bar, the
// whole screen) and takes it back to its frame; the setting follows and is saved.
TEST_P(KioskJourney, FullScreenIsTheWindowManagersStateAndComesBack) {
  StartProgram([] {});
  const QString window = journey.MainWindow();
  ASSERT_FALSE(window.isEmpty());
  journey.Focus(window);
  const QRect framed = journey.Geometry(window);
  ASSERT_FALSE(CoversTheScreen(window));

  journey.Key(QStringLiteral("ctrl+super+f"));
  EXPECT_TRUE(MainWindowCoversTheScreen()) << "not full screen";
  EXPECT_EQ(journey.MainWindow(), window) << "full screen made a new window";
  if (Openbox()) {
    EXPECT_TRUE(Property(window, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
    EXPECT_TRUE(Property(window, "_NET_FRAME_EXTENTS").contains(QStringLiteral("= 0, 0, 0, 0")))
        << "a title bar is left: " << Property(window, "_NET_FRAME_EXTENTS").toStdString();
  }
  journey.Screenshot(QStringLiteral("full-screen"));

  journey.Key(QStringLiteral("ctrl+super+f"));
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return journey.Geometry(window) == framed; }, 10000))
      << "not back to its frame";
  if (Openbox()) {
    EXPECT_FALSE(Property(window, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
  }
  journey.Screenshot(QStringLiteral("full-screen-left"));

  journey.Key(QStringLiteral("ctrl+super+f"));
  ASSERT_TRUE(MainWindowCoversTheScreen());
  EXPECT_TRUE(journey.Quit()) << journey.Error().toStdString();
  ReadSettings([] { EXPECT_TRUE(Preferences::Fullscreen) << "the setting follows the window"; });
}

// ---- The web remote.

// The phone page's request for a key to the remote on `port`; true when the program answered it.
bool RemoteKey(int port, const QString& action) {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  if (!socket.waitForConnected(3000)) return false;
  const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
  socket.write("GET /input?action=" + action.toLatin1() + " HTTP/1.1\r\nHost: " + host + "\r\nReferer: http://" + host +
               "/\r\nSec-Fetch-Site: same-origin\r\nConnection: close\r\n\r\n");
  QByteArray answer;
  while (socket.waitForReadyRead(3000)) answer += socket.readAll();
  return answer.startsWith("HTTP/1.1 200");
}

TEST_P(KioskJourney, TheWebRemotesPlayKeyWorksWhileAnotherProgramIsActive) {
  // The display without the browser: the remote's play key is the player's (with the browser open it
  // would choose the browser's row).
  StartProgram([] {
    Preferences::WebRemote = true;
    BrowserPreferences::OpenOnStartup = false;
  });
  const int port = journey.RemotePort();
  ASSERT_TRUE(JourneyHarness::WaitUntil([&] { return RemoteKey(port, QStringLiteral("menu_end")); }, 15000))
      << "the web remote does not answer";
  other.setProcessEnvironment(journey.Environment());
  other.start(QStringLiteral("xmessage"),
              {QStringLiteral("-geometry"), QStringLiteral("300x100+40+40"), QStringLiteral("another program")});
  ASSERT_TRUE(other.waitForStarted(5000));
  QString otherWindow;
  ASSERT_TRUE(JourneyHarness::WaitUntil(
      [&] {
        // xmessage names no process on its window: it is found by its class.
        otherWindow = journey
                          .XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--classname"), QStringLiteral("xmessage")})
                          .section(QLatin1Char('\n'), 0, 0);
        return !otherWindow.isEmpty();
      },
      10000));
  ASSERT_TRUE(journey.Focus(otherWindow));
  ASSERT_TRUE(JourneyHarness::WaitUntil(
      [&] { return journey.XDoTool({QStringLiteral("getwindowfocus")}).trimmed() == otherWindow; }, 5000))
      << "the other program did not take the keyboard";
  journey.Screenshot(QStringLiteral("other-program-active"));

  const QString before = PlayerState();
  const QString toggled = before == QLatin1String("play") ? QStringLiteral("pause") : QStringLiteral("play");
  ASSERT_TRUE(RemoteKey(port, QStringLiteral("play_start")));
  ASSERT_TRUE(RemoteKey(port, QStringLiteral("play_end")));
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return PlayerState() == toggled; }, 10000))
      << PlayerState().toStdString();
  ASSERT_TRUE(RemoteKey(port, QStringLiteral("play_start")));
  ASSERT_TRUE(RemoteKey(port, QStringLiteral("play_end")));
  EXPECT_TRUE(JourneyHarness::WaitUntil([&] { return PlayerState() != toggled; }, 10000))
      << PlayerState().toStdString();
  EXPECT_TRUE(journey.Alive()) << journey.ProgramState().toStdString();
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManagerAndWithout, KioskJourney,
                         ::testing::Values(Manager::Openbox, Manager::None), ManagerName);

}  // namespace
