/*
 * Gives test programs private user folders, recorded dialogs, a wait that keeps events running,
 * and paths to the build. The folders are redirected through environment variables, which child
 * processes inherit. The dialog hooks write to function-local statics that the accessors return by
 * reference, so records pile up across tests until ClearRecordedDialogs is called.
 */
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include "platform/Dialogs.h"

namespace TestEnvironment {

namespace {
int& QuestionAnswer() {
  // Starts at the first button; ClearRecordedDialogs leaves it as the last test set it.
  static int answer = 0;
  return answer;
}
QStringList& Questions() {
  static QStringList list;
  return list;
}
}  // namespace

void PointUserFoldersAt(const QString& root) {
  const QDir dir(root);
  for (const char* sub : {"config", "cache", "data", "runtime"}) dir.mkpath(QString::fromLatin1(sub));
  // The XDG base directory specification wants a runtime folder that only its owner can use.
  QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("HOME", root.toUtf8());
  qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
  qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
  qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("runtime")).toUtf8());
}

QStringList& RecordedMessages() {
  static QStringList messages;
  return messages;
}

int& RecordedBeeps() {
  static int beeps = 0;
  return beeps;
}

void ClearRecordedDialogs() {
  RecordedMessages().clear();
  RecordedBeeps() = 0;
  Questions().clear();
}

void SetQuestionAnswer(int buttonIndex) { QuestionAnswer() = buttonIndex; }

void InstallDialogRecorder() {
  Dialogs::SetMessageHook([](const QString& message) { RecordedMessages().append(message); });
  Dialogs::SetBeepHook([] { ++RecordedBeeps(); });
  Dialogs::SetQuestionHook([](const Dialogs::Question& q) {
    RecordedMessages().append(q.message);
    // The cancel button's place differs between questions, so a negative answer takes the
    // question's own: with cancelIndex 2, -1 returns 2.
    return QuestionAnswer() < 0 ? q.cancelIndex : QuestionAnswer();
  });
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // The condition is asked before the deadline, so one met during the last sleep still counts, and
  // a zero timeout still gets one look.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // Sleep in the event loop, waking for events or after a few milliseconds to look again.
    QEventLoop loop;
    // Events are handled inside exec(), but it is this timer that makes it return.
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

namespace {

// `relative` is given from the folder the test programs are built into.
QString FromTestPrograms(const char* relative) {
  // The executable's own path: known before the application object exists, and whatever folder
  // the test was started from.
  const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  // A program /b/tests/t with "../bin" gives /b/bin: absolutePath drops the file name and
  // cleanPath resolves the "..".
  return QDir::cleanPath(QFileInfo(program).absolutePath() + u'/' + QString::fromUtf8(relative));
}

}  // namespace

QString FixturePath(const QString& name) {
  return QDir(FromTestPrograms(VARNOLITE_FIXTURES_FROM_TESTS)).filePath(name);
}

QString SourceFolder() { return FromTestPrograms(VARNOLITE_SOURCE_FROM_TESTS); }

QString SourcePath(const QString& relative) { return QDir(SourceFolder()).filePath(relative); }

QString BundleProgramsFolder() { return FromTestPrograms(VARNOLITE_BIN_FROM_TESTS); }

QString BundleProgram(const QString& name) { return QDir(BundleProgramsFolder()).filePath(name); }

QString BundleResourcesFolder() { return FromTestPrograms(VARNOLITE_RESOURCES_FROM_TESTS); }

QString MissingTools(const QStringList& names) {
  QStringList missing;
  for (const QString& name : names) {
    // findExecutable gives an empty string for a name it cannot find on PATH; the missing ones
    // keep the order of `names`.
    if (QStandardPaths::findExecutable(name).isEmpty()) missing << name;
  }
  return missing.join(QStringLiteral(", "));
}

bool UnderCI() { return qEnvironmentVariableIsSet("CI"); }

}  // namespace TestEnvironment
