#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include <csignal>
#include <sys/prctl.h>

#include "platform/Bundle.h"
#include "platform/ScriptRunner.h"

// The stand-in player for a benchmark program: started once from the build's bundle in a private
// runtime folder, with the arguments of the first call, and killed when the program ends.
class BenchPlayer {
 public:
  static BenchPlayer& Instance(const QStringList& arguments = {}, int readyWithinMs = 60000) {
    static BenchPlayer player(arguments, readyWithinMs);
    return player;
  }
  bool Ready() const { return ready_; }
  // How long the player took from its start until it answered.
  double SecondsToReady() const { return secondsToReady_; }
  ~BenchPlayer() {
    process_.kill();
    process_.waitForFinished();
  }

 private:
  BenchPlayer(const QStringList& arguments, int readyWithinMs) {
    using Clock = std::chrono::steady_clock;
    const QDir bundle(QCoreApplication::applicationDirPath() + QStringLiteral("/../Varnolite"));
    Bundle::SetResourcesFolderOverride(bundle.filePath(QStringLiteral("Resources")));
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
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
  QTemporaryDir runtime_;
  QProcess process_;
  bool ready_ = false;
  double secondsToReady_ = 0;
};
