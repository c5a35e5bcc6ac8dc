#include "platform/SystemAuthorization.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace SystemAuthorization {

namespace {
struct Command {
  QString program;
  QStringList arguments;
};
Command& TestCommand() {
  static Command command;
  return command;
}

// pkexec running the harmless `true`: polkit asks for an administrator's password, and pkexec
// exits with 0 only when it was given.
Command CheckCommand() {
  if (!TestCommand().program.isEmpty()) return TestCommand();
  const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
  const QString harmless = QStandardPaths::findExecutable(QStringLiteral("true"));
  if (pkexec.isEmpty() || harmless.isEmpty()) return {};
  return {pkexec, {harmless}};
}
}  // namespace

bool RequestAdministratorRight() {
  const Command command = CheckCommand();
  if (command.program.isEmpty()) return false;
  QProcess process;
  process.setProgram(command.program);
  process.setArguments(command.arguments);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  process.start();
  if (process.state() != QProcess::NotRunning) loop.exec();
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(1000);
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.error() == QProcess::UnknownError &&
         process.exitCode() == 0;
}

void SetCheckCommandForTest(const QString& program, const QStringList& arguments) {
  TestCommand() = {program, arguments};
}

}  // namespace SystemAuthorization
