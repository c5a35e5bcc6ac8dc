#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <variant>

#include "core/PreferencesTable.h"
#include "platform/Dialogs.h"

namespace {

// A row's default, through its load rule, as a load without a settings file assigns it.
double DefaultNumber(const Preferences::Setting& row) {
  const double v = row.defaultValue.toDouble();
  return row.rule ? row.rule(v) : v;
}

void AssignDefault(bool* p, const Preferences::Setting& row) { *p = row.defaultValue.toBool(); }
void AssignDefault(qint64* p, const Preferences::Setting& row) { *p = qint64(DefaultNumber(row)); }
void AssignDefault(quint32* p, const Preferences::Setting& row) { *p = quint32(DefaultNumber(row)); }
void AssignDefault(double* p, const Preferences::Setting& row) { *p = DefaultNumber(row); }
void AssignDefault(QString* p, const Preferences::Setting& row) { *p = row.defaultValue.toString(); }
void AssignDefault(const Preferences::ListHandOver& list, const Preferences::Setting&) { list.Load(QByteArray()); }

}  // namespace

namespace TestEnvironment {

void ResetSettingsToDefaults() {
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (!row.read) continue;  // a row only written is set by another row's fix-up
    std::visit([&](const auto& property) { AssignDefault(property, row); }, row.property);
    if (row.afterLoad) row.afterLoad();
  }
}


namespace {
int& QuestionAnswer() {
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
  QFile::setPermissions(dir.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner);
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
    return QuestionAnswer() < 0 ? q.cancelIndex : QuestionAnswer();
  });
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // Sleep in the event loop, waking for events or after a few milliseconds to look again.
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

QString FixturePath(const QString& name) {
  return QDir(QStringLiteral(VARNOLITE_FIXTURES_DIR)).filePath(name);
}

}  // namespace TestEnvironment
