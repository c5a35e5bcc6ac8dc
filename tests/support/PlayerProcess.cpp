/*
 * Runs the player as a child process: Launch sets it up and starts it, Start also polls until a
 * request is answered, and Stop ends it. The descriptor limit is read at launch, so it must be set
 * before.
 */
#include "support/PlayerProcess.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <csignal>

#include "platform/ScriptRunner.h"
#include "support/TestEnvironment.h"

QString PlayerProcess::Executable() { return TestEnvironment::BundleProgram(QStringLiteral("varnolite-player")); }

bool PlayerProcess::Start(const QStringList& arguments, bool captureErrors) {
  if (!Launch(arguments, captureErrors)) return false;
  return TestEnvironment::WaitUntil(
      [this] { return state() == QProcess::Running && ScriptRunner::Send(QStringLiteral("DoGetVolume"), {}).answered; },
      10000);
}

bool PlayerProcess::Launch(const QStringList& arguments, bool captureErrors) {
  ScriptRunner::DropConnections();
  setProgram(Executable());
  setArguments(arguments);
  setProcessChannelMode(captureErrors ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
  // A test program that is killed (a time-out, a crash) takes its player with it.
  setChildProcessModifier([limit = descriptorLimit_] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (limit > 0) {
      rlimit descriptors{};
      ::getrlimit(RLIMIT_NOFILE, &descriptors);
      // Only the soft limit changes, and only in the child, as this runs between fork and exec.
      descriptors.rlim_cur = rlim_t(limit);
      ::setrlimit(RLIMIT_NOFILE, &descriptors);
    }
  });
  start();
  return waitForStarted();
}

void PlayerProcess::Stop() {
  ScriptRunner::DropConnections();
  // Without a process processId() is 0, and kill() with 0 would signal the test's own process
  // group.
  if (state() == QProcess::NotRunning) return;
  ::kill(pid_t(processId()), SIGCONT);
  kill();
  waitForFinished();
}
