/*
 * Writes log entries to a file or to the system log and folds a message that comes again in a row
 * into one counted entry. InitDebugLog has to run before entries can reach the file; until then,
 * and again after CloseDebugLog, LogMsg hands them to ToSystemLog. The file, the folder and the
 * repeat state live in one LogState, whose mutex the public functions lock and RemoveLastRepeat
 * expects to be held.
 */
#include "remote/http/MyHTTPServerLogModule.h"

#include <syslog.h>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <memory>

#include "platform/PrivateFolder.h"

#ifndef VARNOLITE_BUILD_STAGE
#define VARNOLITE_BUILD_STAGE 3
#endif

namespace MyHTTPServerLogModule {

// InitDebugLog reads the stage once, to decide on a file; BuildEntry reads it for every entry. A
// later change therefore alters which levels are written but neither opens nor closes the file.
int BuildStage = VARNOLITE_BUILD_STAGE;

namespace {

struct LogState {
  QMutex mutex;
  std::unique_ptr<QFile> file;
  QString dataFolder;
  QByteArray lastLogString;
  qint64 lastLogCount = 0;
  // Bytes of the repeat entry written last, while it is still the end of the file; 0 otherwise.
  qint64 lastRepeatBytes = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

constexpr const char* kTags[] = {"<Debug>   [", "<Notice>  [", "<Error>   [", "<RunTime> ["};
// The highest build stage at which each level is still written.
constexpr int kLastStage[] = {0, 1, 3, 3};

QDateTime LocalNow() { return Clock ? Clock() : QDateTime::currentDateTime(); }

// Runs with the log's mutex held, which is not recursive, so a SystemLog hook must not call back
// into this module. The entry goes to syslog as an argument of "%s", because the percent escapes
// in it would otherwise be read as a format.
void ToSystemLog(const QByteArray& entry) {
  if (SystemLog) {
    SystemLog(entry);
    return;
  }
  static const bool opened = [] {
    ::openlog("varnolite", LOG_PID, LOG_USER);
    return true;
  }();
  (void)opened;
  ::syslog(LOG_NOTICE, "%s", entry.constData());
}

// Logged texts carry request paths; a decoded CR or LF must not start a line of its own, so every
// control byte is written as a percent escape.
QByteArray EscapeControls(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes; the
    // cast leaves UTF-8 text as it is.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += '%';
      // A line feed is 10, "a" in hex, padded to "0a" and written as "%0A".
      out += QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    } else {
      out += c;
    }
  }
  return out;
}

QByteArray RepeatText(qint64 count) {
  QByteArray text = "Last Message Repeated " + QByteArray::number(count) + " Times";
  if (count % 2 == 1) text += ' ';
  return text;
}

QByteArray BuildEntry(int level, const QByteArray& text) {
  // Comes before the array look-ups, which hold four levels only; a bare text also skips the stage
  // filter.
  if (level < 0 || level > 3) return text;
  // An empty result tells LogMsg to write nothing. At stage 2 a notice is dropped (2 > 1) while an
  // error passes (2 > 3 is false).
  if (BuildStage > kLastStage[level]) return {};
  const QByteArray when = LocalNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
  return "HTTP Server " + QByteArray(kTags[level]) + when + "] " + text;
}

// Cuts the previous repeat entry off the end of the file.
void RemoveLastRepeat(LogState& s) {
  if (!s.file || s.lastRepeatBytes <= 0) return;
  const qint64 newSize = s.file->size() - s.lastRepeatBytes;
  // Cleared before the cut is tried, so that a failed resize is not followed by a second cut of
  // the same length.
  s.lastRepeatBytes = 0;
  if (newSize < 0 || !s.file->resize(newSize)) return;
  s.file->seek(newSize);
  s.file->flush();
}

}  // namespace

void LogMsg(int level, const QByteArray& message) {
  LogState& s = State();
  QMutexLocker lock(&s.mutex);
  // Only the text is compared, not the level, and before escaping: the same words at another level
  // count as a repeat.
  if (message.compare(s.lastLogString, Qt::CaseInsensitive) != 0) {
    s.lastLogString = message;
    s.lastLogCount = 0;
  } else {
    ++s.lastLogCount;
  }
  const bool repeat = s.lastLogCount > 0;
  const QByteArray text = repeat ? RepeatText(s.lastLogCount) : EscapeControls(message);
  // The first repeat has no repeat entry to replace. Three equal messages give counts 0, 1 and 2:
  // the text, then "Repeated 1", which the third call cuts off and replaces with "Repeated 2".
  if (s.lastLogCount >= 2) RemoveLastRepeat(s);

  const QByteArray entry = BuildEntry(level, text);
  if (entry.isEmpty()) return;
  if (!s.file) {
    s.lastRepeatBytes = 0;
    ToSystemLog(entry);
    return;
  }
  const QByteArray line = '\n' + entry;
  const qint64 written = s.file->write(line);
  s.file->flush();
  // The length includes the leading line feed, so a cut ends the file right after the entry
  // before. A repeat written only in part is not recorded.
  s.lastRepeatBytes = (repeat && written == line.size()) ? written : 0;
}

void InitDebugLog() {
  LogState& s = State();
  QMutexLocker lock(&s.mutex);
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString company = QDir(base).filePath(PropCompanyName);
  const QString data = QDir(company).filePath(PropName);
  // The log holds the paths phones asked for: the folders are the user's alone.
  if (base.isEmpty() || !QDir().mkpath(base) || !PrivateFolder::Make(company) || !PrivateFolder::Make(data)) {
    ToSystemLog("HTTP Server: cannot make the data folder " + QFile::encodeName(data) +
                "; entries go to the system log");
    return;
  }
  // Set before the stage check, so DataFolder answers in the final stage too, where no file is
  // opened.
  s.dataFolder = data;
  if (BuildStage > 2) return;
  auto file = std::make_unique<QFile>(QDir(data).filePath(QStringLiteral("debug.log")));
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (!file->open(QIODevice::ReadWrite, ownerOnly)) {
    ToSystemLog("HTTP Server: cannot open " + QFile::encodeName(file->fileName()) + ": " +
                file->errorString().toUtf8() + "; entries go to the system log");
    return;
  }
  // The permissions given to open apply only to a file it creates; one left from an earlier run
  // gets them here.
  file->setPermissions(ownerOnly);
  // ReadWrite starts at the beginning of the file, where the next entry would overwrite the oldest
  // ones.
  file->seek(file->size());
  s.file = std::move(file);
  s.lastRepeatBytes = 0;
}

QString DataFolder() {
  QMutexLocker lock(&State().mutex);
  return State().dataFolder;
}

// Takes the lock only through DataFolder; holding it here as well would deadlock.
QString DebugLogPath() {
  const QString folder = DataFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("debug.log"));
}

bool DebugLogOpen() {
  QMutexLocker lock(&State().mutex);
  return State().file != nullptr;
}

void CloseDebugLog() {
  LogState& s = State();
  QMutexLocker lock(&s.mutex);
  s.file.reset();
  s.dataFolder.clear();
  s.lastLogString.clear();
  s.lastLogCount = 0;
  s.lastRepeatBytes = 0;
}

}  // namespace MyHTTPServerLogModule
