/*
 * Asks polkit for an administrator's authorization by running a harmless program through pkexec
 * and judging how that run ended. RequestAdministratorRight picks the command, runs it while a
 * local event loop keeps the interface alive, and passes what it learned to ClassifyCheck, which
 * turns it into an Outcome. ClassifyCheck starts nothing itself, so it can be given any
 * combination of results. The shared state is the test command, which stands in for pkexec while
 * its program is not empty.
 */
#include "platform/SystemAuthorization.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAuthorization, "varnolite.authorization")

namespace SystemAuthorization {

namespace {
struct Command {
  QString program;
  QStringList arguments;
};
// Handed out by reference, so SetCheckCommandForTest and CheckCommand work on the same object.
Command& TestCommand() {
  static Command command;
  return command;
}

constexpr int kAnswerTimeoutMs = 120000;
constexpr int kDismissed = 126;

const QString kNoPkexec = QStringLiteral("the program pkexec (Debian package \"pkexec\") is not installed");

// pkexec running the harmless `true`: polkit asks for an administrator's password, and pkexec
// exits with 0 only when it was given.
Command CheckCommand() {
  if (!TestCommand().program.isEmpty()) return TestCommand();
  const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
  const QString harmless = QStandardPaths::findExecutable(QStringLiteral("true"));
  if (pkexec.isEmpty() || harmless.isEmpty()) return {};
  return {pkexec, {harmless}};
}

Outcome Unavailable(const QString& missing) { return {Outcome::Unavailable, missing}; }

// pkexec's messages are matched as written; it runs with the C locale so they are not translated.
struct KnownError {
  const char* text;
  Outcome::Kind kind;
  const char* missing;
};
constexpr KnownError kKnownErrors[] = {
    {"Not authorized", Outcome::Refused, ""},
    {"No authentication agent", Outcome::Unavailable,
     "no polkit authentication agent is running in this desktop session"},
    {"Error getting authority", Outcome::Unavailable, "the polkit service (polkitd, on the system bus) is not running"},
    {"must be setuid root", Outcome::Unavailable, "pkexec is not installed setuid root"},
};
}  // namespace

Outcome ClassifyCheck(bool started, bool crashed, int exitCode, const QByteArray& errorOutput) {
  // The order of these tests matters: an exit code means something only for a process that started
  // and ended normally.
  if (!started) return Unavailable(kNoPkexec);
  if (crashed) return Unavailable(QStringLiteral("pkexec stopped without an answer"));
  if (exitCode == 0) return {Outcome::Granted, {}};
  if (exitCode == kDismissed) return {Outcome::Refused, {}};
  // The first text found anywhere in the output decides, so the table's order counts when a
  // message holds two of them.
  for (const KnownError& known : kKnownErrors) {
    if (errorOutput.contains(known.text)) return {known.kind, QString::fromLatin1(known.missing)};
  }
  // Only the first line is quoted: "a\nb" gives "pkexec failed (a)". Without any message a
  // non-zero exit counts as a refusal.
  const QString said = QString::fromUtf8(errorOutput).trimmed().section(QLatin1Char('\n'), 0, 0);
  if (said.isEmpty()) return {Outcome::Refused, {}};
  return Unavailable(QStringLiteral("pkexec failed (%1)").arg(said));
}

Outcome RequestAdministratorRight() {
  const Command command = CheckCommand();
  if (command.program.isEmpty()) return Unavailable(kNoPkexec);
  QProcess process;
  process.setProgram(command.program);
  process.setArguments(command.arguments);
  // Starts from the program's own environment, so the session's variables stay; LC_ALL overrides
  // the other locale settings.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  process.setProcessEnvironment(environment);
  // The loop delivers user input too, so other code of the program can run before this function
  // returns.
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // A process that fails to start never emits finished, so this connection is what ends the loop
  // then.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
  process.start();
  // A quit sent before exec has no effect: after a start that failed at once, the loop would run
  // until the time-out.
  if (process.state() != QProcess::NotRunning) loop.exec();
  if (process.state() != QProcess::NotRunning) {
    // Nobody answered in time: the prompt goes with the check.
    process.kill();
    process.waitForFinished(1000);
    return {Outcome::Refused, {}};
  }
  const QByteArray errors = process.readAllStandardError();
  const Outcome outcome = ClassifyCheck(process.error() != QProcess::FailedToStart,
                                        process.exitStatus() != QProcess::NormalExit, process.exitCode(), errors);
  if (outcome.kind == Outcome::Unavailable) {
    qCWarning(lcAuthorization).noquote() << "no administrator authorization possible:" << outcome.missing;
  }
  return outcome;
}

QString UnavailableMessage(const Outcome& outcome) {
  return QStringLiteral("An administrator's authorization is needed, but none can be asked for on this computer: %1.")
      .arg(outcome.missing);
}

void SetCheckCommandForTest(const QString& program, const QStringList& arguments) {
  TestCommand() = {program, arguments};
}

}  // namespace SystemAuthorization
