// Replacing a file whole: the new content takes the name only once all of it is on the disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/WholeFileWrite.h"
#include "support/SmallTmpfs.h"

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Pattern(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = char('a' + i % 26);
  return bytes;
}

TEST(WholeFileWrite, ReplacesTheFileAndSetsThePermissionsAsked) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("settings"));
  WriteBytes(path, "old");
  QString error;
  ASSERT_TRUE(WholeFileWrite::Replace(path, Pattern(5000), &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      << error.toStdString();
  EXPECT_EQ(ReadBytes(path), Pattern(5000));
  const QFileDevice::Permissions permissions = QFile::permissions(path);
  EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                              QFileDevice::WriteOther | QFileDevice::ExeOwner));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings")});
  // Empty content is content too.
  ASSERT_TRUE(WholeFileWrite::Replace(path, QByteArray()));
  EXPECT_TRUE(ReadBytes(path).isEmpty());
}

TEST(WholeFileWrite, AFolderThatCannotBeWrittenFailsAndSaysWhy) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(WholeFileWrite::Replace(dir.filePath(QStringLiteral("missing/settings")), "x", &error));
  EXPECT_FALSE(error.isEmpty());
}

// On a file system with no room left, small writes that only fill a buffer and larger ones alike
// fail, and the file that was there keeps every byte.
TEST(WholeFileWrite, AFullDiskLeavesTheOldFileWholeAndNothingBeside) {
  SmallTmpfs fs;
  REQUIRE_SMALL_TMPFS(fs);
  const QString path = QDir(fs.Path()).filePath(QStringLiteral("settings"));
  const QByteArray old = Pattern(4286);
  WriteBytes(path, old);
  ASSERT_TRUE(fs.Fill());
  for (const qsizetype size : {qsizetype(1), qsizetype(100), qsizetype(4286), qsizetype(16384), qsizetype(100000)}) {
    QString error;
    EXPECT_FALSE(WholeFileWrite::Replace(path, Pattern(size), &error)) << size;
    EXPECT_FALSE(error.isEmpty()) << size;
    EXPECT_EQ(ReadBytes(path), old) << size;
    EXPECT_EQ(QDir(fs.Path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".filler"), QStringLiteral("settings")}))
        << size;
  }
}

}  // namespace
