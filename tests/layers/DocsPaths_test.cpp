// The map of the code (docs/*.md) names files and folders; a newcomer follows those names, so a
// name that no longer exists sends them astray. These tests read every path the pages name and
// fail on one the tree does not hold.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "support/TestEnvironment.h"

namespace {

// A path as the pages write it: folders with a slash ("remote/http/", "app/AppSeams.h"), or a file
// name with its extension ("BrowserPlay.cpp"); "*" stands for any part of a name ("winMain.*").
// A bare file name that follows a path on the same line lies in that path's folder, as a reader
// takes it ("`browser/BrowserLoadList.cpp`, `BrowserLoadPlaylist.cpp`"): it is named with that
// folder, so that a file moved to another folder is seen to be gone from the one the line names
// (a page, "HOOKS.md", is always one of docs/).
QSet<QString> PathsNamedIn(const QString& text) {
  static const QRegularExpression path(
      QStringLiteral(R"((?<![\w/.*-])((?:[\w*-]+/)+[\w.*-]*|[\w*-]+\.(?:h|cpp|md|txt|json|py|html|js|css))(?![\w/]))"));
  QSet<QString> paths;
  for (const QString& line : text.split(u'\n')) {
    QString folder;  // the folder of the last path on the line that has one
    for (const QRegularExpressionMatch& m : path.globalMatch(line)) {
      QString named = m.captured(1);
      while (named.endsWith(u'.')) named.chop(1);  // the end of a sentence
      if (named.contains(u'/')) {
        folder = named.left(named.lastIndexOf(u'/'));
      } else if (!folder.isEmpty() && !named.endsWith(QLatin1String(".md"))) {  // the pages lie together
        named = folder + u'/' + named;
      }
      paths.insert(named);
    }
  }
  return paths;
}

// Every file and folder of the tree, relative to its root, folders without their final slash. The
// build's output and version control's own folders are no part of the map.
QStringList TreeEntries(const QString& root) {
  QStringList entries;
  QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString relative = it.next().mid(root.size() + 1);
    if (relative.startsWith(QLatin1String("build")) || relative.startsWith(u'.')) continue;
    entries << relative;
  }
  return entries;
}

// A page names a path from the root, from src/ or tests/, or from a folder it has just named
// ("nowplaying/artwork/" under mainwindow/, "BrowserPlay.cpp" in browser/): the path exists when an
// entry of the tree ends with it.
bool Exists(const QString& named, const QStringList& entries) {
  QString pattern = QRegularExpression::escape(named.endsWith(u'/') ? named.chopped(1) : named);
  pattern.replace(QLatin1String("\\*"), QLatin1String("[^/]*"));
  const QRegularExpression tail(QStringLiteral("(^|/)%1$").arg(pattern));
  return std::any_of(entries.begin(), entries.end(), [&](const QString& e) { return tail.match(e).hasMatch(); });
}

// "page: path" for each path a page of docs/ names that the tree does not hold.
QStringList MissingPaths(const QString& root) {
  const QStringList entries = TreeEntries(root);
  QStringList missing;
  QDirIterator pages(root + QStringLiteral("/docs"), {QStringLiteral("*.md")}, QDir::Files);
  while (pages.hasNext()) {
    QFile page(pages.next());
    if (!page.open(QIODevice::ReadOnly)) continue;
    for (const QString& named : PathsNamedIn(QString::fromUtf8(page.readAll()))) {
      if (!Exists(named, entries)) missing << QStringLiteral("docs/%1: %2").arg(QFileInfo(page).fileName(), named);
    }
  }
  missing.sort();
  return missing;
}

TEST(DocsPaths, EveryPathTheMapNamesExists) {
  const QString root = TestEnvironment::SourceFolder();
  QFile map(root + QStringLiteral("/docs/ARCHITECTURE.md"));
  ASSERT_TRUE(map.open(QIODevice::ReadOnly));
  ASSERT_GT(PathsNamedIn(QString::fromUtf8(map.readAll())).size(), 50);  // the pages are read as the map writes paths
  const QStringList missing = MissingPaths(root);
  EXPECT_TRUE(missing.isEmpty()) << "named in the map but not in the tree:\n  "
                                 << missing.join(QStringLiteral("\n  ")).toStdString();
}

TEST(DocsPaths, TheCheckSeesAPathThatIsGone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkpath(QStringLiteral("docs"));
  QDir(dir.path()).mkpath(QStringLiteral("src/mainwindow/nowplaying/artwork"));
  QDir(dir.path()).mkpath(QStringLiteral("src/mainwindow/frame"));
  QDir(dir.path()).mkpath(QStringLiteral("src/core"));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/mainwindow/winMain.h", "");
  write("src/mainwindow/winMain.cpp", "");
  write("docs/MAP.md",
        "The window is `mainwindow/winMain.*` (its header `winMain.h`), its art in `nowplaying/artwork/`.\n"
        "Gone: `Frame*.cpp`, `mainwindow/Old.cpp` and the folder src/gone/. Not paths: \"updt\"/\"TRAK\", 1.5.\n"
        "Moved: `src/mainwindow/frame/` holds `Frame.h`; `core/Frame.h` is where it went, as MAP.md says.\n");
  write("src/core/Frame.h", "");
  EXPECT_EQ(MissingPaths(dir.path()),
            (QStringList{QStringLiteral("docs/MAP.md: Frame*.cpp"), QStringLiteral("docs/MAP.md: mainwindow/Old.cpp"),
                         QStringLiteral("docs/MAP.md: src/gone/"),
                         QStringLiteral("docs/MAP.md: src/mainwindow/frame/Frame.h")}));
}

}  // namespace
