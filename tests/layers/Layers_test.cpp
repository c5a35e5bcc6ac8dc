// The code's layers depend one way: platform, core, bridge and controls, the features, the
// application. These tests read every include of src/ and player/ and fail on one that points up,
// and check that the stand-in player, which has no windows, links no widget library.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "support/TestEnvironment.h"

namespace {

// Every folder of src/ and player/ with the folders its code may include besides its own.
const QHash<QString, QSet<QString>>& Allowed() {
  static const QHash<QString, QSet<QString>> allowed = [] {
    const QSet<QString> platform{QStringLiteral("platform")};
    const QSet<QString> core = platform + QSet<QString>{QStringLiteral("core")};
    QSet<QString> features;
    for (const char* f : {"mainwindow", "browser", "radio", "artwork", "lyrics", "tunemarks", "kiosk", "airplay",
                          "remote", "update", "prefs", "windows"})
      features.insert(QString::fromLatin1(f));
    const QSet<QString> belowFeatures = core + QSet<QString>{QStringLiteral("bridge"), QStringLiteral("controls")};
    QHash<QString, QSet<QString>> a;
    a.insert(QStringLiteral("platform"), platform);
    a.insert(QStringLiteral("core"), core);
    a.insert(QStringLiteral("bridge"), core + QSet<QString>{QStringLiteral("bridge")});
    a.insert(QStringLiteral("controls"), core + QSet<QString>{QStringLiteral("controls")});
    for (const QString& f : features) a.insert(f, belowFeatures + features);
    a.insert(QStringLiteral("app"), belowFeatures + features + QSet<QString>{QStringLiteral("app")});
    a.insert(QStringLiteral("player"), core + QSet<QString>{QStringLiteral("bridge"), QStringLiteral("player")});
    return a;
  }();
  return allowed;
}

struct Include {
  QString file;  // relative to the source root
  int line = 0;
  QString target;  // the first folder of the included path
};

// The project's own includes ("folder/…") of one file.
QList<Include> IncludesOf(const QString& root, const QString& relative) {
  static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([A-Za-z0-9_]+)/)"));
  QList<Include> found;
  QFile file(root + QLatin1Char('/') + relative);
  if (!file.open(QIODevice::ReadOnly)) return found;
  int line = 0;
  while (!file.atEnd()) {
    ++line;
    const QRegularExpressionMatch m = include.match(QString::fromUtf8(file.readLine()));
    if (m.hasMatch()) found.append({relative, line, m.captured(1)});
  }
  return found;
}

// The layer folder a source file belongs to: player/, or the first folder under src/.
QString LayerOf(const QString& relative) {
  const QStringList parts = relative.split(QLatin1Char('/'));
  if (parts.first() == QLatin1String("player")) return parts.first();
  return parts.size() > 2 ? parts.at(1) : QString();
}

QStringList SourceFiles(const QString& root) {
  QStringList files;
  for (const char* top : {"src", "player"}) {
    QDirIterator it(root + QLatin1Char('/') + QLatin1String(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(it.next().mid(root.size() + 1));
  }
  return files;
}

QStringList UpwardIncludes(const QString& root) {
  QStringList upward;
  for (const QString& file : SourceFiles(root)) {
    const QString layer = LayerOf(file);
    if (layer.isEmpty()) continue;  // src/main.cpp and src/pch.h sit above every layer
    const auto allowed = Allowed().constFind(layer);
    for (const Include& inc : IncludesOf(root, file)) {
      if (allowed == Allowed().constEnd() || !allowed->contains(inc.target))
        upward.append(QStringLiteral("%1:%2 includes %3/").arg(inc.file).arg(inc.line).arg(inc.target));
    }
  }
  return upward;
}

// The features below the window: its panes that live in their features' folders, what the window
// hands them, and the features' modules (the artwork lookups, the tunemarks and links, the
// preferences window), which reach the window through what it hands them too.
const char* const kFeatureFolders[] = {"src/browser/",   "src/radio/", "src/artwork/", "src/lyrics/",
                                       "src/tunemarks/", "src/kiosk/", "src/airplay/", "src/remote/",
                                       "src/update/",    "src/prefs/", "src/windows/"};

// The includes of anything under mainwindow/ (the window, its construction, its own parts) made by
// the features: the window stands above them, and they reach its other parts only through what it
// hands them as it builds them. What both sides use lives below them, in platform/ or core/.
QStringList FeaturesIncludingTheWindow(const QString& root) {
  static const QRegularExpression window(QStringLiteral(R"(^\s*#\s*include\s+"mainwindow/)"));
  QStringList found;
  for (const QString& file : SourceFiles(root)) {
    const bool pane = std::any_of(std::begin(kFeatureFolders), std::end(kFeatureFolders),
                                  [&](const char* folder) { return file.startsWith(QLatin1String(folder)); });
    if (!pane) continue;
    QFile text(root + QLatin1Char('/') + file);
    if (!text.open(QIODevice::ReadOnly)) continue;
    for (int line = 1; !text.atEnd(); ++line) {
      if (window.match(QString::fromUtf8(text.readLine())).hasMatch())
        found.append(QStringLiteral("%1:%2 includes the main window").arg(file).arg(line));
    }
  }
  return found;
}

// The window's own parts: each a folder under mainwindow/ and the class of that folder.
const char* const kWindowParts[] = {"frame/Frame.h", "nowplaying/NowPlaying.h", "transitions/Transitions.h",
                                    "playerbar/PlayerBar.h"};

// The includes by which one of the window's own parts reaches the window or another part. A part
// sees the window as winMainBase and the other parts through the <Part>Peers the window hands it:
// winMain.h, or another part's class, would tie every part to every other again and make the
// window's folder one include loop. What lies below the parts (another part's state struct, which
// a Peers interface hands out as a read-only view, or a helper such as frame/FramePointer.h) may be
// named.
QStringList PartsReachingAcross(const QString& root) {
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"mainwindow/([^"]+)")re"));
  QStringList found;
  for (const QString& file : SourceFiles(root)) {
    const QStringList path = file.split(QLatin1Char('/'));
    if (path.size() < 4 || path.at(1) != QLatin1String("mainwindow")) continue;
    const QString part = path.at(2) + QLatin1Char('/');
    if (std::none_of(std::begin(kWindowParts), std::end(kWindowParts),
                     [&](const char* p) { return QLatin1String(p).startsWith(part); }))
      continue;
    QFile text(root + QLatin1Char('/') + file);
    if (!text.open(QIODevice::ReadOnly)) continue;
    for (int line = 1; !text.atEnd(); ++line) {
      const QRegularExpressionMatch m = include.match(QString::fromUtf8(text.readLine()));
      if (!m.hasMatch()) continue;
      const QString target = m.captured(1);
      const bool otherPart =
          !target.startsWith(part) && std::any_of(std::begin(kWindowParts), std::end(kWindowParts),
                                                  [&](const char* p) { return target == QLatin1String(p); });
      if (target == QLatin1String("winMain.h"))
        found.append(QStringLiteral("%1:%2 includes the window").arg(file).arg(line));
      else if (otherPart)
        found.append(QStringLiteral("%1:%2 includes %3").arg(file).arg(line).arg(target));
    }
  }
  return found;
}

TEST(Layers, NoIncludePointsUp) {
  const QString root = TestEnvironment::SourceFolder();
  ASSERT_GT(SourceFiles(root).size(), 100);  // the sources are where the build says they are
  const QStringList upward = UpwardIncludes(root);
  EXPECT_TRUE(upward.isEmpty()) << upward.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, TheCheckSeesAnUpwardInclude) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkpath(QStringLiteral("src/core"));
  QDir(dir.path()).mkpath(QStringLiteral("player"));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/core/Fine.h", "#include \"platform/Picture.h\"\n#include <QString>\n");
  write("src/core/Up.cpp", "#include \"core/Fine.h\"\n\n  #include \"mainwindow/winMain.h\"\n");
  write("player/Up.cpp", "#include \"controls/LargeList.h\"\n");
  QStringList upward = UpwardIncludes(dir.path());
  upward.sort();
  EXPECT_EQ(upward, (QStringList{QStringLiteral("player/Up.cpp:1 includes controls/"),
                                 QStringLiteral("src/core/Up.cpp:3 includes mainwindow/")}));
}

TEST(Layers, FeaturesDoNotIncludeTheWindow) {
  const QString root = TestEnvironment::SourceFolder();
  const QStringList found = FeaturesIncludingTheWindow(root);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, TheFeatureCheckSeesTheWindowIncluded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* folder : {"src/browser", "src/lyrics", "src/artwork", "src/prefs", "src/mainwindow/frame"})
    QDir(dir.path()).mkpath(QLatin1String(folder));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/browser/BrowserPane_Search.cpp",
        "#include \"browser/BrowserPane.h\"\n#include \"mainwindow/winMain.h\"\n");
  write("src/browser/BrowserListDelegate.h", " # include \"mainwindow/winMainControls.h\"\n");
  write("src/lyrics/LyricsPane.cpp", "#include \"mainwindow/nowplaying/NowPlayingState.h\"\n");
  write("src/artwork/AlbumArt_Lookup.cpp", "#include \"mainwindow/winMain.h\"\n");
  write("src/prefs/winPreferences.h",
        "#include \"platform/ControlDesign.h\"\n#include \"mainwindow/ControlDesign.h\"\n");
  // The window's own parts may.
  write("src/mainwindow/frame/Frame.cpp", "#include \"mainwindow/winMain.h\"\n");
  QStringList found = FeaturesIncludingTheWindow(dir.path());
  found.sort();
  EXPECT_EQ(found, (QStringList{QStringLiteral("src/artwork/AlbumArt_Lookup.cpp:1 includes the main window"),
                                QStringLiteral("src/browser/BrowserListDelegate.h:1 includes the main window"),
                                QStringLiteral("src/browser/BrowserPane_Search.cpp:2 includes the main window"),
                                QStringLiteral("src/lyrics/LyricsPane.cpp:1 includes the main window"),
                                QStringLiteral("src/prefs/winPreferences.h:2 includes the main window")}));
}

TEST(Layers, TheWindowsPartsReachNeitherTheWindowNorEachOther) {
  const QString root = TestEnvironment::SourceFolder();
  const QStringList found = PartsReachingAcross(root);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, ThePartsCheckSeesAPartReachingAcross) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* folder : {"src/mainwindow/frame", "src/mainwindow/playerbar", "src/browser"})
    QDir(dir.path()).mkpath(QLatin1String(folder));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/mainwindow/playerbar/PlayerBar_Seek.cpp",
        "#include \"mainwindow/playerbar/PlayerBar.h\"\n#include \"mainwindow/frame/Frame.h\"\n"
        "#include \"mainwindow/winMainBase.h\"\n#include \"mainwindow/frame/FramePointer.h\"\n");
  write("src/mainwindow/playerbar/PlayerBarPeers.h",
        "#include \"mainwindow/frame/FrameState.h\"\n #  include \"mainwindow/nowplaying/NowPlaying.h\"\n");
  write("src/mainwindow/frame/FrameDrag.cpp",
        "#include \"mainwindow/frame/Frame.h\"\n#include \"mainwindow/winMain.h\"\n");
  // The window itself, its answers and the features are not parts.
  write("src/mainwindow/winMainFramePeers.cpp", "#include \"mainwindow/playerbar/PlayerBar.h\"\n");
  write("src/browser/BrowserPane.cpp", "#include \"mainwindow/frame/Frame.h\"\n");
  QStringList found = PartsReachingAcross(dir.path());
  found.sort();
  EXPECT_EQ(found, (QStringList{QStringLiteral("src/mainwindow/frame/FrameDrag.cpp:2 includes the window"),
                                QStringLiteral("src/mainwindow/playerbar/PlayerBarPeers.h:2 includes "
                                               "nowplaying/NowPlaying.h"),
                                QStringLiteral("src/mainwindow/playerbar/PlayerBar_Seek.cpp:2 includes "
                                               "frame/Frame.h")}));
}

TEST(Layers, ThePlayerLinksNoWidgets) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {TestEnvironment::BundleProgram(QStringLiteral("varnolite-player"))});
  ASSERT_TRUE(ldd.waitForFinished(30000));
  const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
  ASSERT_TRUE(libraries.contains(QLatin1String("libQt6Core"))) << libraries.toStdString();
  EXPECT_FALSE(libraries.contains(QLatin1String("libQt6Widgets"))) << libraries.toStdString();
}

}  // namespace
