#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// The web server's log. Below the final build stage the entries go to "debug.log" in the data
// folder (application data / HTTPServer / Demo); otherwise, and whenever that file is not open, to
// the system log. A message that comes again in a row becomes one "Last Message Repeated n Times"
// entry that is rewritten in place at the end of the file.
namespace MyHTTPServerLogModule {

enum Level { kDebug = 0, kNotice = 1, kError = 2, kRunTime = 3 };

// 0 development, 1 alpha, 2 beta, 3 final; set at build time, changed by tests.
extern int BuildStage;
// The local date and time of each entry; tests set a fixed clock.
inline std::function<QDateTime()> Clock;
// Where entries go while no file is open (one call per entry); the default is syslog.
inline std::function<void(const QByteArray& entry)> SystemLog;

inline const QString PropCompanyName = QStringLiteral("HTTPServer");
inline const QString PropName = QStringLiteral("Demo");

// Records one message at `level` (0 debug, 1 notice, 2 error, 3 run time; any other level writes
// the bare text). Safe to call from several threads: whole calls are serialised.
void LogMsg(int level, const QByteArray& message);

// Makes the data folder (readable by the user alone) and, below the final stage, opens the log for
// appending. A folder that cannot be made is reported to the system log and the program goes on.
void InitDebugLog();

// The data folder and the log file's path; empty before InitDebugLog.
QString DataFolder();
QString DebugLogPath();
bool DebugLogOpen();

// Closes the file and forgets the repeat state, as at process start (tests, and the fuzzer).
void CloseDebugLog();

}  // namespace MyHTTPServerLogModule
