#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Drives the built program as a user does: a virtual X display of its own (optionally with the
// openbox window manager), the stand-in player on a library, and the program itself with a private
// HOME and XDG folders. Input goes through xdotool (real X events: focus, pointer and keyboard as
// on a desktop); screenshots and the program's standard error are kept under the build folder, in
// a folder named after the running test.
//
// Nothing here sleeps to wait: every wait polls a condition until a deadline.
class JourneyHarness {
 public:
  struct Options {
    bool windowManager = true;    // run openbox on the display
    QStringList playerArguments;  // e.g. {"--library", file}; empty: the built-in sample library
    // How long the player may take to read its library and answer (a large library takes seconds).
    int playerAnswersWithinMs = 20000;
    // false: no player runs when the program starts (a first start from the desktop's menu), and the
    // program launches its own.
    bool startPlayer = true;
    // false: Start ends once the player answers, and LaunchProgram (or StartProgramAgain) starts the
    // program: two journeys start their programs at the same moment, or a journey sets the player up
    // before the program's first start.
    bool launchProgram = true;
    QStringList programArguments;
    QSize screen{1280, 800};
    // Extra variables for the program and the player (e.g. a service address).
    QMap<QString, QString> environment;
    // Called with the private HOME before anything starts: a journey lays out settings or caches.
    std::function<void(const QString& home)> prepareHome;
  };

  JourneyHarness();
  ~JourneyHarness();  // stops everything it started
  JourneyHarness(const JourneyHarness&) = delete;
  JourneyHarness& operator=(const JourneyHarness&) = delete;

  // Which of Xvfb, xdotool, import, xwininfo (openbox and xprop with a window manager) and `more`
  // are not installed, for VARNOLITE_NEEDS_TOOLS.
  static QString MissingTools(bool windowManager, QStringList more = {});

  // Display, window manager, player, program (unless left out), and waits for the main window to
  // be mapped.
  bool Start(const Options& options);
  bool Start();
  // The program of a journey started without it (Options::launchProgram), launched at once; and
  // the wait for its main window to be mapped.
  bool LaunchProgram();
  bool WaitForMainWindow();
  // What went wrong in the last call that failed.
  QString Error() const { return error_; }

  // Polls `condition` until it holds or `timeoutMs` passes.
  static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

  QString Home() const;
  QString Display() const { return display_; }
  // The port the program's web remote listens on: a free one picked at Start, so journeys side by
  // side (or beside a developer's running program) never answer each other's requests.
  int RemotePort() const { return remotePort_; }
  const QProcessEnvironment& Environment() const { return env_; }
  // The folder where this journey's screenshots and logs are kept.
  QString OutputFolder() const { return output_; }

  // ---- Windows (X window ids as decimal strings, as xdotool prints them).
  // The program's visible top-level windows.
  QStringList Windows() const;
  // Its visible window whose title is exactly `title` (empty when none).
  QString WindowNamed(const QString& title) const;
  QString MainWindow() const { return WindowNamed(QStringLiteral("Varnolite")); }
  // A window's frame on the screen (its client area, in root coordinates).
  QRect Geometry(const QString& window) const;
  // Gives `window` the keyboard focus (and activates it under a window manager).
  bool Focus(const QString& window);

  // ---- Input. Points are relative to the window's client area.
  bool MoveTo(const QString& window, QPoint at);
  bool Click(const QString& window, QPoint at, int button = 1);
  bool DoubleClick(const QString& window, QPoint at);
  // Keys in xdotool's names, each pressed and released in turn: "ctrl+b", "Return", "space". A
  // key pressed again, as the last one sent, comes kSameKeyAgainMs after it at the earliest, as a
  // person's second press does.
  static constexpr qint64 kSameKeyAgainMs = 600;
  bool Key(const QStringList& keys);
  bool Key(const QString& key) { return Key(QStringList{key}); }
  bool Type(const QString& text);
  // Runs xdotool with `arguments` on this display; its output.
  QString XDoTool(const QStringList& arguments, bool* ok = nullptr) const;

  // ---- Screenshots: the whole screen, kept as NN-step.png in OutputFolder().
  QImage Screenshot(const QString& step);
  // The part of `shot` covered by `window`'s client area, or by `part` of it (window coordinates).
  QImage Crop(const QImage& shot, const QString& window) const;
  QImage Crop(const QImage& shot, const QString& window, const QRect& part) const;
  // Takes screenshots until `looksRight` holds for one (or `timeoutMs` passes); the last one is
  // kept as the step's picture and returned through `shot` when given.
  bool WaitForScreen(const QString& step, const std::function<bool(const QImage&)>& looksRight, int timeoutMs = 20000,
                     QImage* shot = nullptr);
  // How many separate horizontal bands of `picture` hold drawing: pixels far from its most common
  // colour. A list of rows gives one band per row of text or icons, an empty page with a message one.
  static int DrawnBands(const QImage& picture);

  // ---- The player.
  // `varnolite-player status` as fields ("state", "nam", "art", "trackid", ...); empty when no
  // player answers.
  QMap<QString, QString> PlayerStatus() const;
  QString PlayerField(const QString& field) const { return PlayerStatus().value(field); }
  // `varnolite-player <command>` (play, pause, next ...); whether it succeeded.
  bool PlayerCommand(const QString& command) const;
  // Sends `signal` to the player the journey started (SIGSTOP: a player that stops answering, as a
  // debugger or the shell's job control stops it; SIGCONT: it runs again); false when none runs.
  bool SignalPlayer(int signal) const;

  // ---- The program.
  bool Alive() const;
  // How it ended, for failure messages: "running", "exit code N", "crashed (signal)".
  QString ProgramState() const;
  // Its standard error so far.
  QString ProgramLog() const;
  // Asks it to quit as the desktop does (SIGTERM) and waits; true when it ended with code 0.
  bool Quit(int timeoutMs = 20000);
  // Ends it at once (SIGKILL), as a crash or the system's out-of-memory killer would: nothing of
  // its own runs. True once it has ended.
  bool Kill(int timeoutMs = 20000);
  // Starts the program again once it has ended (Quit, Kill), or for the first time when Start left
  // it out, on the same display, player and home, and waits for its main window.
  bool StartProgramAgain(const QStringList& arguments = {});
  // The settings file in its private configuration folder.
  QString SettingsFile() const;
  // The built program's path, to start further copies with Environment().
  static QString ProgramPath();

 private:
  bool StartDisplay(const Options& options);
  bool StartWindowManager();
  bool StartPlayer(const Options& options);
  bool StartProgram(const QStringList& arguments);
  QString Run(const QString& program, const QStringList& arguments, bool* ok = nullptr, int timeoutMs = 10000) const;
  void StartChild(QProcess& process, const QString& program, const QStringList& arguments, const QString& logName);
  void StopProcessesLeftInHome() const;
  QString DescribeProgramWindows() const;
  bool Fail(const QString& why);

  QTemporaryDir home_;
  QProcessEnvironment env_;
  QString display_;
  QString output_;
  int shots_ = 0;
  QString error_;
  int remotePort_ = 0;
  QString lastKey_;             // the last key sent
  QElapsedTimer sinceLastKey_;  // since it was let go
  QStringList programArguments_;
  std::unique_ptr<QProcess> xvfb_, windowManager_, player_, program_;
};
