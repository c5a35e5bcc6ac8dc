#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include <sys/prctl.h>
#include <csignal>

#include "platform/Bundle.h"
#include "platform/ScriptRunner.h"

// A stand-in player for a benchmark program: started from the build's bundle in a private runtime
// folder, and killed when the program ends. Most programs need one, started with the arguments of
// the first call to Instance(); a program that compares two players makes a second one and moves
// the runs between them with Use().
class BenchPlayer {
 public:
  static BenchPlayer& Instance(const QStringList& arguments = {}, int readyWithinMs = 60000) {
    static BenchPlayer player(arguments, readyWithinMs);
    return player;
  }
  explicit BenchPlayer(const QStringList& arguments, int readyWithinMs = 60000) {
    using Clock = std::chrono::steady_clock;
    const QDir bundle(QCoreApplication::applicationDirPath() + QStringLiteral("/../Varnolite"));
    Bundle::SetResourcesFolderOverride(bundle.filePath(QStringLiteral("Resources")));
    Use();
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    // An interrupted benchmark run takes its player with it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    const auto start = Clock::now();
    process_.start(bundle.filePath(QStringLiteral("bin/varnolite-player")), arguments);
    if (!process_.waitForStarted()) return;
    while (!ready_ && Clock::now() - start < std::chrono::milliseconds(readyWithinMs)) {
      ready_ = ScriptRunner::Send(QStringLiteral("DoGetVolume"), {}).answered;
      if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    secondsToReady_ = std::chrono::duration<double>(Clock::now() - start).count();
  }
  ~BenchPlayer() {
    process_.kill();
    process_.waitForFinished();
  }
  BenchPlayer(const BenchPlayer&) = delete;
  BenchPlayer& operator=(const BenchPlayer&) = delete;

  bool Ready() const { return ready_; }
  qint64 ProcessId() const { return process_.processId(); }
  // How long the player took from its start until it answered.
  double SecondsToReady() const { return secondsToReady_; }
  // Sends the runs that follow to this player (each player listens in its own runtime folder).
  void Use() {
    ScriptRunner::DropConnections();
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
  }

 private:
  QTemporaryDir runtime_;
  QProcess process_;
  bool ready_ = false;
  double secondsToReady_ = 0;
};
