#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/HeldFolder.h"

namespace {

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HeldFolderTest : public ::testing::Test {
 protected:
  QString In(const QString& name) const { return QDir(root.path()).filePath(name); }
  QTemporaryDir root;     // holds the folder written to
  QTemporaryDir outside;  // where no write may land
};

// The folder is held from the moment it is opened: swapping it for a link afterwards (the moment
// between a check and the write) cannot send the write to where the link points.
TEST_F(HeldFolderTest, AFolderSwappedForALinkAfterOpeningStillGetsTheWrite) {
  ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("cache")));
  const HeldFolder held(In(QStringLiteral("cache")));
  ASSERT_TRUE(held.IsOpen());
  ASSERT_TRUE(QDir(root.path()).rename(QStringLiteral("cache"), QStringLiteral("moved")));
  ASSERT_TRUE(QFile::link(outside.path(), In(QStringLiteral("cache"))));

  EXPECT_TRUE(held.WriteFile(QStringLiteral("art.jpg"), "picture"));
  EXPECT_EQ(Read(In(QStringLiteral("moved/art.jpg"))), QByteArrayLiteral("picture"));
  EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST_F(HeldFolderTest, LinksOnTheWayAreNotFollowed) {
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("cache/sub")));
  ASSERT_TRUE(QFile::link(outside.path(), In(QStringLiteral("cache/link"))));
  ASSERT_TRUE(QFile::link(In(QStringLiteral("cache")), In(QStringLiteral("cache-link"))));
  const QString outsideFile = QDir(outside.path()).filePath(QStringLiteral("x.jpg"));
  ASSERT_TRUE(QFile::link(outsideFile, In(QStringLiteral("cache/file-link.jpg"))));

  const HeldFolder cache(In(QStringLiteral("cache")));
  EXPECT_TRUE(cache.Below({QStringLiteral("sub")}).IsOpen());
  EXPECT_FALSE(cache.Below({QStringLiteral("link")}).IsOpen());
  EXPECT_FALSE(cache.Below({QStringLiteral("..")}).IsOpen());
  EXPECT_FALSE(cache.Below({QStringLiteral("sub/..")}).IsOpen());
  EXPECT_FALSE(cache.Below({QStringLiteral("missing")}).IsOpen());
  EXPECT_FALSE(HeldFolder(In(QStringLiteral("cache-link"))).IsOpen());  // the held folder itself is no link

  EXPECT_FALSE(cache.WriteFile(QStringLiteral("file-link.jpg"), "picture"));
  EXPECT_FALSE(cache.WriteFile(QStringLiteral("sub"), "picture"));
  EXPECT_FALSE(cache.WriteFile(QStringLiteral("../escape.jpg"), "picture"));
  EXPECT_FALSE(QFile::exists(outsideFile));
  EXPECT_FALSE(QFile::exists(In(QStringLiteral("escape.jpg"))));
  EXPECT_TRUE(QFileInfo(In(QStringLiteral("cache/file-link.jpg"))).isSymLink());
}

TEST_F(HeldFolderTest, WrittenFilesAreTheUsersAloneAndReplaceAnOldOneWhole) {
  ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("cache")));
  const QString path = In(QStringLiteral("cache/art.jpg"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older picture");
  old.close();
  ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ReadGroup));

  const HeldFolder cache(In(QStringLiteral("cache")));
  ASSERT_TRUE(cache.WriteFile(QStringLiteral("art.jpg"), "new"));
  EXPECT_EQ(Read(path), QByteArrayLiteral("new"));
  EXPECT_EQ(QFile::permissions(path) &
                ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::Permissions());
  EXPECT_EQ(QDir(In(QStringLiteral("cache"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("art.jpg")});
}

// A cache file's name may hold a link (put there by anyone who can write the cache folder): the
// write replaces the link with the file and leaves what it pointed to as it was.
TEST_F(HeldFolderTest, ReplacingAFileReplacesALinkAtItsNameAndNeverWritesThroughIt) {
  ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("cache")));
  const QString victim = QDir(outside.path()).filePath(QStringLiteral("victim.txt"));
  QFile file(victim);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("precious");
  file.close();
  const QString dangling = QDir(outside.path()).filePath(QStringLiteral("not-yet.txt"));
  for (const QString& target : {victim, dangling}) {
    const QString path = In(QStringLiteral("cache/art.jpg"));
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_TRUE(HeldFolder::ReplaceFile(path, "cache"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(Read(path), QByteArrayLiteral("cache"));
  }
  EXPECT_EQ(Read(victim), QByteArrayLiteral("precious"));
  EXPECT_FALSE(QFile::exists(dangling));
  EXPECT_FALSE(HeldFolder::ReplaceFile(In(QStringLiteral("cache")), "a folder is no file"));
  EXPECT_FALSE(HeldFolder::ReplaceFile(In(QStringLiteral("missing/art.jpg")), "no folder"));
}

// Content made as it is written takes the file's place only once it was made whole: a maker that
// gives up part way leaves the old file as it was, and nothing of the attempt behind.
TEST_F(HeldFolderTest, ContentMadeAsItIsWrittenReplacesTheFileOnlyWhenWhole) {
  ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("cache")));
  const QString path = In(QStringLiteral("cache/list.dbz"));
  const auto inParts = [](bool whole) {
    return [whole](const HeldFolder::Write& write) { return write("first ") && write("second") && whole; };
  };
  ASSERT_TRUE(HeldFolder::ReplaceFileFrom(path, inParts(true)));
  EXPECT_EQ(Read(path), QByteArrayLiteral("first second"));
  EXPECT_FALSE(HeldFolder::ReplaceFileFrom(path, inParts(false)));
  EXPECT_FALSE(HeldFolder(In(QStringLiteral("cache"))).WriteFileFrom(QStringLiteral("list.dbz"), inParts(false)));
  EXPECT_EQ(Read(path), QByteArrayLiteral("first second"));
  EXPECT_EQ(QDir(In(QStringLiteral("cache"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("list.dbz")});
}

}  // namespace
