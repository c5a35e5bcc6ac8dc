// The whole program on a real X server: it starts beside the stand-in player, shows its main
// window, and on a stop request from the desktop quits cleanly with its settings file written.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>

#include "core/KeyList.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/WindowBoundsTable.h"

namespace {

// Waits end on what they wait for happening; this limit only guards against a hang, far beyond
// what a machine under load takes.
constexpr int kGenerousMs = 90000;

QString Bin(const char* name) {
  return QDir(TestEnvironment::BundleProgramsFolder()).filePath(QString::fromLatin1(name));
}

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name), old_(qgetenv(name)) {}
  ~EnvGuard() { qputenv(name_, old_); }

 private:
  const char* name_;
  QByteArray old_;
};

class AppEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNOLITE_NEEDS_TOOLS(TestEnvironment::MissingTools({QStringLiteral("Xvfb"), QStringLiteral("xwininfo")}));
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
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    // On a loaded machine a display that had just told its number has now and then refused the
    // first client ("could not connect to display"): the server is started again, a few times.
    bool connected = false;
    for (int attempt = 1; attempt <= 3 && !connected; ++attempt) {
      ASSERT_NO_FATAL_FAILURE(StartDisplay());
      connected =
          TestEnvironment::WaitUntil(
              [&] {
                return xvfb.state() != QProcess::Running || XWinInfo({QStringLiteral("-root")}).contains("Window id");
              },
              20000) &&
          xvfb.state() == QProcess::Running;
      if (!connected) {
        xvfb.kill();
        xvfb.waitForFinished(3000);
      }
    }
    ASSERT_TRUE(connected) << "no display took a client";
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  }

  // The server picks a free display and tells its number. It is told not to reset when its last
  // client leaves: a client connecting while it resets (the program just after a probe of ours
  // ended) is dropped with the others, and reads as "could not connect to display".
  void StartDisplay() {
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
    ASSERT_TRUE(xvfb.waitForStarted(kGenerousMs));
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return xvfb.canReadLine(); }, kGenerousMs));
    display = QStringLiteral(":") + QString::fromUtf8(xvfb.readLine()).trimmed();
  }

  void TearDown() override {
    for (QProcess* p : {&app, &player, &xvfb}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(3000);
    }
    StopProcessesLeftInHome();
  }

  // A player the program launched by itself is detached from the test and would hold the test's
  // output open after it ends; every process still running with this test's home is stopped.
  void StopProcessesLeftInHome() const {
    const QByteArray marker = "HOME=" + home.path().toLocal8Bit();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
      bool number = false;
      const int id = pid.toInt(&number);
      if (!number) continue;
      QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
      if (!environ.open(QIODevice::ReadOnly)) continue;
      if (environ.readAll().split('\0').contains(marker)) ::kill(id, SIGKILL);
    }
  }

  // Starts the player and waits until it listens: a program started before that finds no player
  // and launches one of its own, which would outlive the test.
  // The player makes its runtime folder and socket when it is ready, which on a busy machine can
  // take a while: the wait ends when the socket is there or the player has ended; the limit only
  // guards against a hang.
  bool StartPlayer() {
    player.setProcessEnvironment(env);
    player.start(Bin("varnolite-player"), {});
    if (!player.waitForStarted(kGenerousMs)) return false;
    const QString socket =
        QDir(env.value(QStringLiteral("XDG_RUNTIME_DIR"))).filePath(QStringLiteral("varnolite/player.sock"));
    TestEnvironment::WaitUntil([&] { return QFileInfo::exists(socket) || player.state() != QProcess::Running; },
                               kGenerousMs);
    return QFileInfo::exists(socket) && player.state() == QProcess::Running;
  }

  QString XWinInfo(const QStringList& args) {
    QProcess info;
    info.setProcessEnvironment(env);
    info.start(QStringLiteral("xwininfo"), QStringList{QStringLiteral("-display"), display} + args);
    info.waitForFinished(kGenerousMs);
    return QString::fromUtf8(info.readAllStandardOutput());
  }

  // A window of the program titled "Varnolite" is mapped on the X server.
  bool MainWindowShows() { return WindowShows(QStringLiteral(R"("Varnolite")")); }

  // Waits for the main window; the wait ends early when the program has ended, and a failure says
  // what the program and the display said.
  ::testing::AssertionResult MainWindowAppears() {
    if (TestEnvironment::WaitUntil([&] { return app.state() != QProcess::Running || MainWindowShows(); },
                                   kGenerousMs) &&
        app.state() == QProcess::Running)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no main window; the program "
                                         << (app.state() == QProcess::Running ? "runs" : "has ended")
                                         << ", the display "
                                         << (xvfb.state() == QProcess::Running ? "runs" : "has ended")
                                         << "; the display's errors:\n"
                                         << xvfb.readAllStandardError().toStdString();
  }
  // Any window of the program (a message box, before the main window exists) is mapped.
  bool AnyWindowShows() { return WindowShows(QStringLiteral(R"((?:"[^"]*"|\(has no name\)))")); }

  bool WindowShows(const QString& titlePattern) { return !ShownWindow(titlePattern).isEmpty(); }

  // The X id of a mapped window of the program whose title matches; "" when none is.
  QString ShownWindow(const QString& titlePattern) {
    const QRegularExpression line(QStringLiteral(R"((0x[0-9a-f]+) )") + titlePattern +
                                  QStringLiteral(R"(: \("varnolite")"));
    auto matches = line.globalMatch(XWinInfo({QStringLiteral("-root"), QStringLiteral("-tree")}));
    while (matches.hasNext()) {
      const QString id = matches.next().captured(1);
      if (XWinInfo({QStringLiteral("-id"), id}).contains(QStringLiteral("Map State: IsViewable"))) return id;
    }
    return {};
  }

  QString SettingsFile() const {
    return QDir(env.value(QStringLiteral("XDG_CONFIG_HOME")))
        .filePath(QStringLiteral("com.zavri.varnolite/com.zavri.varnolite"));
  }

  void StartApp() {
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(Bin("varnolite"), {});
    ASSERT_TRUE(app.waitForStarted(kGenerousMs));
  }

  QTemporaryDir home;
  QProcessEnvironment env;
  QString display;
  QProcess xvfb, player, app;
};

TEST_F(AppEndToEnd, StartsShowsItsWindowAndQuitsWithItsSettingsWritten) {
  ASSERT_TRUE(StartPlayer());

  StartApp();
  ASSERT_TRUE(MainWindowAppears());

  const QString settings = QDir(env.value(QStringLiteral("XDG_CONFIG_HOME")))
                               .filePath(QStringLiteral("com.zavri.varnolite/com.zavri.varnolite"));
  EXPECT_FALSE(QFileInfo::exists(settings));  // written at quit, not before

  app.terminate();  // the desktop asks the program to stop
  ASSERT_TRUE(app.waitForFinished(kGenerousMs));
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);
  ASSERT_TRUE(QFileInfo::exists(settings));
  EXPECT_EQ(player.state(), QProcess::Running);  // the player is left running

  // The file holds this start: one launch counted.
  EnvGuard guard("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", env.value(QStringLiteral("XDG_CONFIG_HOME")).toUtf8());
  ClearWindowBoundsTable();
  Preferences::Load();
  EXPECT_EQ(Preferences::LaunchCount, 1);
  EXPECT_FALSE(Preferences::FirstRun);  // every save writes it false
  // The main window's frame, stored as it closed, for the next start to restore.
  ASSERT_EQ(MyWindowManager::sKey, QStringList{QStringLiteral("winMain")});
  EXPECT_GT(MyWindowManager::iWidth.value(0), 0);
  EXPECT_GT(MyWindowManager::iHeight.value(0), 0);
}

// The desktop logs out while start-up reports a damaged settings file: the program quits at once,
// the user's file as it was is kept in a copy, and what it saves is what it had loaded (the records
// before the damage and the defaults), never zero values.
TEST_F(AppEndToEnd, StopRequestDuringTheDamagedSettingsMessageQuitsAndKeepsTheFile) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  list.AddItem("DisplayFont", "Helvetica");
  list.AddItem("KioskPassword2", QByteArray::fromHex("e901ff"));
  list.AddItem("AutoFlipDelay", "60");
  QByteArray original = list.GetData();
  original[1 + (1 + 11 + 1 + 9) + (1 + 14 + 1 + 3)] = '\xff';  // one damaged byte: the third record's key length
  QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
  {
    QFile f(SettingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
  }
  const QDir folder = QFileInfo(SettingsFile()).absoluteDir();
  const auto backups = [&] { return folder.entryList({QStringLiteral("com.zavri.varnolite.damaged-*")}, QDir::Files); };

  StartApp();
  // The copy is made before the message shows.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return backups().size() == 1 && AnyWindowShows(); }, 20000))
      << "no message about the damaged file";

  app.terminate();
  ASSERT_TRUE(app.waitForFinished(10000)) << "still running 10 s after the stop request";
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);

  QFile copy(folder.filePath(backups().value(0)));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), original);

  QFile saved(SettingsFile());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  KeyList back;
  back.BinaryFormat = true;
  back.AddData(saved.readAll());
  EXPECT_EQ(back.GetItem("DisplayFont"), "Helvetica");
  EXPECT_EQ(back.GetItem("KioskPassword2"), QByteArray::fromHex("e901ff"));
  EXPECT_EQ(back.GetItem("AutoFlipDelay"), "300");  // after the damage: the default
  EXPECT_EQ(back.GetItem("ViewInfoWidth"), ".55");
  EXPECT_EQ(back.GetItem("DisplayCheckboxes"), "True");
}

// The settings can be neither read nor saved (a file is in the way of their folder): a message
// says so at start, and at quit a message that closes itself says the save failed; nobody needs
// to answer it for the program to end.
TEST_F(AppEndToEnd, FailedSaveIsSaidAtStartAndAtQuitAndDoesNotHoldUpAStopRequest) {
  const QString folder = QFileInfo(SettingsFile()).absolutePath();
  {
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("in the way");
  }
  ASSERT_TRUE(StartPlayer());
  app.setProcessEnvironment(env);
  app.setProcessChannelMode(QProcess::SeparateChannels);
  app.start(Bin("varnolite"), {});
  ASSERT_TRUE(app.waitForStarted(kGenerousMs));
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return AnyWindowShows(); }, kGenerousMs))
      << "no message at start; the program " << (app.state() == QProcess::Running ? "runs" : "has ended")
      << ", its errors:\n"
      << app.readAllStandardError().toStdString();

  QElapsedTimer stopping;
  stopping.start();
  app.terminate();
  ASSERT_TRUE(app.waitForFinished(kGenerousMs)) << "the stop request did not end the program";
  // The desktop that asked gives the program about 2 s before it ends it by force; the notice
  // stays up a shorter while than after a quit from the menu.
  EXPECT_LT(stopping.elapsed(), 2000) << "the notice held the stop request";
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_TRUE(QFileInfo(folder).isFile());
  const QString errors = QString::fromUtf8(app.readAllStandardError());
  EXPECT_TRUE(errors.contains(QStringLiteral("cannot be used: its folder"))) << errors.toStdString();
  EXPECT_EQ(errors.count(QStringLiteral("Message (shown while quitting): The settings could not be saved")), 1)
      << errors.toStdString();
}

// A track change on the player shows as an animated transition on the screen: a picture of the
// display taken while it runs differs from the one before and from the one after.
TEST_F(AppEndToEnd, NextTrackPlaysAVisibleTransition) {
  VARNOLITE_NEEDS_TOOLS(TestEnvironment::MissingTools({QStringLiteral("import")}));
  ASSERT_TRUE(StartPlayer());
  StartApp();
  ASSERT_TRUE(MainWindowAppears());

  const auto command = [&](const char* what) {
    QProcess client;
    client.setProcessEnvironment(env);
    client.start(Bin("varnolite-player"), {QString::fromLatin1(what)});
    return client.waitForFinished(kGenerousMs);
  };
  ASSERT_TRUE(command("play"));
  // Pictures of the main window alone: smaller than the screen's, so they come often enough to
  // fall inside a transition of a third of a second.
  const QString window = ShownWindow(QStringLiteral(R"("Varnolite")"));
  ASSERT_FALSE(window.isEmpty());
  const auto shot = [&] {
    QProcess import;
    import.setProcessEnvironment(env);
    import.start(QStringLiteral("import"),
                 {QStringLiteral("-display"), display, QStringLiteral("-window"), window, QStringLiteral("png:-")});
    import.waitForFinished(kGenerousMs);
    const QImage screen = QImage::fromData(import.readAllStandardOutput(), "PNG");
    return screen.convertToFormat(QImage::Format_RGB32);
  };
  // Pictures differ when more than a hundredth of their pixels do (the position's text does not).
  const auto differ = [](const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return true;
    qint64 changed = 0;
    for (int y = 0; y < a.height(); y += 2) {
      const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); x += 2) changed += pa[x] != pb[x];
    }
    return changed * 4 * 100 > qint64(a.width()) * a.height();
  };
  // Pictures in a row until two are alike (at most kMaxPicturesPerChange): the last one, and each
  // new picture on the way (one unlike the one before it) that differs from `from`.
  constexpr int kMaxPicturesPerChange = 300;
  const auto untilSettled = [&](const QImage& from, std::vector<QImage>* onTheWay) {
    QImage last = from;
    for (int n = 0; n < kMaxPicturesPerChange; ++n) {
      const QImage now = shot();
      const bool same = !differ(now, last);
      if (onTheWay && !same && differ(now, from)) onTheWay->push_back(now);
      last = now;
      if (same && (!onTheWay || !onTheWay->empty())) break;
    }
    return last;
  };
  // Each track change is followed picture by picture, from the command until the window has
  // settled on the new face: nothing waits a set time, and a slow machine only takes more pictures.
  // On a loaded machine a picture can take longer than the whole transition: more changes are
  // tried there, and a quick machine stops at the first one caught.
  constexpr int kMaxChanges = 20;
  bool middle = false;
  int pictures = 0;
  for (int change = 0; change < kMaxChanges && !middle; ++change) {
    const QImage before = untilSettled(shot(), nullptr);
    ASSERT_TRUE(command("next"));
    std::vector<QImage> changed;
    const QImage after = untilSettled(before, &changed);
    pictures += int(changed.size());
    middle = std::any_of(changed.begin(), changed.end(), [&](const QImage& s) { return differ(s, after); });
  }
  EXPECT_TRUE(middle) << pictures << " pictures, none between two faces";
}

}  // namespace
