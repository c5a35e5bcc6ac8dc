/*
 * Checks the debug log by the exact bytes it leaves in its file, or by the entries it passes to
 * the system log when no file is open. The fixture fixes the clock, catches system log entries in
 * a list and clears the log's folder, so each test starts with no log and knows the time stamp in
 * advance. A test then opens the log at a build stage, which decides what levels are written and
 * whether there is a file at all, and sends messages by level number. Stage, clock and system log
 * are globals of the module, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "remote/http/MyHTTPServerLogModule.h"

namespace Log = MyHTTPServerLogModule;

namespace {

// The text form of the moment the fixture's clock returns; the two must change together, or no
// expected entry matches.
const QByteArray kWhen = "2010-01-01 00:30:00";

class LogModuleTest : public ::testing::Test {
 protected:
  // A log still open from before is closed first, so that the folder is removed without a file in
  // use inside it.
  void SetUp() override {
    Log::CloseDebugLog();
    QDir(Base()).removeRecursively();
    savedStage_ = Log::BuildStage;
    Log::Clock = [] { return QDateTime(QDate(2010, 1, 1), QTime(0, 30, 0)); };
    // The lambda holds a pointer to this fixture, so TearDown has to clear the hook before the
    // fixture is destroyed.
    Log::SystemLog = [this](const QByteArray& entry) { systemLog.append(entry); };
  }
  void TearDown() override {
    Log::CloseDebugLog();
    // Removes a plain file standing at the folder's path, as the blocker of one test does; the
    // next line handles the usual case of a folder.
    QFile::remove(Base());
    QDir(Base()).removeRecursively();
    Log::BuildStage = savedStage_;
    Log::Clock = nullptr;
    Log::SystemLog = nullptr;
  }
  static QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
  static QString Base() { return QDir(DataHome()).filePath(QStringLiteral("HTTPServer")); }
  // The tag brings its own padding and opening bracket: Entry("<Debug>   [", "first") gives a line
  // end, then "HTTP Server <Debug>   [2010-01-01 00:30:00] first". The line end leads the entry,
  // so the file begins with one and does not end with one.
  static QByteArray Entry(const char* tag, const QByteArray& text) {
    return "\nHTTP Server " + QByteArray(tag) + kWhen + "] " + text;
  }
  // The marker text tells a missing file from an empty one when a comparison fails.
  QByteArray FileBytes() const {
    QFile file(Log::DebugLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
  }
  // The stage goes first because InitDebugLog reads it: at stage 3 it opens no file.
  void Open(int stage) {
    Log::BuildStage = stage;
    Log::InitDebugLog();
  }

  QList<QByteArray> systemLog;
  int savedStage_ = 3;
};

TEST_F(LogModuleTest, WritesOneLevelledEntryPerMessage) {
  Open(0);
  ASSERT_TRUE(Log::DebugLogOpen());
  EXPECT_EQ(Log::DebugLogPath(), QDir(Base()).filePath(QStringLiteral("Demo/debug.log")));
  Log::LogMsg(0, "first");
  EXPECT_EQ(FileBytes(), Entry("<Debug>   [", "first"));
  Log::LogMsg(1, "second");
  Log::LogMsg(2, "third");
  Log::LogMsg(3, "fourth");
  // A level outside 0 to 3 gets neither tag nor time, just the leading line end.
  Log::LogMsg(7, "bare");
  EXPECT_EQ(FileBytes(), Entry("<Debug>   [", "first") + Entry("<Notice>  [", "second") +
                             Entry("<Error>   [", "third") + Entry("<RunTime> [", "fourth") + "\nbare");
  EXPECT_TRUE(systemLog.isEmpty());
}

// Only the newest count stays in the file: each repeat replaces the summary entry before it. The
// comparison is byte for byte, including the blank that ends the summaries for 1 and 3 but not the
// one for 4.
TEST_F(LogModuleTest, FoldsRepeatsIntoOneEntryRewrittenInPlace) {
  Open(0);
  const QByteArray message = Entry("<Debug>   [", "same");
  Log::LogMsg(0, "same");
  Log::LogMsg(0, "same");
  EXPECT_EQ(FileBytes(), message + Entry("<Debug>   [", "Last Message Repeated 1 Times "));
  Log::LogMsg(2, "SAME");  // another level and letter case still repeat
  Log::LogMsg(0, "same");
  EXPECT_EQ(FileBytes(), message + Entry("<Debug>   [", "Last Message Repeated 3 Times "));
  Log::LogMsg(0, "same");
  EXPECT_EQ(FileBytes(), message + Entry("<Debug>   [", "Last Message Repeated 4 Times"));
  // A different message ends the run, so the next "same" is written in full again: a message is
  // compared with the one just before it, not with older ones.
  Log::LogMsg(0, "other");
  Log::LogMsg(0, "same");
  EXPECT_EQ(FileBytes(), message + Entry("<Debug>   [", "Last Message Repeated 4 Times") +
                             Entry("<Debug>   [", "other") + Entry("<Debug>   [", "same"));
}

TEST_F(LogModuleTest, StageGatesLevelsAndSuppressedRepeatsStillCount) {
  Open(1);
  Log::LogMsg(0, "debug");
  Log::LogMsg(1, "notice");
  EXPECT_EQ(FileBytes(), Entry("<Notice>  [", "notice"));
  Log::LogMsg(1, "notice");  // repeat 1, written
  Log::LogMsg(0, "notice");  // repeat 2, suppressed: removes repeat 1, writes nothing
  EXPECT_EQ(FileBytes(), Entry("<Notice>  [", "notice"));
  Log::LogMsg(1, "notice");  // repeat 3: nothing left to remove
  EXPECT_EQ(FileBytes(), Entry("<Notice>  [", "notice") + Entry("<Notice>  [", "Last Message Repeated 3 Times "));

  // The log is reopened at stage 2 on the same file, which still holds the entries from above;
  // hence the check of its end only.
  Log::CloseDebugLog();
  Open(2);
  Log::LogMsg(2, "error");
  Log::LogMsg(0, "debug");  // suppressed, but it is the last message now
  Log::LogMsg(2, "error");
  // Level 1 is below stage 2 and leaves no trace, so the file must end with two full error
  // entries; the suppressed "debug" between them kept the second from being folded.
  Log::LogMsg(1, "notice");
  EXPECT_TRUE(FileBytes().endsWith(Entry("<Error>   [", "error") + Entry("<Error>   [", "error")));
}

TEST_F(LogModuleTest, AppendsToTheLogOfAnEarlierRun) {
  Open(0);
  Log::LogMsg(0, "earlier run");
  Log::CloseDebugLog();
  Open(0);
  Log::LogMsg(0, "this run");
  EXPECT_EQ(FileBytes(), Entry("<Debug>   [", "earlier run") + Entry("<Debug>   [", "this run"));
}

TEST_F(LogModuleTest, FolderAndFileAreTheUsersAlone) {
  Open(0);
  const QFileDevice::Permissions ownerAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  const QFileDevice::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  for (const QString& folder : {Base(), Log::DataFolder()}) {
    const QFileDevice::Permissions p = QFileInfo(folder).permissions();
    EXPECT_EQ(p & ownerAll, ownerAll) << folder.toStdString();
    EXPECT_EQ(p & others, QFileDevice::Permissions()) << folder.toStdString();
  }
  const QFileDevice::Permissions file = QFileInfo(Log::DebugLogPath()).permissions();
  // The owner's execute bit is masked in with the group's and others' bits, so the file may carry
  // at most read and write for its owner.
  EXPECT_EQ(file & (others | QFile::ExeOwner), QFileDevice::Permissions());
}

TEST_F(LogModuleTest, FinalStageMakesTheFoldersButNoFile) {
  Open(3);
  EXPECT_TRUE(QFileInfo(QDir(Base()).filePath(QStringLiteral("Demo"))).isDir());
  EXPECT_FALSE(Log::DebugLogOpen());
  EXPECT_FALSE(QFileInfo::exists(Log::DebugLogPath()));
  Log::LogMsg(0, "debug");
  Log::LogMsg(1, "notice");
  Log::LogMsg(2, "error");
  Log::LogMsg(2, "error");
  // Levels 0 and 1 leave nothing at stage 3. System log entries have no leading line end, and a
  // repeat arrives as a further entry, as one already sent cannot be rewritten.
  EXPECT_EQ(systemLog, QList<QByteArray>({"HTTP Server <Error>   [" + kWhen + "] error",
                                          "HTTP Server <Error>   [" + kWhen + "] Last Message Repeated 1 Times "}));
}

TEST_F(LogModuleTest, AFolderThatCannotBeMadeSendsEntriesToTheSystemLog) {
  // A file where the company folder should be: nothing can be made below it.
  QDir().mkpath(DataHome());
  QFile blocker(Base());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Open(0);
  EXPECT_FALSE(Log::DebugLogOpen());
  // The failure to make the folder is itself the first entry, sent while the log is being opened.
  ASSERT_EQ(systemLog.size(), 1);
  EXPECT_TRUE(systemLog.first().contains("cannot make the data folder"));
  Log::LogMsg(2, "still logged");
  EXPECT_EQ(systemLog.last(), "HTTP Server <Error>   [" + kWhen + "] still logged");
  QFile::remove(Base());
}

TEST_F(LogModuleTest, ControlCharactersInMessagesAreEscaped) {
  Open(0);
  Log::LogMsg(1, "Processing URL /a\r\nHTTP Server <Error>   [forged]\x7F");
  // CR, LF and DEL become %0D, %0A and %7F while printable text stays as it is, so a message
  // cannot begin a line of its own in the log.
  EXPECT_EQ(FileBytes(), Entry("<Notice>  [", "Processing URL /a%0D%0AHTTP Server <Error>   [forged]%7F"));
}

}  // namespace
