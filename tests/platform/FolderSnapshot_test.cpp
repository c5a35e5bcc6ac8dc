// The snapshot that keeps the test programs' shared HOME as each test found it.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "support/FolderSnapshot.h"

namespace {

class FolderSnapshotTest : public ::testing::Test {
 protected:
  QString In(const QString& name) const { return QDir(root.path()).filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(In(name)).absolutePath());
    QFile file(In(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    file.write(bytes);
  }
  void Link(const QString& target, const QString& name) const {
    std::filesystem::create_symlink(QFile::encodeName(target).toStdString(), QFile::encodeName(In(name)).toStdString());
  }
  // Every entry under the folder, in order, as its path from there and what it holds: a file's
  // bytes, a link's own text, a folder as "folder".
  QStringList Tree() const {
    QStringList tree;
    QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo entry(it.next());
      QString held;
      if (entry.isSymLink()) {
        held = QStringLiteral("link to ") +
               QString::fromStdString(std::filesystem::read_symlink(QFile::encodeName(entry.filePath()).toStdString()));
      } else if (entry.isDir()) {
        held = QStringLiteral("folder");
      } else {
        QFile file(entry.filePath());
        held = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("unreadable");
      }
      tree << QDir(root.path()).relativeFilePath(entry.filePath()) + QStringLiteral(" = ") + held;
    }
    tree.sort();
    return tree;
  }

  QTemporaryDir root;
};

// What a test does to the folder, each kind of change once: added, changed, removed (a read-only
// file comes back read-only), a file turned into a folder and a folder into a file, a link moved;
// the runtime folder is left as the test left it (live players' sockets and locks are there).
TEST_F(FolderSnapshotTest, PutsBackWhatItTookAndLeavesTheRuntimeFolderAlone) {
  Write(QStringLiteral("config/settings"), "volume 50");
  Write(QStringLiteral("config/window"), "frame");
  Write(QStringLiteral("cache/radio.dbz"), "stations");
  Write(QStringLiteral("cache/art/0123.JPG"), "picture");
  Write(QStringLiteral("data/kept"), "kept");
  Write(QStringLiteral("runtime/player.lock"), "1234");
  Link(QStringLiteral("config/settings"), QStringLiteral("settings-link"));
  QFile::setPermissions(In(QStringLiteral("data/kept")), QFileDevice::ReadOwner);
  FolderSnapshot snapshot(root.path(), {QStringLiteral("runtime")});
  snapshot.Take();
  QStringList taken = Tree();

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Write(QStringLiteral("cache/itunes.dbz"), "x");
    Write(QStringLiteral("new/deep/file"), "new");
    Write(QStringLiteral("config/settings"), "volume 90");
    ASSERT_TRUE(QFile::remove(In(QStringLiteral("cache/radio.dbz"))));
    ASSERT_TRUE(QFile::remove(In(QStringLiteral("data/kept"))));
    ASSERT_TRUE(QDir(In(QStringLiteral("cache/art"))).removeRecursively());
    Write(QStringLiteral("cache/art"), "a file where the folder was");
    ASSERT_TRUE(QFile::remove(In(QStringLiteral("config/window"))));
    Write(QStringLiteral("config/window/inner"), "a folder where the file was");
    ASSERT_TRUE(QFile::remove(In(QStringLiteral("settings-link"))));
    Link(In(QStringLiteral("cache")), QStringLiteral("settings-link"));
    const QString socket = QStringLiteral("runtime/player-%1.sock").arg(round);
    Write(socket, "socket");

    EXPECT_EQ(snapshot.PutBack(), QStringList());
    QStringList expected = taken;
    expected << socket + QStringLiteral(" = socket");
    expected.sort();
    EXPECT_EQ(Tree(), expected);
    EXPECT_EQ(QFile::permissions(In(QStringLiteral("data/kept"))) & QFileDevice::WriteOwner, 0);
    // The next test's start takes the folder as this one's end left it.
    snapshot.Take();
    taken = Tree();
  }
}

}  // namespace
