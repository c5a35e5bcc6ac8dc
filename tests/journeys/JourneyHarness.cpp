#include "journeys/JourneyHarness.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "support/TestEnvironment.h"

namespace {

// The built program, or another build's (VARNOLITE_JOURNEY_BIN_DIR, to compare two builds on the
// same journey).
QString Bin(const char* name) {
  const QString other = qEnvironmentVariable("VARNOLITE_JOURNEY_BIN_DIR");
  return QDir(other.isEmpty() ? TestEnvironment::BundleProgramsFolder() : other).filePath(QString::fromLatin1(name));
}

// "Suite/Test" of the running test, safe as a folder name (parameterised names hold slashes).
QString TestFolderName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return QStringLiteral("no-test");
  QString suite = QString::fromUtf8(info->test_suite_name());
  QString name = QString::fromUtf8(info->name());
  suite.replace(QLatin1Char('/'), QLatin1Char('_'));
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  return suite + QLatin1Char('/') + name;
}

// A port no one listens on now, on every address (as the web remote listens); 0 when none is found.
int FreePort() {
  QTcpServer probe;
  return probe.listen(QHostAddress::Any, 0) ? probe.serverPort() : 0;
}

void Stop(QProcess* process, bool gently) {
  if (!process || process->state() == QProcess::NotRunning) return;
  if (gently) {
    process->terminate();
    if (process->waitForFinished(3000)) return;
  }
  process->kill();
  process->waitForFinished(3000);
}

// The end of a log the journey kept, for a failure's report: a CI log keeps only the test's output.
void PrintTail(const QString& path, int lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QList<QByteArray> all = file.readAll().split('\n');
  std::printf("---- last lines of %s\n", qPrintable(path));
  for (qsizetype i = std::max<qsizetype>(0, all.size() - lines); i < all.size(); ++i)
    std::printf("%s\n", all[i].constData());
  std::fflush(stdout);
}

bool CurrentTestFailed() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info && info->result()->Failed();
}

}  // namespace

JourneyHarness::JourneyHarness() {
  output_ = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("journeys/") + TestFolderName());
  QDir(output_).removeRecursively();
  QDir().mkpath(output_);
}

JourneyHarness::~JourneyHarness() {
  if (CurrentTestFailed()) {
    PrintTail(QDir(output_).filePath(QStringLiteral("varnolite.log")), 40);
    PrintTail(QDir(output_).filePath(QStringLiteral("player.log")), 15);
  }
  Stop(program_.get(), false);
  // A player a journey stopped runs again first, so it ends as any other.
  SignalPlayer(SIGCONT);
  Stop(player_.get(), false);
  Stop(windowManager_.get(), true);
  Stop(xvfb_.get(), true);
  StopProcessesLeftInHome();
}

QString JourneyHarness::MissingTools(bool windowManager, QStringList more) {
  more << QStringLiteral("Xvfb") << QStringLiteral("xdotool") << QStringLiteral("import") << QStringLiteral("xwininfo");
  if (windowManager) more << QStringLiteral("openbox") << QStringLiteral("xprop");
  more.removeDuplicates();
  return TestEnvironment::MissingTools(more);
}

bool JourneyHarness::WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    // Let this process's own events run (child processes report through them) while waiting.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

bool JourneyHarness::Fail(const QString& why) {
  error_ = why;
  return false;
}

QString JourneyHarness::Home() const { return home_.path(); }

void JourneyHarness::StartChild(QProcess& process, const QString& program, const QStringList& arguments,
                                const QString& logName) {
  process.setProcessEnvironment(env_);
  if (!logName.isEmpty()) {
    process.setStandardOutputFile(QDir(output_).filePath(logName));
    process.setStandardErrorFile(QDir(output_).filePath(logName), QIODevice::Append);
  }
  // A test program that dies takes what it started with it.
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  process.start(program, arguments);
}

bool JourneyHarness::Start() { return Start(Options()); }

bool JourneyHarness::Start(const Options& options) {
  if (!home_.isValid()) return Fail(QStringLiteral("no temporary folder"));
  const QDir root(home_.path());
  for (const char* sub : {"config", "cache", "data", "runtime"}) root.mkpath(QString::fromLatin1(sub));
  QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env_ = QProcessEnvironment::systemEnvironment();
  env_.insert(QStringLiteral("HOME"), root.path());
  env_.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
  env_.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
  env_.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
  env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
  env_.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  env_.remove(QStringLiteral("SESSION_MANAGER"));
  remotePort_ = FreePort();
  if (remotePort_ == 0) return Fail(QStringLiteral("no free port for the web remote"));
  env_.insert(QStringLiteral("VARNOLITE_REMOTE_PORT"), QString::number(remotePort_));
  for (auto it = options.environment.begin(); it != options.environment.end(); ++it) env_.insert(it.key(), it.value());
  if (options.prepareHome) options.prepareHome(root.path());

  programArguments_ = options.programArguments;
  return StartDisplay(options) && (!options.windowManager || StartWindowManager()) && StartPlayer(options) &&
         (!options.launchProgram || (StartProgram(programArguments_) && WaitForMainWindow()));
}

bool JourneyHarness::LaunchProgram() {
  if (program_) return Fail(QStringLiteral("the program was started already"));
  return StartProgram(programArguments_);
}

bool JourneyHarness::StartDisplay(const Options& options) {
  xvfb_ = std::make_unique<QProcess>();
  // The server picks a free display and writes its number to its standard output. It does not
  // reset when its last client leaves: a client connecting meanwhile would be dropped. Keys are
  // pressed and let go by xdotool; on a loaded machine the server can see a press held past the
  // usual repeat delay and type it again, so keys do not repeat here.
  const QString screen = QStringLiteral("%1x%2x24").arg(options.screen.width()).arg(options.screen.height());
  xvfb_->setProcessEnvironment(env_);
  xvfb_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  xvfb_->start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset"),
                QStringLiteral("-ardelay"), QStringLiteral("60000")});
  if (!xvfb_->waitForStarted(5000)) return Fail(QStringLiteral("Xvfb did not start"));
  if (!WaitUntil([&] { return xvfb_->canReadLine() || xvfb_->state() != QProcess::Running; }, 20000) ||
      !xvfb_->canReadLine())
    return Fail(QStringLiteral("Xvfb told no display number"));
  display_ = QStringLiteral(":") + QString::fromUtf8(xvfb_->readLine()).trimmed();
  env_.insert(QStringLiteral("DISPLAY"), display_);
  env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return true;
}

bool JourneyHarness::StartWindowManager() {
  // On a loaded machine openbox has now and then failed to open a display that had just told its
  // number ("Failed to open the display"): it is started again, a few times, before giving up.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    windowManager_ = std::make_unique<QProcess>();
    StartChild(*windowManager_, QStringLiteral("openbox"), {QStringLiteral("--sm-disable")},
               QStringLiteral("openbox.log"));
    if (!windowManager_->waitForStarted(5000)) return Fail(QStringLiteral("openbox did not start"));
    // A window manager announces itself on the root window once it manages the screen.
    const bool managing = WaitUntil(
        [&] {
          return windowManager_->state() != QProcess::Running ||
                 Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                     .contains(QStringLiteral("window id"));
        },
        20000);
    if (managing && windowManager_->state() == QProcess::Running) return true;
    if (windowManager_->state() == QProcess::Running) break;  // running but not managing: no retry helps
  }
  QFile log(QDir(output_).filePath(QStringLiteral("openbox.log")));
  const QString said = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).trimmed() : QString();
  return Fail(QStringLiteral("openbox does not manage") + (said.isEmpty() ? QString() : QStringLiteral(": ") + said));
}

bool JourneyHarness::StartPlayer(const Options& options) {
  if (!options.startPlayer) return true;
  player_ = std::make_unique<QProcess>();
  StartChild(*player_, Bin("varnolite-player"), options.playerArguments, QStringLiteral("player.log"));
  if (!player_->waitForStarted(5000)) return Fail(QStringLiteral("the player did not start"));
  // The program started before the player listens would launch a player of its own.
  if (!WaitUntil([&] { return player_->state() != QProcess::Running || !PlayerStatus().isEmpty(); },
                 options.playerAnswersWithinMs) ||
      player_->state() != QProcess::Running)
    return Fail(QStringLiteral("the player does not answer"));
  return true;
}

bool JourneyHarness::StartProgram(const QStringList& arguments) {
  program_ = std::make_unique<QProcess>();
  StartChild(*program_, Bin("varnolite"), arguments, QStringLiteral("varnolite.log"));
  if (!program_->waitForStarted(5000)) return Fail(QStringLiteral("the program did not start"));
  return true;
}

bool JourneyHarness::WaitForMainWindow() {
  if (!WaitUntil([&] { return !Alive() || !MainWindow().isEmpty(); }, 30000) || !Alive())
    return Fail(QStringLiteral("no main window; the program is ") + ProgramState() + DescribeProgramWindows());
  return true;
}

// The program's top-level windows whether shown or not, with their titles and map states: a start
// that never shows its window says whether it made one.
QString JourneyHarness::DescribeProgramWindows() const {
  if (!Alive()) return {};
  const QStringList windows =
      XDoTool({QStringLiteral("search"), QStringLiteral("--pid"), QString::number(program_->processId())})
          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QString text = QStringLiteral("; its windows:");
  for (const QString& window : windows) {
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const qsizetype at = info.indexOf(QStringLiteral("Map State:"));
    text += QStringLiteral("\n  %1 \"%2\" %3")
                .arg(window, XDoTool({QStringLiteral("getwindowname"), window}).trimmed(),
                     at < 0 ? QStringLiteral("gone") : info.mid(at, info.indexOf(QLatin1Char('\n'), at) - at));
  }
  return windows.isEmpty() ? text + QStringLiteral(" none") : text;
}

QString JourneyHarness::Run(const QString& program, const QStringList& arguments, bool* ok, int timeoutMs) const {
  QProcess process;
  process.setProcessEnvironment(env_);
  process.start(program, arguments);
  const bool done = process.waitForFinished(timeoutMs);
  if (!done) process.kill(), process.waitForFinished(1000);
  if (ok) *ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString JourneyHarness::XDoTool(const QStringList& arguments, bool* ok) const {
  return Run(QStringLiteral("xdotool"), arguments, ok);
}

QStringList JourneyHarness::Windows() const {
  if (!program_ || !Alive()) return {};
  const QString pid = QString::number(program_->processId());
  return XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString JourneyHarness::WindowNamed(const QString& title) const {
  for (const QString& window : Windows()) {
    if (XDoTool({QStringLiteral("getwindowname"), window}).trimmed() == title) return window;
  }
  return {};
}

QRect JourneyHarness::Geometry(const QString& window) const {
  // xwininfo's absolute position: xdotool's geometry counts a window manager's frame in twice.
  const QString text = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
  const auto field = [&text](const char* name) {
    const qsizetype at = text.indexOf(QLatin1String(name));
    if (at < 0) return 0;
    const qsizetype start = at + qstrlen(name);
    const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    return text.mid(start, end - start).trimmed().toInt();
  };
  return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:")};
}

bool JourneyHarness::Focus(const QString& window) {
  bool ok = false;
  if (windowManager_) XDoTool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}, &ok);
  if (!ok) XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, &ok);
  return ok;
}

bool JourneyHarness::MoveTo(const QString& window, QPoint at) {
  // A move with --sync waits for the pointer to move, which it never does when it is there already.
  const QPoint target = Geometry(window).topLeft() + at;
  QPoint pointer(-1, -1);
  for (const QString& line : XDoTool({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}).split(u'\n')) {
    if (line.startsWith(QLatin1String("X="))) pointer.setX(line.mid(2).toInt());
    if (line.startsWith(QLatin1String("Y="))) pointer.setY(line.mid(2).toInt());
  }
  if (pointer == target) return true;
  bool ok = false;
  XDoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("--sync"),
           QString::number(at.x()), QString::number(at.y())},
          &ok);
  return ok;
}

bool JourneyHarness::Click(const QString& window, QPoint at, int button) {
  if (!MoveTo(window, at)) return false;
  bool ok = false;
  XDoTool({QStringLiteral("click"), QString::number(button)}, &ok);
  return ok;
}

bool JourneyHarness::DoubleClick(const QString& window, QPoint at) {
  if (!MoveTo(window, at)) return false;
  bool ok = false;
  XDoTool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
           QStringLiteral("60"), QStringLiteral("1")},
          &ok);
  return ok;
}

bool JourneyHarness::Key(const QStringList& keys) {
  if (keys.isEmpty()) return true;
  // A person presses the same key again only once they have seen what the first press did. The
  // program takes the same key within a quarter of a second for the key held down, so a second
  // press sent at once, which no hand makes, would be dropped.
  if (keys.first() == lastKey_ && sinceLastKey_.isValid()) {
    WaitUntil([&] { return sinceLastKey_.elapsed() >= kSameKeyAgainMs; }, int(kSameKeyAgainMs) + 1000);
  }
  bool ok = false;
  XDoTool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                      QStringLiteral("40")} +
              keys,
          &ok);
  lastKey_ = keys.last();
  sinceLastKey_.start();
  return ok;
}

bool JourneyHarness::Type(const QString& text) {
  bool ok = false;
  XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}, &ok);
  return ok;
}

QImage JourneyHarness::Screenshot(const QString& step) {
  const QString file =
      QDir(output_).filePath(QStringLiteral("%1-%2.png").arg(++shots_, 2, 10, QLatin1Char('0')).arg(step));
  bool ok = false;
  Run(QStringLiteral("import"),
      {QStringLiteral("-display"), display_, QStringLiteral("-window"), QStringLiteral("root"),
       QStringLiteral("png:") + file},
      &ok, 20000);
  if (!ok) return {};
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

QImage JourneyHarness::Crop(const QImage& shot, const QString& window) const { return shot.copy(Geometry(window)); }

QImage JourneyHarness::Crop(const QImage& shot, const QString& window, const QRect& part) const {
  return shot.copy(part.translated(Geometry(window).topLeft()));
}

bool JourneyHarness::WaitForScreen(const QString& step, const std::function<bool(const QImage&)>& looksRight,
                                   int timeoutMs, QImage* shot) {
  const int number = shots_ + 1;
  QImage last;
  const bool done = WaitUntil(
      [&] {
        shots_ = number - 1;  // each try overwrites the same step's picture
        last = Screenshot(step);
        return !last.isNull() && looksRight(last);
      },
      timeoutMs);
  if (shot) *shot = last;
  return done;
}

int JourneyHarness::DrawnBands(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return 0;
  QMap<QRgb, int> counts;
  for (int y = 0; y < image.height(); y += 2) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); x += 2) ++counts[line[x] & 0xffffff];
  }
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    if (it.value() > most) most = it.value(), background = it.key();
  }
  const auto far = [background](QRgb c) {
    return qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background)) +
               qAbs(qBlue(c) - qBlue(background)) >
           150;
  };
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int drawn = 0;
    for (int x = 0; x < image.width(); ++x) drawn += far(line[x]);
    // A line counts when a few pixels of it are drawn: lone specks (a scroll bar's edge) do not.
    const bool now = drawn >= 3;
    if (now && !inBand) ++bands;
    inBand = now;
  }
  return bands;
}

QMap<QString, QString> JourneyHarness::PlayerStatus() const {
  bool ok = false;
  const QString text = Run(Bin("varnolite-player"), {QStringLiteral("status")}, &ok);
  QMap<QString, QString> fields;
  if (!ok) return fields;
  // "field: value" lines; indented lines continue a list (playlist names) and are left out.
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1Char(' '))) continue;
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (colon > 0) fields.insert(line.left(colon), line.mid(colon + 2));
  }
  if (fields.isEmpty()) fields.insert(QStringLiteral("state"), text.trimmed());
  return fields;
}

bool JourneyHarness::PlayerCommand(const QString& command) const {
  bool ok = false;
  Run(Bin("varnolite-player"), {command}, &ok);
  return ok;
}

bool JourneyHarness::SignalPlayer(int signal) const {
  if (!player_ || player_->state() != QProcess::Running) return false;
  return ::kill(pid_t(player_->processId()), signal) == 0;
}

bool JourneyHarness::Alive() const { return program_ && program_->state() == QProcess::Running; }

QString JourneyHarness::ProgramState() const {
  if (!program_) return QStringLiteral("not started");
  if (program_->state() != QProcess::NotRunning) return QStringLiteral("running");
  if (program_->exitStatus() == QProcess::CrashExit) return QStringLiteral("crashed");
  return QStringLiteral("ended with exit code %1").arg(program_->exitCode());
}

QString JourneyHarness::ProgramLog() const {
  QFile log(QDir(output_).filePath(QStringLiteral("varnolite.log")));
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

bool JourneyHarness::Quit(int timeoutMs) {
  if (!Alive()) return Fail(QStringLiteral("the program was not running: ") + ProgramState());
  program_->terminate();
  if (!program_->waitForFinished(timeoutMs)) return Fail(QStringLiteral("still running after the stop request"));
  if (program_->exitStatus() != QProcess::NormalExit || program_->exitCode() != 0)
    return Fail(QStringLiteral("the program ") + ProgramState());
  return true;
}

bool JourneyHarness::Kill(int timeoutMs) {
  if (!Alive()) return Fail(QStringLiteral("the program was not running: ") + ProgramState());
  program_->kill();
  if (!program_->waitForFinished(timeoutMs)) return Fail(QStringLiteral("still running after SIGKILL"));
  return true;
}

bool JourneyHarness::StartProgramAgain(const QStringList& arguments) {
  if (Alive()) return Fail(QStringLiteral("the program is still running"));
  return StartProgram(arguments) && WaitForMainWindow();
}

QString JourneyHarness::SettingsFile() const {
  return QDir(env_.value(QStringLiteral("XDG_CONFIG_HOME")))
      .filePath(QStringLiteral("com.zavri.varnolite/com.zavri.varnolite"));
}

QString JourneyHarness::ProgramPath() { return Bin("varnolite"); }

// A player the program launched by itself is detached from us; every process still running with
// this journey's home is stopped, so none holds the test's output open.
void JourneyHarness::StopProcessesLeftInHome() const {
  if (!home_.isValid()) return;
  const QByteArray marker = "HOME=" + home_.path().toLocal8Bit();
  const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& pid : pids) {
    bool number = false;
    const int id = pid.toInt(&number);
    if (!number || id == int(QCoreApplication::applicationPid())) continue;
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly)) continue;
    if (environ.readAll().split('\0').contains(marker)) ::kill(id, SIGKILL);
  }
}
