// Kiosk mode, full screen and the web remote as a kiosk owner and a visitor meet them: the built
// program on a virtual X server, with openbox and with no window manager, driven by real key
// presses (xdotool). Kiosk mode refuses Ctrl+Q and Space until the password is typed into a
// password window that stands visibly above the kiosk; a stop signal saves and ends it; a window
// another program takes away comes back; full screen is the window manager's own state and comes
// back to its frame; the web remote plays and pauses while another program is active. Pictures go
// to VARNOLITE_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <csignal>

#include "core/Preferences.h"
#include "kiosk/KioskPasswordRules.h"
#include "support/TestEnvironment.h"

namespace {

const QString kPassword = QStringLiteral("open sesame");
constexpr int kScreenWidth = 1280, kScreenHeight = 800;
constexpr int kWebRemotePort = 24523;

QString Bin(const char* name) { return QDir(QStringLiteral(VARNOLITE_BIN_DIR)).filePath(QString::fromLatin1(name)); }

// Restores an environment variable of the test program when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {}
  ~EnvGuard() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

// The window manager a journey runs under.
enum class Manager { None, Openbox };

std::string ManagerName(const ::testing::TestParamInfo<Manager>& info) {
  return info.param == Manager::Openbox ? "Openbox" : "NoWindowManager";
}

class KioskJourney : public ::testing::TestWithParam<Manager> {
 protected:
  void SetUp() override {
    QStringList tools = {QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("xprop"),
                         QStringLiteral("import")};
    if (GetParam() == Manager::Openbox) tools << QStringLiteral("openbox");
    for (const QString& tool : tools) {
      if (!QStandardPaths::findExecutable(tool).isEmpty()) continue;
      if (qEnvironmentVariableIsSet("CI")) FAIL() << "needs " << tool.toStdString();
      GTEST_SKIP() << "needs " << tool.toStdString();
    }
    ASSERT_TRUE(home.isValid());
    const QDir root(home.path());
    for (const char* sub : {"config", "cache", "data", "runtime"}) root.mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted(5000));
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return xvfb.canReadLine(); }, 10000));
    display = QStringLiteral(":") + QString::fromUtf8(xvfb.readLine()).trimmed();
    env.insert(QStringLiteral("DISPLAY"), display);
    if (GetParam() == Manager::Openbox) {
      manager.setProcessEnvironment(env);
      manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
      ASSERT_TRUE(manager.waitForStarted(5000));
      ASSERT_TRUE(TestEnvironment::WaitUntil(
          [&] { return Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                           .contains(QStringLiteral("window id")); },
          10000))
          << "openbox did not start";
    }
  }

  void TearDown() override {
    for (QProcess* p : {&app, &other, &player, &manager, &xvfb}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(3000);
    }
    StopProcessesLeftInHome();
  }

  // A player the program launched by itself would outlive the test: every process still running
  // with this test's home is stopped.
  void StopProcessesLeftInHome() const {
    const QByteArray marker = "HOME=" + home.path().toLocal8Bit();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      bool number = false;
      const int id = pid.toInt(&number);
      if (!number) continue;
      QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
      if (!environ.open(QIODevice::ReadOnly)) continue;
      if (environ.readAll().split('\0').contains(marker)) ::kill(id, SIGKILL);
    }
  }

  // ---- The program and its settings.

  // Writes the settings file the program starts from: the defaults with `change` applied, and a
  // kiosk password stored.
  void WriteSettings(const std::function<void()>& change) {
    EnvGuard guard("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", env.value(QStringLiteral("XDG_CONFIG_HOME")).toUtf8());
    TestEnvironment::ResetSettingsToDefaults();
    Preferences::KioskPassword = KioskPasswordRules::StoredForm(kPassword, Preferences::KioskPasswordSalt);
    change();
    ASSERT_TRUE(Preferences::Save());
    TestEnvironment::ResetSettingsToDefaults();
  }

  // Reads back what the program saved; `read` looks at the settings while they are loaded.
  void ReadSettings(const std::function<void()>& read) {
    EnvGuard guard("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", env.value(QStringLiteral("XDG_CONFIG_HOME")).toUtf8());
    Preferences::Load();
    read();
    TestEnvironment::ResetSettingsToDefaults();
  }

  // Starts the player and waits until it listens, then the program, and waits for its main window.
  void StartProgram() {
    player.setProcessEnvironment(env);
    player.start(Bin("varnolite-player"), {});
    ASSERT_TRUE(player.waitForStarted(5000));
    const QString socket =
        QDir(env.value(QStringLiteral("XDG_RUNTIME_DIR"))).filePath(QStringLiteral("varnolite/player.sock"));
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return QFileInfo::exists(socket); }, 10000)) << "no player";
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(Bin("varnolite"), {});
    ASSERT_TRUE(app.waitForStarted(5000));
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !MainWindow().isEmpty(); }, 30000)) << "no main window";
  }

  bool Running() const { return app.state() == QProcess::Running; }

  QString PlayerState() {
    const QString status = Run(Bin("varnolite-player"), {QStringLiteral("status")});
    const QRegularExpression state(QStringLiteral("^state: (\\w+)$"), QRegularExpression::MultilineOption);
    return state.match(status).captured(1);
  }

  // ---- The X server's side.

  QString Run(const QString& program, const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000)) tool.kill();
    return QString::fromUtf8(tool.readAllStandardOutput());
  }
  QString Xdotool(const QStringList& arguments) const { return Run(QStringLiteral("xdotool"), arguments); }
  void Keys(const QString& keys) const { Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), keys}); }
  void Type(const QString& text) const {
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
  }

  // The program's windows that are on the screen.
  QStringList ShownWindows() const {
    if (app.state() != QProcess::Running) return {};
    return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(app.processId()), QStringLiteral("")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QString MainWindow() const {
    for (const QString& id : ShownWindows()) {
      if (Xdotool({QStringLiteral("getwindowname"), id}).trimmed() == QLatin1String("Varnolite")) return id;
    }
    return {};
  }
  // The kiosk password window: the program's window with the entry window's size.
  QString PasswordWindow() const {
    for (const QString& id : ShownWindows()) {
      const Rect r = Geometry(id);
      if (r.width == 474 && r.height == 133) return id;
    }
    return {};
  }
  Rect Geometry(const QString& id) const {
    const QString shell = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    auto value = [&](const char* name) {
      const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                                    QRegularExpression::MultilineOption);
      return line.match(shell).captured(1).toInt();
    };
    return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
  }
  QString Property(const QString& id, const char* name) const {
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QString::fromLatin1(name)});
  }
  bool CoversTheScreen(const QString& id) const {
    return !id.isEmpty() && Geometry(id) == Rect{0, 0, kScreenWidth, kScreenHeight};
  }

  // A picture of the whole screen, kept under `name` when pictures are asked for.
  QImage Screenshot(const char* name) const {
    const QString file = QDir(home.path()).filePath(QString::fromLatin1(name));
    Run(QStringLiteral("import"), {QStringLiteral("-display"), display, QStringLiteral("-window"),
                                   QStringLiteral("root"), file});
    QImage shot(file);
    if (const char* out = getenv("VARNOLITE_SCREENSHOT_DIR")) {
      const QString prefix = GetParam() == Manager::Openbox ? QStringLiteral("openbox-") : QStringLiteral("nowm-");
      shot.save(QDir(QString::fromLocal8Bit(out)).filePath(prefix + QString::fromLatin1(name)));
    }
    return shot;
  }
  // The password window is seen on the screen: most of its area shows a dialog's light background,
  // not the kiosk display behind it.
  bool SeenOnScreen(const QString& id, const char* shotName) const {
    const QImage shot = Screenshot(shotName);
    const Rect r = Geometry(id);
    if (shot.isNull() || r.width <= 0) return false;
    int light = 0, all = 0;
    for (int y = r.y; y < r.y + r.height; y += 3) {
      for (int x = r.x; x < r.x + r.width; x += 3) {
        if (!shot.rect().contains(x, y)) continue;
        const QColor c = shot.pixelColor(x, y);
        ++all;
        if (c.red() > 200 && c.green() > 200 && c.blue() > 200) ++light;
      }
    }
    return all > 0 && light * 2 > all;
  }

  // Waits for the password window, typing nothing; fails the test when it does not show.
  QString WaitForPasswordWindow() {
    QString id;
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return !(id = PasswordWindow()).isEmpty(); }, 15000))
        << "no password window";
    return id;
  }
  bool PasswordWindowGone() {
    return TestEnvironment::WaitUntil([&] { return PasswordWindow().isEmpty(); }, 15000);
  }

  QTemporaryDir home;
  QProcessEnvironment env;
  QString display;
  QProcess xvfb, manager, player, app, other;
};

// ---- Kiosk mode.

void KioskSettings() {
  Preferences::KioskMode = true;
  Preferences::KioskAllowControl = false;
}

TEST_P(KioskJourney, OnlyTheRightPasswordTypedIntoTheVisiblePasswordWindowQuits) {
  WriteSettings(KioskSettings);
  StartProgram();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return CoversTheScreen(MainWindow()); }, 15000))
      << "the kiosk window does not cover the screen";
  EXPECT_TRUE(Property(MainWindow(), "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")) ||
              GetParam() == Manager::None);
  Screenshot("kiosk.png");
  const QString stateBefore = PlayerState();

  // Ctrl+Q asks for the password; the window stands above the kiosk; a wrong password keeps the
  // program running and the window open, Escape closes it.
  Keys(QStringLiteral("ctrl+q"));
  QString prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty());
  EXPECT_TRUE(SeenOnScreen(prompt, "kiosk-password-window.png")) << "the password window is not visible";
  Type(QStringLiteral("open says me"));
  Keys(QStringLiteral("Return"));
  Screenshot("kiosk-wrong-password.png");
  EXPECT_TRUE(Running());
  EXPECT_EQ(PasswordWindow(), prompt) << "a wrong password closed the window";
  Keys(QStringLiteral("Escape"));
  ASSERT_TRUE(PasswordWindowGone());
  EXPECT_TRUE(Running());
  EXPECT_TRUE(CoversTheScreen(MainWindow()));

  // Space (playback control is not allowed) asks too; refused, the player is left as it was.
  Keys(QStringLiteral("space"));
  prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty());
  EXPECT_TRUE(SeenOnScreen(prompt, "kiosk-space-password-window.png"));
  Keys(QStringLiteral("Escape"));
  ASSERT_TRUE(PasswordWindowGone());
  EXPECT_EQ(PlayerState(), stateBefore);
  EXPECT_TRUE(Running());

  // The right password typed into the window ends kiosk mode and the program with it.
  Keys(QStringLiteral("ctrl+q"));
  prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty());
  Type(kPassword);
  Keys(QStringLiteral("Return"));
  ASSERT_TRUE(app.waitForFinished(20000)) << "the right password did not end the program";
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);
  ReadSettings([] {
    EXPECT_EQ(Preferences::LaunchCount, 1);
    EXPECT_TRUE(Preferences::KioskMode) << "kiosk mode at start is the owner's setting, kept";
  });
}

// A signal comes from the system (log-out, shut-down) or the owner, never from a visitor: saved
// once and ended, no password asked.
TEST_P(KioskJourney, AStopSignalInKioskModeSavesAndEnds) {
  WriteSettings(KioskSettings);
  StartProgram();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return CoversTheScreen(MainWindow()); }, 15000));
  app.terminate();
  ASSERT_TRUE(app.waitForFinished(20000)) << "still running after SIGTERM";
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);
  ReadSettings([] { EXPECT_EQ(Preferences::LaunchCount, 1); });
}

// Another program unmaps the kiosk window, or destroys it: it comes back, covering the screen, and
// still has the keyboard (Ctrl+Q asks for the password).
TEST_P(KioskJourney, AKioskWindowTakenAwayComesBack) {
  WriteSettings(KioskSettings);
  StartProgram();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return CoversTheScreen(MainWindow()); }, 15000));
  for (const char* how : {"windowunmap", "windowclose"}) {
    SCOPED_TRACE(how);
    const QString taken = MainWindow();
    ASSERT_FALSE(taken.isEmpty());
    Xdotool({QString::fromLatin1(how), taken});
    EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return CoversTheScreen(MainWindow()); }, 15000))
        << "the kiosk window did not come back";
    EXPECT_TRUE(Running());
  }
  Screenshot("kiosk-window-back.png");
  Keys(QStringLiteral("ctrl+q"));
  const QString prompt = WaitForPasswordWindow();
  ASSERT_FALSE(prompt.isEmpty());
  Keys(QStringLiteral("Escape"));
  EXPECT_TRUE(PasswordWindowGone());
  EXPECT_TRUE(Running());
}

// ---- Full screen.

// Ctrl+Super+F puts the same window into the window manager's full-screen state (no title bar, the
// whole screen) and takes it back to its frame; the setting follows and is saved.
TEST_P(KioskJourney, FullScreenIsTheWindowManagersStateAndComesBack) {
  WriteSettings([] {});
  StartProgram();
  const QString id = MainWindow();
  ASSERT_FALSE(id.isEmpty());
  Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return Geometry(id).width > 0; }, 5000));
  const Rect framed = Geometry(id);
  ASSERT_FALSE(CoversTheScreen(id));

  Keys(QStringLiteral("ctrl+super+f"));
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return CoversTheScreen(MainWindow()); }, 10000))
      << "not full screen: " << Geometry(MainWindow());
  EXPECT_EQ(MainWindow(), id) << "full screen made a new window";
  if (GetParam() == Manager::Openbox) {
    EXPECT_TRUE(Property(id, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
    EXPECT_TRUE(Property(id, "_NET_FRAME_EXTENTS").contains(QStringLiteral("0, 0, 0, 0")))
        << Property(id, "_NET_FRAME_EXTENTS").toStdString();
  }
  Screenshot("fullscreen.png");

  Keys(QStringLiteral("ctrl+super+f"));
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return Geometry(id) == framed; }, 10000))
      << "back at " << Geometry(id) << " instead of " << framed;
  if (GetParam() == Manager::Openbox) {
    EXPECT_FALSE(Property(id, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
  }
  Screenshot("fullscreen-left.png");

  Keys(QStringLiteral("ctrl+super+f"));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return CoversTheScreen(MainWindow()); }, 10000));
  app.terminate();
  ASSERT_TRUE(app.waitForFinished(20000));
  ReadSettings([] { EXPECT_TRUE(Preferences::Fullscreen) << "the setting follows the window"; });
}

// ---- The web remote.

// The phone page's request for a key.
bool RemoteKey(const QString& action) {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), kWebRemotePort);
  if (!socket.waitForConnected(3000)) return false;
  const QByteArray host = "127.0.0.1:" + QByteArray::number(kWebRemotePort);
  socket.write("GET /input?action=" + action.toLatin1() + " HTTP/1.1\r\nHost: " + host +
               "\r\nReferer: http://" + host + "/\r\nSec-Fetch-Site: same-origin\r\nConnection: close\r\n\r\n");
  QByteArray answer;
  while (socket.waitForReadyRead(3000)) answer += socket.readAll();
  return answer.startsWith("HTTP/1.1 200");
}

TEST_P(KioskJourney, TheWebRemotesPlayKeyWorksWhileAnotherProgramIsActive) {
  WriteSettings([] { Preferences::WebRemote = true; });
  StartProgram();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return RemoteKey(QStringLiteral("menu_end")); }, 15000))
      << "the web remote does not answer";
  other.setProcessEnvironment(env);
  other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("300x100+40+40"),
                                           QStringLiteral("another program")});
  ASSERT_TRUE(other.waitForStarted(5000));
  QString otherWindow;
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] {
    otherWindow = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                           QString::number(other.processId()), QStringLiteral("")})
                      .section(QLatin1Char('\n'), 0, 0);
    return !otherWindow.isEmpty();
  }, 10000));
  Xdotool({GetParam() == Manager::Openbox ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
           QStringLiteral("--sync"), otherWindow});
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return Xdotool({QStringLiteral("getwindowfocus")}).trimmed() == otherWindow; }, 5000))
      << "the other program did not take the keyboard";
  Screenshot("remote-other-active.png");

  const QString before = PlayerState();
  const QString toggled = before == QLatin1String("play") ? QStringLiteral("pause") : QStringLiteral("play");
  ASSERT_TRUE(RemoteKey(QStringLiteral("play_start")));
  ASSERT_TRUE(RemoteKey(QStringLiteral("play_end")));
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return PlayerState() == toggled; }, 10000)) << PlayerState().toStdString();
  ASSERT_TRUE(RemoteKey(QStringLiteral("play_start")));
  ASSERT_TRUE(RemoteKey(QStringLiteral("play_end")));
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return PlayerState() != toggled; }, 10000)) << PlayerState().toStdString();
  EXPECT_TRUE(Running());
}

INSTANTIATE_TEST_SUITE_P(UnderAWindowManagerAndWithout, KioskJourney,
                         ::testing::Values(Manager::Openbox, Manager::None), ManagerName);

}  // namespace
