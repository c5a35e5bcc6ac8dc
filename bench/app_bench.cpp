// The whole program as a user starts it: the built varnolite on its own virtual X display, with
// private HOME and XDG folders and the stand-in player started first, beside a minimal Qt window
// (bench_minimal_window, a label in a window) measured in the same run on a display of its own.
//
// BM_StartToTitle: from starting the process until its window shows the playing track's title
// (the minimal window: its label). Seen by reading the display's pixels every few milliseconds
// until the title's area holds text, with a deadline; never a blind sleep. Goal: ratio ≤ 2.
// Beside it, where the app's time goes: transition_start_ms, when the first track transition's
// frames begin (from the app's transitions log), and title_first_change_ms, when the title's band
// first differs from the background at all (the title's fade-in beginning; it reads as text near
// the fade's end); app_cpu_ms and minimal_cpu_ms, the CPU time each had used by then, and
// app_main_thread_cpu_ms, the app's main thread's share (the steadiest figure on a loaded machine).
// BM_HomeListAfterFirstWindow: from the window's first paint until the browser's home list shows
// its rows. Goal: within one second.
// BM_MemoryLibraryOpen: resident memory (VmRSS) with the browser's Library list of a
// 100,000-track library open, against the minimal window's; also where it goes (anonymous memory
// against mapped files, and the home list before Library was opened). Goal: half the 142 MB the
// program held before its rows and buffers were slimmed, about 2.5 times the minimal window
// (x_goal = ratio / 2.5).
// BM_CpuWhilePlaying: CPU time over 15 s while a track plays and the display draws, from 12 s
// after the start (past the start-up work), against the minimal window changing its label each
// second; both run in the same interval. CPU time is the kernel's nanosecond count for the whole
// process, ended threads included; the old clock-tick figure is printed beside it (ticks_ratio),
// with a check that the two agree over each process's life. Also each one's wakeups (context
// switches of all its threads) per second. Goal: ratio ≤ 2.
// BM_WakeupsWhilePlaying: how often the window's thread wakes while a track plays and nothing on
// screen moves faster than the time display, against the minimal window changing its label each
// second, both over the same 10 s: the main thread's voluntary context switches (each one a sleep
// in the event loop, or on the X server, that something ended). Counted from 45 s after the start,
// past the start-up work and the marquee of the browser's selected row (three turns of its cut
// texts, over some 30 s with the sample library's first track), which moves faster than the time
// display and may wake the program for each of its steps. Goal: about 4 a second (x_goal =
// app_main_wakeups_s / 4).
//
// Needs Xvfb and xdotool (tools/install-deps). Bounded: about two and a half minutes in all (under load).
#include <benchmark/benchmark.h>

#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "bridge/ScriptArguments.h"
#include "platform/ScriptRunner.h"
#include "player/LargeLibrary.h"
#include "player/LibraryXml.h"
#include "support/BenchPlayer.h"
#include "support/BenchTiming.h"
#include "support/VirtualDisplay.h"

namespace {

constexpr int kTracks = 100000;
constexpr int kStartRuns = 3;
constexpr int kCpuSeconds = 15;
constexpr double kMemoryGoalRatio = 2.5;
// The app's start-up work (the browser's first opening, covers, delayed start-up timers) goes on
// for some ten seconds after its window shows (measured by hand: context switches and CPU ticks
// in two-second steps fall to their steady level by then); the CPU figure is of the steady state.
constexpr int kStartUpTailMs = 12000;
// From the start, when the window shows only the playing track's moving time (see the header);
// and how long the wakeups are counted from then.
constexpr int kQuietFromMs = 45000;
constexpr int kWakeupSeconds = 10;

QString BenchFolder() { return QCoreApplication::applicationDirPath(); }
QString AppProgram() { return BenchFolder() + QStringLiteral("/../Varnolite/bin/varnolite"); }
QString MinimalProgram() { return BenchFolder() + QStringLiteral("/bench_minimal_window"); }

// Private HOME and XDG folders for everything this program starts, so no run reads or writes the
// user's settings, and every run of the app finds the settings the previous one left.
void UsePrivateFolders() {
  static QTemporaryDir home;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    const QString folder = home.filePath(QString::fromLatin1(name));
    QDir().mkpath(folder);
    qputenv(name, folder.toUtf8());
  }
  qputenv("HOME", home.path().toUtf8());
}

// What one start of the app showed, in seconds from its launch (negative: not seen).
struct StartTimeline {
  double transition = -1;            // the first track transition's frames start (the app's own log)
  double titleAny = -1;              // the title's band first differs from the view's background
  double title = -1;                 // the title reads as text (the counted figure)
  double cpuAtTitle = -1;            // CPU seconds the app's threads had run by then (steadier under load)
  double mainThreadCpuAtTitle = -1;  // of which its main thread's (steadier still: no workers)
};

QRect TitleArea(const QSize& window);
double CpuSeconds(qint64 pid);
double ThreadCpuSeconds(qint64 pid, const QString& task);
double CpuTicks(qint64 pid);

// How many pixels of the picture differ by more than a few levels in some channel from its most
// common colour (the background, where text covers less than half of the picture).
int PixelsUnlikeTheBackground(const QImage& picture) {
  if (picture.isNull()) return 0;
  std::unordered_map<QRgb, int> counts;
  QRgb background = 0;
  int most = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (const int count = ++counts[line[x]]; count > most) most = count, background = line[x];
  }
  constexpr int kLevels = 8;
  const auto unlike = [&](QRgb pixel) {
    return std::abs(qRed(pixel) - qRed(background)) > kLevels ||
           std::abs(qGreen(pixel) - qGreen(background)) > kLevels ||
           std::abs(qBlue(pixel) - qBlue(background)) > kLevels;
  };
  int differing = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) differing += unlike(line[x]) ? 1 : 0;
  }
  return differing;
}

// A program started on a display, ended (asked first, as a user's quit) when it goes.
class ProgramOnDisplay {
 public:
  // With a `log` file the program's messages go there instead of this program's error output,
  // each stamped with the monotonic clock (see LoggedSeconds), the transitions' own log switched on.
  ProgramOnDisplay(VirtualDisplay& display, const QString& program, const QStringList& arguments = {},
                   const QString& log = {})
      : display_(display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!log.isEmpty()) {
      environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("varnolite.transitions.debug=true"));
      environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time boot} %{category}: %{message}"));
      process_.setStandardErrorFile(log);
    } else {
      process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    clock_.start();
    process_.start(program, arguments);
    process_.waitForStarted();
  }
  ~ProgramOnDisplay() {
    process_.terminate();
    if (!process_.waitForFinished(8000)) process_.kill();
    process_.waitForFinished();
  }
  ProgramOnDisplay(const ProgramOnDisplay&) = delete;
  ProgramOnDisplay& operator=(const ProgramOnDisplay&) = delete;

  qint64 Pid() const { return process_.processId(); }
  qint64 MsSinceStart() const { return clock_.elapsed(); }

  // Seconds from the start to the first line of `log` (written as the constructor asks) that
  // holds `text`, by the line's stamp: the program's monotonic clock in ms (Qt's "boot" time), the
  // same clock as this one's. Negative when no line holds it.
  double LoggedSeconds(const QByteArray& log, const QByteArray& text) const {
    for (const QByteArray& line : log.split('\n')) {
      if (!line.contains(text)) continue;
      bool stamped = false;
      const double bootSeconds = line.trimmed().split(' ').value(0).toDouble(&stamped);
      if (stamped) return bootSeconds - double(clock_.msecsSinceReference()) / 1e3;
    }
    return -1;
  }

  // The title's band from the start until it holds text: polled and judged as
  // SecondsUntilText(TitleArea) does it (the counted figure), and from the same reads the first
  // one in which some of the band differs from the view's background at all (the title's fade-in
  // beginning).
  StartTimeline WatchTitle(int deadlineMs = 30000) {
    StartTimeline seen;
    unsigned long window = 0;
    while (clock_.elapsed() < deadlineMs && process_.state() == QProcess::Running) {
      if (!window) window = display_.WindowOf(Pid());
      if (window) {
        const QRect geometry = display_.Geometry(window);
        const QRect inWindow = TitleArea(geometry.size()) & QRect(QPoint(0, 0), geometry.size());
        const QImage band = inWindow.isEmpty() ? QImage() : display_.Grab(inWindow.translated(geometry.topLeft()));
        const double now = double(clock_.nsecsElapsed()) / 1e9;
        if (seen.titleAny < 0 && PixelsUnlikeTheBackground(band) >= kTextPixels) seen.titleAny = now;
        if (!band.isNull() && VirtualDisplay::NearWhitePixels(band) >= kTextPixels) {
          seen.title = now;
          seen.cpuAtTitle = CpuSeconds(Pid());
          seen.mainThreadCpuAtTitle = ThreadCpuSeconds(Pid(), QString::number(Pid()));
          return seen;
        }
      }
      QThread::usleep(1000 * 2);
    }
    return seen;
  }

  // Seconds from the start until `area` (in window coordinates, from the window's size) holds
  // text (at least `pixels` near-white pixels); negative when it does not within the deadline.
  // Every look reads the area back from the X server, which then draws nothing else: a large area
  // is looked at less often (`pollMs`), or the looking would slow the program it measures.
  template <typename Area>
  double SecondsUntilText(Area&& area, int pixels = kTextPixels, int pollMs = 2, int deadlineMs = 30000) {
    unsigned long window = 0;
    while (clock_.elapsed() < deadlineMs && process_.state() == QProcess::Running) {
      if (!window) window = display_.WindowOf(Pid());
      if (window) {
        const QRect geometry = display_.Geometry(window);
        const QRect inWindow = area(geometry.size()) & QRect(QPoint(0, 0), geometry.size());
        if (!inWindow.isEmpty() && display_.BrightPixelsIn(inWindow.translated(geometry.topLeft())) >= pixels)
          return double(clock_.nsecsElapsed()) / 1e9;
      }
      QThread::usleep(1000 * pollMs);
    }
    return -1;
  }

 private:
  static constexpr int kTextPixels = 20;
  VirtualDisplay& display_;
  QProcess process_;
  QElapsedTimer clock_;
};

// The minimal window's label: white text on black, the whole window.
QRect LabelArea(const QSize& window) { return {0, 0, window.width(), window.height()}; }

// The track view's title line, white on black under the cover at the left of the window (in the
// window's first size, 600 x 419: x 145 to 295, y 275 to 300). Below the cover's frame, above the
// dimmer artist line and the player bar's white time.
QRect TitleArea(const QSize& window) {
  return {0, window.height() * 62 / 100, window.width() / 2, window.height() * 11 / 100};
}

// The menu bar along the window's top, light grey: there from the window's first paint.
QRect MenuBarArea(const QSize& window) { return {0, 0, window.width(), window.height() * 4 / 100}; }

// The browser's home list, the right half below its navigation bar: a grid of white icons with
// their names (Library, Artists, Albums ...), some 5,000 near-white pixels once drawn; a loading
// page or the bar's own texts are far fewer.
QRect HomeListArea(const QSize& window) {
  return {window.width() * 52 / 100, window.height() * 12 / 100, window.width() * 46 / 100, window.height() * 73 / 100};
}
constexpr int kHomeListPixels = 1500;
constexpr int kHomeListPollMs = 20;

// One field of /proc/PID/status, in kB (VmRSS, RssAnon, RssFile, RssShmem), or -1.
double StatusKb(qint64 pid, const char* field) {
  QFile file(QStringLiteral("/proc/%1/status").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble();
  return -1;
}

// CPU seconds the process has run, all its threads together, in nanoseconds: the kernel's CPU
// clock of the process, which keeps the time of threads that have ended (the thread pool's idle
// threads end while the program runs). The user and system times of /proc/PID/stat come in 10 ms
// clock ticks, and a reference of two or three ticks over the interval made their ratio a matter
// of rounding. -1 when the process cannot be read.
double CpuSeconds(qint64 pid) {
  clockid_t clock;
  timespec now{};
  if (clock_getcpuclockid(pid_t(pid), &clock) != 0 || clock_gettime(clock, &now) != 0) return -1;
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One thread's CPU seconds, from the scheduler's count in nanoseconds (/proc/PID/task/TID/schedstat).
double ThreadCpuSeconds(qint64 pid, const QString& task) {
  QFile file(QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(task));
  return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() / 1e9 : 0;
}

// The process's user and system clock ticks (/proc/PID/stat): the coarse figure this bench used to
// count, printed beside the precise one so the two can be compared; -1 when it cannot be read.
double CpuTicks(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // The command name may hold spaces and parentheses: the fields are counted from its closing one,
  // after which utime and stime are the 12th and 13th.
  const QByteArray line = file.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 12 ? fields[11].toDouble() + fields[12].toDouble() : -1;
}

// Context switches of all the process's threads: each is a wakeup or a preemption.
double ContextSwitches(qint64 pid) {
  double total = 0;
  for (const QString& task :
       QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const char* field : {"voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"}) {
      QFile file(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(task));
      if (!file.open(QIODevice::ReadOnly)) continue;
      for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(field)) total += line.mid(qsizetype(strlen(field)) + 1).trimmed().toDouble();
    }
  return total;
}

// A thread's voluntary context switches: each time it slept (in the event loop's poll, waiting on
// the X server or a lock) and was woken. -1 when it cannot be read.
double VoluntarySwitches(qint64 pid, qint64 thread) {
  QFile file(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(thread));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray field = "voluntary_ctxt_switches:";
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().toDouble();
  return -1;
}

// Waits until the process's resident memory has grown by `growthKb` over `fromKb` and then held
// within 1 MB for two seconds; returns it (or the last reading at the deadline).
double SettledRssKb(qint64 pid, double fromKb, double growthKb, int deadlineMs) {
  QElapsedTimer clock, steady;
  clock.start();
  steady.start();
  double last = StatusKb(pid, "VmRSS");
  while (clock.elapsed() < deadlineMs) {
    QThread::msleep(250);
    const double now = StatusKb(pid, "VmRSS");
    if (now < 0) return last;
    if (std::abs(now - last) > 1024 || now - fromKb < growthKb) {
      last = now;
      steady.restart();
    } else if (steady.elapsed() >= 2000) {
      return now;
    }
  }
  return last;
}

// What every measurement starts from: private folders, the stand-in player playing its library's
// first track, and a display each for the app and the minimal window.
struct Stage {
  std::unique_ptr<BenchPlayer> player;
  VirtualDisplay app, minimal;

  // False, with the run marked as an error, when the player or a display is not ready.
  bool Ready(benchmark::State& state, const QStringList& playerArguments) {
    UsePrivateFolders();
    player = std::make_unique<BenchPlayer>(playerArguments);
    if (!player->Ready() || !ScriptRunner::Send(QStringLiteral("iTunesAction"), ScriptArguments::Action(1)).answered) {
      state.SkipWithError("the player did not start or play");
      return false;
    }
    if (!app.Ready() || !minimal.Ready()) {
      state.SkipWithError("no virtual display (Xvfb)");
      return false;
    }
    return true;
  }
};

// Sends keys to the program's largest window, focused by hand (no window manager gives focus).
void SendKeys(VirtualDisplay& display, qint64 pid, const QStringList& keys) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display.Name());
  const QString window = QString::number(display.WindowOf(pid));
  QProcess focus;
  focus.setProcessEnvironment(environment);
  focus.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  focus.waitForFinished(5000);
  QProcess press;
  press.setProcessEnvironment(environment);
  press.start(QStringLiteral("xdotool"),
              QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} + keys);
  press.waitForFinished(10000);
}

// One counted start of the app: its title watched, then its log read for the first transition's
// frames (the log's other lines are passed on to this program's error output).
StartTimeline WatchStart(VirtualDisplay& display, const QString& logPath) {
  StartTimeline seen;
  {
    ProgramOnDisplay app(display, AppProgram(), {}, logPath);
    seen = app.WatchTitle();
    QFile file(logPath);
    const QByteArray log = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    seen.transition = app.LoggedSeconds(log, "varnolite.transitions: frames start");
  }
  QFile file(logPath);
  if (file.open(QIODevice::ReadOnly))
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.isEmpty() && !line.contains("varnolite.transitions")) std::fprintf(stderr, "%s\n", line.constData());
  return seen;
}

void BM_StartToTitle(benchmark::State& state) {
  Stage stage;
  if (!stage.Ready(state, {QStringLiteral("--sample")})) return;
  VirtualDisplay &appDisplay = stage.app, &minimalDisplay = stage.minimal;
  // A first run of each, not counted: the app's first start writes its settings, and the files of
  // both come into the page cache.
  ProgramOnDisplay(appDisplay, AppProgram()).SecondsUntilText(TitleArea);
  ProgramOnDisplay(minimalDisplay, MinimalProgram()).SecondsUntilText(LabelArea);
  QTemporaryDir logs;
  std::vector<double> app, minimal, transition, titleAny, appCpu, appMainCpu, minimalCpu;
  for (auto _ : state) {
    for (int run = 0; run < kStartRuns; ++run) {
      const StartTimeline seen = WatchStart(appDisplay, logs.filePath(QStringLiteral("start%1.log").arg(run)));
      app.push_back(seen.title);
      transition.push_back(seen.transition);
      titleAny.push_back(seen.titleAny);
      appCpu.push_back(seen.cpuAtTitle);
      appMainCpu.push_back(seen.mainThreadCpuAtTitle);
      ProgramOnDisplay reference(minimalDisplay, MinimalProgram());
      minimal.push_back(reference.SecondsUntilText(LabelArea));
      minimalCpu.push_back(CpuSeconds(reference.Pid()));
    }
  }
  if (*std::min_element(app.begin(), app.end()) < 0 || *std::min_element(minimal.begin(), minimal.end()) < 0) {
    state.SkipWithError("a window did not show its text within 30 s");
    return;
  }
  const double ratio = Median(app) / Median(minimal);
  state.counters["app_ms"] = Median(app) * 1e3;
  state.counters["minimal_ms"] = Median(minimal) * 1e3;
  state.counters["ratio"] = ratio;
  state.counters["x_goal"] = ratio / 2;
  // Where the app's time goes (medians; -1 when not seen): until the first track transition's
  // frames begin, and until the title's band first changes at all (its fade-in beginning).
  state.counters["transition_start_ms"] = Median(transition) * 1e3;
  state.counters["title_first_change_ms"] = Median(titleAny) * 1e3;
  // CPU time (all threads) each had used when its text showed: less swayed by the machine's load.
  state.counters["app_cpu_ms"] = Median(appCpu) * 1e3;
  state.counters["app_main_thread_cpu_ms"] = Median(appMainCpu) * 1e3;
  state.counters["minimal_cpu_ms"] = Median(minimalCpu) * 1e3;
}
BENCHMARK(BM_StartToTitle)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the window's first paint (its menu bar) until the browser's home list shows its rows, over
// a few starts; goal: within a second.
void BM_HomeListAfterFirstWindow(benchmark::State& state) {
  Stage stage;
  if (!stage.Ready(state, {QStringLiteral("--sample")})) return;
  ProgramOnDisplay(stage.app, AppProgram())
      .SecondsUntilText(HomeListArea, kHomeListPixels, kHomeListPollMs);  // first start, uncounted
  std::vector<double> window, home;
  for (auto _ : state) {
    for (int run = 0; run < kStartRuns; ++run) {
      ProgramOnDisplay app(stage.app, AppProgram());
      window.push_back(app.SecondsUntilText(MenuBarArea));
      home.push_back(app.SecondsUntilText(HomeListArea, kHomeListPixels, kHomeListPollMs));
    }
  }
  if (*std::min_element(window.begin(), window.end()) < 0 || *std::min_element(home.begin(), home.end()) < 0) {
    state.SkipWithError("the window or its home list did not show within 30 s");
    return;
  }
  std::vector<double> after;
  for (size_t i = 0; i < home.size(); ++i) after.push_back(home[i] - window[i]);
  state.counters["window_ms"] = Median(window) * 1e3;
  state.counters["home_ms"] = Median(home) * 1e3;
  state.counters["home_after_window_ms"] = Median(after) * 1e3;
  state.counters["x_goal"] = Median(after);  // the goal is one second
}
BENCHMARK(BM_HomeListAfterFirstWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryLibraryOpen(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("large-library.xml"));
  if (!player::WriteLibraryFile(player::MakeLargeLibrary(kTracks), path)) {
    state.SkipWithError("the large library could not be written");
    return;
  }
  Stage stage;
  if (!stage.Ready(state, {QStringLiteral("--library"), path})) return;
  VirtualDisplay &appDisplay = stage.app, &minimalDisplay = stage.minimal;
  for (auto _ : state) {
    ProgramOnDisplay app(appDisplay, AppProgram());
    ProgramOnDisplay minimal(minimalDisplay, MinimalProgram());
    if (app.SecondsUntilText(TitleArea) < 0 || minimal.SecondsUntilText(LabelArea) < 0) {
      state.SkipWithError("a window did not show its text within 30 s");
      return;
    }
    // The browser's home list, settled; then its first row, the library, opened by keyboard.
    const double homeKb = SettledRssKb(app.Pid(), 0, 0, 10000);
    SendKeys(appDisplay, app.Pid(), {QStringLiteral("Down"), QStringLiteral("Return")});
    const double libraryKb = SettledRssKb(app.Pid(), homeKb, 10 * 1024, 40000);
    if (libraryKb - homeKb < 10 * 1024) {
      state.SkipWithError("the Library list did not open (the memory did not grow)");
      return;
    }
    const double minimalKb = SettledRssKb(minimal.Pid(), 0, 0, 5000);
    state.counters["home_mb"] = homeKb / 1024;
    state.counters["library_mb"] = libraryKb / 1024;
    state.counters["anon_mb"] = StatusKb(app.Pid(), "RssAnon") / 1024;
    state.counters["file_mb"] = StatusKb(app.Pid(), "RssFile") / 1024;
    state.counters["shmem_mb"] = StatusKb(app.Pid(), "RssShmem") / 1024;
    state.counters["minimal_mb"] = minimalKb / 1024;
    state.counters["minimal_anon_mb"] = StatusKb(minimal.Pid(), "RssAnon") / 1024;
    state.counters["ratio"] = libraryKb / minimalKb;
    state.counters["x_goal"] = libraryKb / minimalKb / kMemoryGoalRatio;
  }
}
BENCHMARK(BM_MemoryLibraryOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CpuWhilePlaying(benchmark::State& state) {
  Stage stage;
  if (!stage.Ready(state, {QStringLiteral("--sample")})) return;
  VirtualDisplay &appDisplay = stage.app, &minimalDisplay = stage.minimal;
  for (auto _ : state) {
    ProgramOnDisplay app(appDisplay, AppProgram());
    ProgramOnDisplay minimal(minimalDisplay, MinimalProgram(), {QStringLiteral("--tick")});
    if (app.SecondsUntilText(TitleArea) < 0 || minimal.SecondsUntilText(LabelArea) < 0) {
      state.SkipWithError("a window did not show its text within 30 s");
      return;
    }
    QThread::msleep(std::max<qint64>(0, kStartUpTailMs - app.MsSinceStart()));
    const double app0 = CpuSeconds(app.Pid()), minimal0 = CpuSeconds(minimal.Pid());
    const double appTicks0 = CpuTicks(app.Pid()), minimalTicks0 = CpuTicks(minimal.Pid());
    const double wakes0 = ContextSwitches(app.Pid()), minimalWakes0 = ContextSwitches(minimal.Pid());
    QThread::sleep(kCpuSeconds);
    const double app1 = CpuSeconds(app.Pid()), minimal1 = CpuSeconds(minimal.Pid());
    const double appTicks1 = CpuTicks(app.Pid()), minimalTicks1 = CpuTicks(minimal.Pid());
    if (std::min({app0, minimal0, app1, minimal1, appTicks0, minimalTicks0, appTicks1, minimalTicks1}) < 0) {
      state.SkipWithError("a program's CPU time could not be read (it ended?)");
      return;
    }
    const double appCpu = app1 - app0, minimalCpu = minimal1 - minimal0;
    state.counters["app_cpu_pct"] = 100 * appCpu / kCpuSeconds;
    state.counters["minimal_cpu_pct"] = 100 * minimalCpu / kCpuSeconds;
    state.counters["app_wakeups_s"] = (ContextSwitches(app.Pid()) - wakes0) / kCpuSeconds;
    state.counters["minimal_wakeups_s"] = (ContextSwitches(minimal.Pid()) - minimalWakes0) / kCpuSeconds;
    state.counters["ratio"] = minimalCpu > 0 ? appCpu / minimalCpu : -1;
    state.counters["x_goal"] = minimalCpu > 0 ? appCpu / minimalCpu / 2 : -1;
    // The old figure, in clock ticks, for comparison with earlier runs.
    state.counters["app_ticks"] = appTicks1 - appTicks0;
    state.counters["minimal_ticks"] = minimalTicks1 - minimalTicks0;
    state.counters["ticks_ratio"] =
        minimalTicks1 > minimalTicks0 ? (appTicks1 - appTicks0) / (minimalTicks1 - minimalTicks0) : -1;
    // A check of the precise clock: the kernel derives the ticks from the same total, so over the
    // process's whole life the two must agree within a tick or two (not so over the short interval,
    // where each end is rounded).
    const double tickSeconds = 1.0 / double(sysconf(_SC_CLK_TCK));
    state.counters["app_clock_minus_ticks_ms"] = (app1 - appTicks1 * tickSeconds) * 1e3;
    state.counters["minimal_clock_minus_ticks_ms"] = (minimal1 - minimalTicks1 * tickSeconds) * 1e3;
  }
}
BENCHMARK(BM_CpuWhilePlaying)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WakeupsWhilePlaying(benchmark::State& state) {
  Stage stage;
  if (!stage.Ready(state, {QStringLiteral("--sample")})) return;
  for (auto _ : state) {
    ProgramOnDisplay app(stage.app, AppProgram());
    ProgramOnDisplay minimal(stage.minimal, MinimalProgram(), {QStringLiteral("--tick")});
    if (app.SecondsUntilText(TitleArea) < 0 || minimal.SecondsUntilText(LabelArea) < 0) {
      state.SkipWithError("a window did not show its text within 30 s");
      return;
    }
    QThread::msleep(std::max<qint64>(0, kQuietFromMs - app.MsSinceStart()));
    // The main thread's id is the process's.
    const double app0 = VoluntarySwitches(app.Pid(), app.Pid());
    const double minimal0 = VoluntarySwitches(minimal.Pid(), minimal.Pid());
    const double appAll0 = ContextSwitches(app.Pid()), appCpu0 = CpuSeconds(app.Pid());
    const double minimalCpu0 = CpuSeconds(minimal.Pid());
    QThread::sleep(kWakeupSeconds);
    const double app1 = VoluntarySwitches(app.Pid(), app.Pid());
    const double minimal1 = VoluntarySwitches(minimal.Pid(), minimal.Pid());
    if (std::min({app0, minimal0, app1, minimal1}) < 0) {
      state.SkipWithError("a program's main thread could not be read (it ended?)");
      return;
    }
    const double appWakeups = (app1 - app0) / kWakeupSeconds, minimalWakeups = (minimal1 - minimal0) / kWakeupSeconds;
    state.counters["app_main_wakeups_s"] = appWakeups;
    state.counters["minimal_main_wakeups_s"] = minimalWakeups;
    state.counters["ratio"] = minimalWakeups > 0 ? appWakeups / minimalWakeups : -1;
    state.counters["x_goal"] = appWakeups / 4;
    // Beside it: every thread's switches (preemptions included) and the CPU time, over the same span.
    state.counters["app_all_threads_switches_s"] = (ContextSwitches(app.Pid()) - appAll0) / kWakeupSeconds;
    state.counters["app_cpu_pct"] = 100 * (CpuSeconds(app.Pid()) - appCpu0) / kWakeupSeconds;
    state.counters["minimal_cpu_pct"] = 100 * (CpuSeconds(minimal.Pid()) - minimalCpu0) / kWakeupSeconds;
  }
}
BENCHMARK(BM_WakeupsWhilePlaying)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
