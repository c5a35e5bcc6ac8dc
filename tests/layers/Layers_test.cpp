// The code's layers depend one way: platform, core, bridge and controls, the features, the
// application. These tests read every include of src/ and player/ and fail on one that points up,
// and check that the stand-in player, which has no windows, links no widget library. They also
// keep every `using namespace` of the C++ files inside a function, where a unity batch cannot
// carry it into the files that follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include "support/TestEnvironment.h"

namespace {

// The folders of the features' layer.
const char* const kFeatureLayer[] = {"mainwindow", "browser", "radio",  "artwork", "lyrics", "tunemarks",
                                     "kiosk",      "airplay", "remote", "update",  "prefs",  "windows"};

// Every folder of src/ and player/ with the folders its code may include besides its own.
const QHash<QString, QSet<QString>>& Allowed() {
  static const QHash<QString, QSet<QString>> allowed = [] {
    const QSet<QString> platform{QStringLiteral("platform")};
    const QSet<QString> core = platform + QSet<QString>{QStringLiteral("core")};
    QSet<QString> features;
    for (const char* f : kFeatureLayer) features.insert(QString::fromLatin1(f));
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

// The path one line includes, in either form ("…" or <…>), with whether it is the angle form;
// empty for a line that includes nothing. The compiler looks a <…> name up in the same include
// folders as a "…" one, so every rule here reads both.
QString IncludedPath(const QString& line, bool* angle = nullptr) {
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re"));
  const QRegularExpressionMatch m = include.match(line);
  if (angle) *angle = m.hasMatch() && m.capturedLength(1) == 0;
  return m.hasMatch() ? m.captured(1) + m.captured(2) : QString();
}

struct IncludeLine {
  int line = 0;
  QString path;  // as the include names it
  bool angle = false;
};

// Each include of a file.
QList<IncludeLine> IncludedPaths(const QString& path) {
  QList<IncludeLine> found;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return found;
  for (int line = 1; !file.atEnd(); ++line) {
    bool angle = false;
    const QString included = IncludedPath(QString::fromUtf8(file.readLine()), &angle);
    if (!included.isEmpty()) found.append({line, included, angle});
  }
  return found;
}

// The project's own includes ("folder/…", or <folder/…> for a folder of the project) of one file.
QList<Include> IncludesOf(const QString& root, const QString& relative) {
  static const QRegularExpression folder(QStringLiteral(R"(^([A-Za-z0-9_]+)/)"));
  QList<Include> found;
  for (const auto& [line, included, angle] : IncludedPaths(root + QLatin1Char('/') + relative)) {
    const QRegularExpressionMatch m = folder.match(included);
    if (m.hasMatch() && (!angle || Allowed().contains(m.captured(1)))) found.append({relative, line, m.captured(1)});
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
  QStringList found;
  for (const QString& file : SourceFiles(root)) {
    const bool pane = std::any_of(std::begin(kFeatureFolders), std::end(kFeatureFolders),
                                  [&](const char* folder) { return file.startsWith(QLatin1String(folder)); });
    if (!pane) continue;
    for (const auto& [line, included, angle] : IncludedPaths(root + QLatin1Char('/') + file)) {
      if (included.startsWith(QLatin1String("mainwindow/")))
        found.append(QStringLiteral("%1:%2 includes the main window").arg(file).arg(line));
    }
  }
  return found;
}

// The window's own parts: each a folder under mainwindow/.
const char* const kWindowParts[] = {"frame/", "nowplaying/", "transitions/", "playerbar/"};
// What the parts share: the interfaces they ask of each other, the news, the controls list and
// WindowServices, with the helpers of several parts. It stands below every part.
const QLatin1String kShared("shared/");
// The headers of the panes, the window's parts that live in their features' folders: the pane's
// files by their prefix, and the controls the window hands it.
const char* const kPaneHeaders[] = {
    "browser/BrowserPane",     "browser/BrowserControls.h",     "lyrics/LyricsPane", "lyrics/LyricsControls.h",
    "tunemarks/TunemarksPane", "tunemarks/TunemarksControls.h", "kiosk/KioskPane",   "remote/RemotePane"};

// The panes' files: a folder and the prefix of their names.
const std::pair<const char*, const char*> kPanes[] = {{"browser/", "BrowserPane"},
                                                      {"lyrics/", "LyricsPane"},
                                                      {"tunemarks/", "TunemarksPane"},
                                                      {"kiosk/", "KioskPane"},
                                                      {"remote/", "RemotePane"}};

// The includes, in either form, by which one of the window's own parts (or what they share)
// reaches the window or another part. A part is handed its own controls, what it uses of the
// window (WindowServices) and the other parts through the <Part>Peers and mainwindow/shared/:
// any other header of mainwindow/ (winMain.h, winMainBase.h and winMain_Wiring.h hold every
// control's accessor, the lookup by name and the window's instance) or a header of another part
// (a pane's among them) would tie every part to every other again. The build holds the window's
// parts apart too (each compiles with an include root of its own, src/CMakeLists.txt); this names
// each include. A pane, whose folder the window's parts may see, includes no other pane's header.
QStringList PartsReachingAcross(const QString& root) {
  const QLatin1String window("mainwindow/");
  QStringList found;
  for (const QString& file : SourceFiles(root)) {
    const QStringList path = file.split(QLatin1Char('/'));
    QString part;  // the folder of the file's part: "frame/" … or "shared/" under mainwindow/, a pane's
    bool pane = false;
    if (path.size() >= 4 && path.at(1) == QLatin1String("mainwindow")) {
      part = path.at(2) + QLatin1Char('/');
      if (part != kShared && std::none_of(std::begin(kWindowParts), std::end(kWindowParts),
                                          [&](const char* p) { return part == QLatin1String(p); }))
        continue;
    } else if (path.size() == 3 && std::any_of(std::begin(kPanes), std::end(kPanes), [&](const auto& p) {
                 return path.at(1) + QLatin1Char('/') == QLatin1String(p.first) &&
                        path.at(2).startsWith(QLatin1String(p.second));
               })) {
      part = path.at(1) + QLatin1Char('/');
      pane = true;
    } else {
      continue;
    }
    for (const auto& [line, included, angle] : IncludedPaths(root + QLatin1Char('/') + file)) {
      const bool paneHeader = std::any_of(std::begin(kPaneHeaders), std::end(kPaneHeaders),
                                          [&](const char* h) { return included.startsWith(QLatin1String(h)); });
      if (paneHeader) {
        if (!pane || !included.startsWith(part))
          found.append(QStringLiteral("%1:%2 includes %3").arg(file).arg(line).arg(included));
        continue;
      }
      // A pane that includes the window at all is named by FeaturesIncludingTheWindow.
      if (pane || !included.startsWith(window)) continue;
      const QString inside = included.mid(window.size());
      if (inside.startsWith(part) || inside.startsWith(kShared)) continue;
      if (std::any_of(std::begin(kWindowParts), std::end(kWindowParts),
                      [&](const char* p) { return inside.startsWith(QLatin1String(p)); }))
        found.append(QStringLiteral("%1:%2 includes %3").arg(file).arg(line).arg(inside));
      else
        found.append(QStringLiteral("%1:%2 includes the window").arg(file).arg(line));
    }
  }
  return found;
}

// The text of C++ source with its comments, string and character literals and preprocessor lines
// blanked out (line breaks kept, so that positions keep their line), for the checks below to
// read only code.
QString CodeOnly(const QString& text) {
  QString code = text;
  const qsizetype n = text.size();
  const auto blank = [&](qsizetype from, qsizetype to) {
    for (qsizetype k = from; k < to && k < n; ++k)
      if (code[k] != QLatin1Char('\n')) code[k] = QLatin1Char(' ');
  };
  static const QRegularExpression rawString(QStringLiteral(R"(\G(?:u8|u|U|L)?R"([^(\s]{0,16})\()"));
  bool lineStart = true;
  for (qsizetype i = 0; i < n;) {
    const QChar c = text[i];
    const QChar next = i + 1 < n ? text[i + 1] : QChar();
    const bool wordBefore = i > 0 && (text[i - 1].isLetterOrNumber() || text[i - 1] == QLatin1Char('_'));
    if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
      const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
      blank(i, end < 0 ? n : end);
      i = end < 0 ? n : end;
      continue;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
      const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
      blank(i, end < 0 ? n : end + 2);
      i = end < 0 ? n : end + 2;
      continue;
    }
    if (lineStart && c == QLatin1Char('#')) {
      qsizetype end = i;
      do {
        end = text.indexOf(QLatin1Char('\n'), end + 1);
      } while (end > 0 && text[end - 1] == QLatin1Char('\\'));
      blank(i, end < 0 ? n : end);
      i = end < 0 ? n : end;
      continue;
    }
    const bool mayOpenRaw = !wordBefore && (c == QLatin1Char('R') || next == QLatin1Char('R') || c == QLatin1Char('u'));
    if (const QRegularExpressionMatch raw = mayOpenRaw ? rawString.match(text, i) : QRegularExpressionMatch();
        raw.hasMatch()) {
      const QString close = QLatin1Char(')') + raw.captured(1) + QLatin1Char('"');
      const qsizetype end = text.indexOf(close, raw.capturedEnd());
      blank(i, end < 0 ? n : end + close.size());
      i = end < 0 ? n : end + close.size();
      continue;
    }
    if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !wordBefore)) {  // 1'000 is a number
      qsizetype end = i + 1;
      while (end < n && text[end] != c && text[end] != QLatin1Char('\n')) end += text[end] == QLatin1Char('\\') ? 2 : 1;
      blank(i, end + 1);
      i = end + 1;
      continue;
    }
    if (c == QLatin1Char('\n'))
      lineStart = true;
    else if (!c.isSpace())
      lineStart = false;
    ++i;
  }
  return code;
}

// The lines of `using namespace` directives that stand at namespace scope: at the top of the file
// or in a namespace (anonymous or named) rather than in a function. In a unity batch every source
// shares one translation unit, so such a directive reaches every later file of the batch (one in
// an anonymous namespace reaches the later files' anonymous namespace), and a call there can bind
// to another file's helper without a word from the compiler.
QList<int> NamespaceScopeDirectives(const QString& text) {
  static const QRegularExpression token(QStringLiteral(R"([{};]|\busing\s+namespace\b)"));
  static const QRegularExpression opensNamespace(QStringLiteral(R"((\bnamespace\b[\w:\s]*|\bextern\s*"\s*"\s*)$)"));
  const QString code = CodeOnly(text);
  QList<bool> enclosingIsNamespace;  // one entry an open brace, innermost last
  QList<int> lines;
  qsizetype headStart = 0;  // where the text before the next brace began
  for (QRegularExpressionMatchIterator it = token.globalMatch(code); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString t = m.captured();
    if (t == QLatin1String("{")) {
      enclosingIsNamespace.append(opensNamespace.match(code.mid(headStart, m.capturedStart() - headStart)).hasMatch());
    } else if (t == QLatin1String("}")) {
      if (!enclosingIsNamespace.isEmpty()) enclosingIsNamespace.removeLast();
    } else if (t != QLatin1String(";") && !enclosingIsNamespace.contains(false)) {
      lines.append(int(code.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1);
    }
    headStart = m.capturedEnd();
  }
  return lines;
}

// Every file-scope `using namespace` in the project's C++ files, as "path:line".
QStringList FileScopeDirectives(const QString& root) {
  QStringList found;
  for (const char* top : {"src", "player", "tests", "bench", "tools"}) {
    QDirIterator it(root + QLatin1Char('/') + QLatin1String(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (!file.open(QIODevice::ReadOnly)) continue;
      for (int line : NamespaceScopeDirectives(QString::fromUtf8(file.readAll())))
        found.append(QStringLiteral("%1:%2").arg(file.fileName().mid(root.size() + 1)).arg(line));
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

// Every include of the project's own headers that does not name its header from an include root,
// in quotes, as "file:line what": the angle form (<core/KeyList.h>), which is for the system's and
// the libraries' headers, and a path that climbs out of the includer's folder ("../winMain.h") or
// starts at the disk's root. Each part of the window compiles with an include root that holds only
// what it may see, but a "…" name is looked up beside the includer first, and from there ".."
// reaches every folder of src/.
QStringList IncludesNotFromARoot(const QString& root) {
  static const QRegularExpression climbs(QStringLiteral(R"((^|/)\.\.(/|$))"));
  static const QRegularExpression folder(QStringLiteral(R"(^([A-Za-z0-9_]+)/)"));
  QStringList found;
  for (const char* top : {"src", "player", "tests", "bench", "tools"}) {
    QDirIterator it(root + QLatin1Char('/') + QLatin1String(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString file = path.mid(root.size() + 1);
      for (const auto& [line, included, angle] : IncludedPaths(path)) {
        const QString first = folder.match(included).captured(1);
        if (angle && (Allowed().contains(first) || first == QLatin1String("support")))
          found.append(QStringLiteral("%1:%2 names %3 in angle brackets").arg(file).arg(line).arg(included));
        else if (included.contains(climbs) || included.startsWith(QLatin1Char('/')))
          found.append(
              QStringLiteral("%1:%2 names %3 from outside the include roots").arg(file).arg(line).arg(included));
      }
    }
  }
  found.sort();
  return found;
}

TEST(Layers, TheProjectsHeadersAreIncludedInQuotesFromARoot) {
  const QStringList found = IncludesNotFromARoot(TestEnvironment::SourceFolder());
  EXPECT_TRUE(found.isEmpty()) << "include the project's headers as \"folder/Header.h\":\n"
                               << found.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, TheRootCheckSeesTheAngleFormAndAClimb) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* folder : {"src/mainwindow/frame", "tests/browser", "player"})
    QDir(dir.path()).mkpath(QLatin1String(folder));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/mainwindow/frame/Frame.cpp",
        "#include \"mainwindow/frame/Frame.h\"\n#include <QWidget>\n#include <mainwindow/winMain.h>\n"
        "#include \"../winMain.h\"\n#include \"FrameState.h\"\n#include <functional>\n");
  write("tests/browser/Pane_test.cpp",
        "#include <gtest/gtest.h>\n#include <support/TestEnvironment.h>\n#include \"/work/src/core/KeyList.h\"\n");
  write("player/Main.cpp", "#include <QtCore/QString>\n # include <core/KeyList.h>\n#include \"player/../core/A.h\"\n");
  EXPECT_EQ(
      IncludesNotFromARoot(dir.path()),
      (QStringList{QStringLiteral("player/Main.cpp:2 names core/KeyList.h in angle brackets"),
                   QStringLiteral("player/Main.cpp:3 names player/../core/A.h from outside the include roots"),
                   QStringLiteral("src/mainwindow/frame/Frame.cpp:3 names mainwindow/winMain.h in angle brackets"),
                   QStringLiteral("src/mainwindow/frame/Frame.cpp:4 names ../winMain.h from outside the include roots"),
                   QStringLiteral("tests/browser/Pane_test.cpp:2 names support/TestEnvironment.h in angle brackets"),
                   QStringLiteral("tests/browser/Pane_test.cpp:3 names /work/src/core/KeyList.h from outside the "
                                  "include roots")}));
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
  write("src/core/Up.cpp",
        "#include \"core/Fine.h\"\n\n  #include \"mainwindow/winMain.h\"\n#include <QtCore/QString>\n"
        "#include <browser/Browser.h>\n");
  write("player/Up.cpp", "#include \"controls/LargeList.h\"\n#include <gtest/gtest.h>\n");
  QStringList upward = UpwardIncludes(dir.path());
  upward.sort();
  EXPECT_EQ(upward, (QStringList{QStringLiteral("player/Up.cpp:1 includes controls/"),
                                 QStringLiteral("src/core/Up.cpp:3 includes mainwindow/"),
                                 QStringLiteral("src/core/Up.cpp:5 includes browser/")}));
}

// Pairs of feature folders that include each other, one line a pair naming every include each
// way ("file:line"). Features use each other one way: where two need each other, the shared piece
// lies lower, or one asks through an interface that the other answers (docs/ARCHITECTURE.md).
QStringList FeaturesIncludingEachOther(const QString& root) {
  QSet<QString> features;
  for (const char* f : kFeatureLayer) features.insert(QString::fromLatin1(f));
  QHash<QPair<QString, QString>, QStringList> arrows;  // (from, to) -> the includes that make it
  for (const QString& file : SourceFiles(root)) {
    const QString from = LayerOf(file);
    if (!features.contains(from)) continue;
    for (const Include& inc : IncludesOf(root, file)) {
      if (inc.target != from && features.contains(inc.target))
        arrows[{from, inc.target}].append(QStringLiteral("%1:%2").arg(inc.file).arg(inc.line));
    }
  }
  QStringList pairs;
  for (auto it = arrows.constBegin(); it != arrows.constEnd(); ++it) {
    const auto& [from, to] = it.key();
    const auto back = arrows.constFind({to, from});
    if (from > to || back == arrows.constEnd()) continue;  // each pair once
    QStringList there = it.value(), again = back.value();
    there.sort();
    again.sort();
    pairs.append(QStringLiteral("%1 <-> %2: %3 include %2/; %4 include %1/")
                     .arg(from, to, there.join(QStringLiteral(", ")), again.join(QStringLiteral(", "))));
  }
  pairs.sort();
  return pairs;
}

TEST(Layers, NoTwoFeaturesIncludeEachOther) {
  const QStringList pairs = FeaturesIncludingEachOther(TestEnvironment::SourceFolder());
  EXPECT_TRUE(pairs.isEmpty()) << "feature folders that include each other:\n"
                               << pairs.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, ThePairCheckNamesBothSidesOfEachPair) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* folder : {"src/browser", "src/radio", "src/kiosk", "src/mainwindow/frame", "src/core"})
    QDir(dir.path()).mkpath(QLatin1String(folder));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/browser/BrowserPlay.cpp", "#include \"browser/Browser.h\"\n#include \"radio/RadioManager.h\"\n");
  write("src/browser/BrowserRows.cpp", "#include \"radio/RadioManager.h\"\n#include \"kiosk/KioskBlackList.h\"\n");
  write("src/radio/Render.cpp", "#include \"core/Preferences.h\"\n\n # include <browser/Browser.h>\n");
  // One way only, and the window's parts within their folder: no pair.
  write("src/mainwindow/frame/Frame.cpp", "#include \"kiosk/KioskPane.h\"\n#include \"mainwindow/winMainBase.h\"\n");
  write("src/core/Up.cpp", "#include \"radio/RadioManager.h\"\n");
  EXPECT_EQ(
      FeaturesIncludingEachOther(dir.path()),
      QStringList{QStringLiteral("browser <-> radio: src/browser/BrowserPlay.cpp:2, src/browser/BrowserRows.cpp:1 "
                                 "include radio/; src/radio/Render.cpp:3 include browser/")});
}

TEST(Layers, NoUsingNamespaceAtFileScope) {
  const QStringList found = FileScopeDirectives(TestEnvironment::SourceFolder());
  EXPECT_TRUE(found.isEmpty()) << "a `using namespace` belongs inside the function that uses it:\n"
                               << found.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, TheDirectiveCheckTellsFileScopeFromAFunction) {
  const struct {
    const char* what;
    const char* text;
    QList<int> lines;
  } cases[] = {
      {"at the top", "#include <QString>\nusing namespace A;\n", {2}},
      {"in an anonymous namespace", "namespace {\n\nusing namespace A;\n}  // namespace\n", {3}},
      {"in a named and a nested namespace",
       "namespace N {\nusing namespace A;\nnamespace M::K { using namespace B; }\n}\n",
       {2, 3}},
      {"in functions, members and lambdas",
       "struct S {\n  void f() { using namespace A; }\n};\nvoid g() {\n  if (true) { using namespace B; }\n"
       "  auto l = [] { using namespace C; };\n}\nconst auto h = [] { using namespace D; };\n",
       {}},
      {"after a class and a function", "class S {\n  int x{1};\n};\nvoid g() {}\nusing namespace A;\n", {5}},
      {"in comments, strings and raw strings",
       "// using namespace A; {\n/* using namespace B; { */\nconst char* s = \"using namespace C; {\";\n"
       "const char* r = R\"x(using namespace D; {)x\";\nconst char c = '{';\nint n = 1'000;\nusing namespace E;\n",
       {7}},
      {"after a brace in a macro", "#define OPEN_SCOPE {\nusing namespace A;\n", {2}},
  };
  for (const auto& c : cases) EXPECT_EQ(NamespaceScopeDirectives(QString::fromLatin1(c.text)), c.lines) << c.what;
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
  write("src/browser/BrowserListDelegate.h", " # include \"mainwindow/shared/winMainControls.h\"\n");
  write("src/lyrics/LyricsPane.cpp", "#include \"mainwindow/shared/NowPlayingState.h\"\n");
  write("src/artwork/AlbumArt_Lookup.cpp", "#include <mainwindow/winMain.h>\n");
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
  for (const char* folder : {"src/mainwindow/frame", "src/mainwindow/playerbar", "src/mainwindow/transitions",
                             "src/mainwindow/shared", "src/browser"})
    QDir(dir.path()).mkpath(QLatin1String(folder));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/mainwindow/playerbar/PlayerBar_Seek.cpp",
        "#include \"mainwindow/playerbar/PlayerBar.h\"\n#include \"mainwindow/frame/Frame.h\"\n"
        "#include \"mainwindow/winMainBase.h\"\n#include \"mainwindow/shared/FramePointer.h\"\n");
  write("src/mainwindow/playerbar/PlayerBarPeers.h",
        "#include \"mainwindow/shared/FrameState.h\"\n #  include \"mainwindow/nowplaying/NowPlaying.h\"\n");
  write("src/mainwindow/frame/FrameDrag.cpp",
        "#include \"mainwindow/frame/Frame.h\"\n#include \"mainwindow/winMain.h\"\n");
  // The angle form, a part's helper that is not its class, the window's wiring, a pane's header,
  // and what the parts share reaching a part.
  write("src/mainwindow/frame/FrameLayout.cpp",
        "#include <mainwindow/winMain.h>\n#include <mainwindow/transitions/TransitionDrawing.h>\n"
        "#include <QWidget>\n#include \"mainwindow/winMain_Wiring.h\"\n#include <browser/BrowserPane.h>\n"
        "#include \"browser/Browser.h\"\n#include \"lyrics/LyricsControls.h\"\n");
  write("src/mainwindow/shared/FrameLoop.cpp",
        "#include \"mainwindow/shared/FrameLoop.h\"\n#include \"mainwindow/frame/FrameMotion.h\"\n");
  // The window itself, its answers and the features are not parts.
  write("src/mainwindow/winMainFramePeers.cpp", "#include \"mainwindow/playerbar/PlayerBar.h\"\n");
  write("src/browser/BrowserPane.cpp", "#include \"mainwindow/frame/Frame.h\"\n");
  // A pane reaching another pane; its own headers, and a feature's module, are fine.
  QDir(dir.path()).mkpath(QStringLiteral("src/lyrics"));
  write("src/lyrics/LyricsPane_Asked.cpp",
        "#include \"lyrics/LyricsPane.h\"\n#include \"lyrics/LyricsControls.h\"\n#include <browser/BrowserPane.h>\n");
  write("src/lyrics/TagManager.cpp", "#include \"browser/BrowserPane.h\"\n");
  QStringList found = PartsReachingAcross(dir.path());
  found.sort();
  EXPECT_EQ(found,
            (QStringList{QStringLiteral("src/lyrics/LyricsPane_Asked.cpp:3 includes browser/BrowserPane.h"),
                         QStringLiteral("src/mainwindow/frame/FrameDrag.cpp:2 includes the window"),
                         QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:1 includes the window"),
                         QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:2 includes "
                                        "transitions/TransitionDrawing.h"),
                         QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:4 includes the window"),
                         QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:5 includes browser/BrowserPane.h"),
                         QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:7 includes lyrics/LyricsControls.h"),
                         QStringLiteral("src/mainwindow/playerbar/PlayerBarPeers.h:2 includes "
                                        "nowplaying/NowPlaying.h"),
                         QStringLiteral("src/mainwindow/playerbar/PlayerBar_Seek.cpp:2 includes "
                                        "frame/Frame.h"),
                         QStringLiteral("src/mainwindow/playerbar/PlayerBar_Seek.cpp:3 includes the window"),
                         QStringLiteral("src/mainwindow/shared/FrameLoop.cpp:2 includes frame/FrameMotion.h")}));
}

// ---- Each of the window's parts owns its controls.

// The window's own parts by folder, with the name its design tables give each.
const std::pair<const char*, const char*> kPartFolders[] = {
    {"frame", "frame"}, {"nowplaying", "nowPlaying"}, {"transitions", "transitions"}, {"playerbar", "playerBar"}};

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One row of the window's construction list: X(kind, class, name, design class, parent, owner,
// placement); captures the class, the name, the owner and the placement.
const QRegularExpression& ListRow() {
  static const QRegularExpression row(QStringLiteral(
      R"(\bX\(\s*\w+\s*,\s*([\w<>:]+)\s*,\s*(\w+)\s*,\s*"\w+"\s*,\s*(?:nullptr|"\w+")\s*,\s*(\w+)\s*,\s*(\w+)\s*\))"));
  return row;
}

// The window's controls, timers and threads, each with the parts that own it: the part the list
// names as its owner, and the parts whose handlers its events reach in the design tables.
QHash<QString, QSet<QString>> ControlOwners(const QString& root) {
  static const QRegularExpression wired(
      QStringLiteral(R"(\bWINMAIN_WIRE\(\s*\w+\s*,\s*(\w+)\s*,\s*\w+\s*,\s*(\w+)\s*\))"));
  static const QRegularExpression timed(QStringLiteral(R"(\bWINMAIN_(?:TIMER|THREAD)\(\s*(\w+)\s*,\s*(\w+)\s*,)"));
  QHash<QString, QSet<QString>> owners;
  for (const QRegularExpressionMatch& m :
       ListRow().globalMatch(ReadAll(root + QStringLiteral("/src/mainwindow/shared/winMainControls.h"))))
    owners.insert(m.captured(2), {m.captured(3)});
  QDirIterator tables(root + QStringLiteral("/src/mainwindow"), {QStringLiteral("winMain_Group*.cpp")}, QDir::Files);
  while (tables.hasNext()) {
    const QString text = CodeOnly(ReadAll(tables.next()));
    for (const QRegularExpression* row : {&wired, &timed})
      for (const QRegularExpressionMatch& m : row->globalMatch(text))
        if (owners.contains(m.captured(1))) owners[m.captured(1)].insert(m.captured(2));
  }
  return owners;
}

// Every use one of the window's parts makes of a control that another part owns, as
// "file: part uses control (owner's)", once per use: the window's accessor of the control
// (`w.cPlayer()`, or a part's own accessor of that name) or a part's controls (`controls_.cPlayer`).
// A part asks the owner instead. A value of the same name (a layout's `out.list`) is no control.
QStringList ControlsUsedAcross(const QString& root) {
  const QHash<QString, QSet<QString>> owners = ControlOwners(root);
  QStringList found;
  for (const auto& [folder, part] : kPartFolders) {
    QDirIterator it(QStringLiteral("%1/src/mainwindow/%2").arg(root, folder),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString code = CodeOnly(ReadAll(path));
      for (auto owner = owners.cbegin(); owner != owners.cend(); ++owner) {
        if (owner->contains(QLatin1String(part))) continue;
        const QRegularExpression use(
            QStringLiteral(R"((?:(?<!\w)%1\s*\(\s*\))|(?:\bcontrols_?\s*(?:\.|->)\s*%1\b))").arg(owner.key()));
        QStringList owning = owner->values();
        owning.sort();
        const QString whose =
            owning.isEmpty() ? QStringLiteral("no part's") : owning.join(QLatin1Char('/')) + QStringLiteral("'s");
        for (qsizetype n = 0, k = code.indexOf(use); k >= 0; k = code.indexOf(use, k + 1), ++n)
          found.append(QStringLiteral("%1: %2 uses %3 (%4)")
                           .arg(path.mid(root.size() + 1), QLatin1String(part), owner.key(), whose));
      }
    }
  }
  found.sort();
  return found;
}

TEST(Layers, EachPartOfTheWindowUsesOnlyItsOwnControls) {
  const QString root = TestEnvironment::SourceFolder();
  const QHash<QString, QSet<QString>> owners = ControlOwners(root);
  ASSERT_GT(owners.size(), 50);  // the construction list is where it was
  ASSERT_TRUE(owners.value(QStringLiteral("cPlayer")).contains(QStringLiteral("playerBar")));
  ASSERT_TRUE(owners.value(QStringLiteral("stStartupInfo")).contains(QStringLiteral("transitions")));
  const QStringList found = ControlsUsedAcross(root);
  EXPECT_TRUE(found.isEmpty()) << found.size() << " uses of another part's control; ask its owner:\n"
                               << found.join(QLatin1Char('\n')).toStdString();
}

// The frame lays the other parts' controls out through one interface of geometry: plain widgets,
// which it places, sizes, shows and stacks, but whose content and state it cannot write. The list
// marks them Laid; LaidOutControls is made from those rows, each a QWidget (the window's hand-over
// checks the type of each as it compiles).
TEST(Layers, TheFrameLaysOutTheOtherPartsControlsAsPlainWidgets) {
  const QString root = TestEnvironment::SourceFolder();
  int laid = 0;
  for (const QRegularExpressionMatch& m :
       ListRow().globalMatch(ReadAll(root + QStringLiteral("/src/mainwindow/shared/winMainControls.h")))) {
    if (m.captured(4) != QLatin1String("Laid")) continue;
    ++laid;
    EXPECT_NE(m.captured(3), QStringLiteral("frame")) << m.captured(2).toStdString();
  }
  EXPECT_GT(laid, 10);
  static const QRegularExpression generated(
      QStringLiteral(R"(WINMAIN_WHEN\(\s*placement\s*,\s*Laid\s*,\s*QWidget\s*\*)"));
  EXPECT_TRUE(ReadAll(root + QStringLiteral("/src/mainwindow/frame/LaidOutControls.h")).contains(generated));
}

// ---- The doors the toolkit leaves open to another part's control.

// The window's own parts and the panes by their files, with the owner's name the list gives each.
struct PartFiles {
  const char* folder;  // under src/
  const char* prefix;  // of the part's file names; empty for the whole folder
  const char* owner;
};
const PartFiles kPartFiles[] = {{"mainwindow/frame", "", "frame"},
                                {"mainwindow/nowplaying", "", "nowPlaying"},
                                {"mainwindow/transitions", "", "transitions"},
                                {"mainwindow/playerbar", "", "playerBar"},
                                {"browser", "BrowserPane", "browserPane"},
                                {"lyrics", "LyricsPane", "lyricsPane"},
                                {"tunemarks", "TunemarksPane", "tunemarksPane"},
                                {"kiosk", "KioskPane", "kioskPane"},
                                {"remote", "RemotePane", "remotePane"}};

// The classes of the window's controls (a window-owned one by its plain class), each with the
// owners of the rows of that class.
// A row's class as a part names it: a window-owned timer, thread or dialog by its plain class.
QString PlainClass(const QString& type) {
  static const QRegularExpression owned(QStringLiteral(R"(^OwnedByWindow<(\w+)>$)"));
  static const QHash<QString, QString> aliases{{QStringLiteral("WindowTimer"), QStringLiteral("Timer")},
                                               {QStringLiteral("WindowThread"), QStringLiteral("CooperativeThread")}};
  const QString aliased = aliases.value(type, type);
  const QRegularExpressionMatch plain = owned.match(aliased);
  return plain.hasMatch() ? plain.captured(1) : aliased;
}

QHash<QString, QSet<QString>> ControlClasses(const QString& root) {
  QHash<QString, QSet<QString>> classes;
  for (const QRegularExpressionMatch& m :
       ListRow().globalMatch(ReadAll(root + QStringLiteral("/src/mainwindow/shared/winMainControls.h"))))
    classes[PlainClass(m.captured(1))].insert(m.captured(3));
  return classes;
}

// The classes of the window's controls, each with the parts that own a row of that class or
// handle an event of one (the tunemarks pane answers the bar's menu buttons).
QHash<QString, QSet<QString>> ControlClassesWithHandlers(const QString& root) {
  QHash<QString, QSet<QString>> classes = ControlClasses(root);
  QHash<QString, QString> classOf;  // control name -> class
  for (const QRegularExpressionMatch& m :
       ListRow().globalMatch(ReadAll(root + QStringLiteral("/src/mainwindow/shared/winMainControls.h"))))
    classOf.insert(m.captured(2), PlainClass(m.captured(1)));
  const QHash<QString, QSet<QString>> owners = ControlOwners(root);
  for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
    const auto type = classOf.constFind(it.key());
    if (type != classOf.cend() && classes.contains(*type)) classes[*type] += *it;
  }
  return classes;
}

// Every way one of the window's parts, or a pane, reaches a control past what it was handed, as
// "file:line what": a lookup among the window's children for a control's class or by a name
// (`findChild<RateControl*>()`, `findChild<QWidget*>("cRating")`), a cast of a widget to the
// class of a control the part does not own (the frame's plain widgets back to their classes), any
// other naming of such a class (a C-style cast, `QPointer<RateControl>`), and Qt's calls that
// reach an object's state or kind by a name (`setProperty("Rating", …)`, `inherits("RateControl")`,
// `objectName()`, a method invoked by its name). And every Peers interface of the window's parts,
// theirs or shared, that hands out a widget or a control's class, bare or wrapped
// (`QPointer<QWidget>`).
QStringList DoorsToOtherPartsControls(const QString& root) {
  static const QRegularExpression lookup(
      QStringLiteral(R"(\bfindChild(?:ren)?\s*<\s*(?:const\s+)?([\w:]+)\s*\*\s*>\s*\(([^)]*)\))"));
  static const QRegularExpression cast(
      QStringLiteral(R"(\b(?:static|dynamic|reinterpret|const|qobject)_cast\s*<\s*(?:const\s+)?([\w:]+)\s*[*&])"));
  static const QRegularExpression getter(QStringLiteral(R"(\bvirtual\s+([\w:<>,*&\s]+?)\s*\b(\w+)\s*\()"));
  static const QRegularExpression word(QStringLiteral(R"(\b\w+\b)"));
  static const QRegularExpression byName(
      QStringLiteral(R"(\b(setProperty|property|inherits|metaObject|objectName)\s*\(|\binvokeMethod\s*\(([^)]*)\))"));
  const QHash<QString, QSet<QString>> classes = ControlClasses(root);
  const QHash<QString, QSet<QString>> handled = ControlClassesWithHandlers(root);
  const auto lineOf = [](const QString& text, qsizetype at) { return text.left(at).count(QLatin1Char('\n')) + 1; };
  QStringList found;
  // What the parts share holds the controls list and its class names; its Peers interfaces and
  // calls by name are read as a part's.
  QList<PartFiles> files(std::begin(kPartFiles), std::end(kPartFiles));
  files.append({"mainwindow/shared", "", nullptr});
  for (const PartFiles& part : files) {
    QDirIterator it(QStringLiteral("%1/src/%2").arg(root, QLatin1String(part.folder)),
                    {QStringLiteral("%1*.h").arg(QLatin1String(part.prefix)),
                     QStringLiteral("%1*.cpp").arg(QLatin1String(part.prefix))},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString file = path.mid(root.size() + 1);
      const QString text = ReadAll(path);
      const QString code = CodeOnly(text);
      QSet<int> told;  // the lines already named, each said once
      const auto tell = [&](qsizetype at, const QString& what) {
        const int line = int(lineOf(code, at));
        if (!told.contains(line)) found.append(QStringLiteral("%1:%2 %3").arg(file).arg(line).arg(what));
        told.insert(line);
      };
      for (const QRegularExpressionMatch& m : lookup.globalMatch(code)) {
        const bool named = text.mid(m.capturedStart(2), m.capturedLength(2)).contains(QLatin1Char('"'));
        if (classes.contains(m.captured(1)) || named)
          tell(m.capturedStart(), QStringLiteral("looks up a control among the window's children"));
      }
      for (const QRegularExpressionMatch& m : byName.globalMatch(code)) {
        const bool invokedByName = m.capturedLength(1) == 0;
        if (invokedByName && !text.mid(m.capturedStart(2), m.capturedLength(2)).contains(QLatin1Char('"'))) continue;
        tell(m.capturedStart(), QStringLiteral("reaches an object by a name (%1)")
                                    .arg(invokedByName ? QStringLiteral("invokeMethod") : m.captured(1)));
      }
      if (file.endsWith(QLatin1String("Peers.h"))) {
        for (const QRegularExpressionMatch& m : getter.globalMatch(code)) {
          for (const QRegularExpressionMatch& w : word.globalMatch(m.captured(1))) {
            const QString type = w.captured();
            if (classes.contains(type) || type == QLatin1String("QWidget") || type == QLatin1String("QObject")) {
              tell(m.capturedStart(), QStringLiteral("hands out a widget (%1)").arg(m.captured(2)));
              break;
            }
          }
        }
      }
      if (!part.owner) continue;
      for (const QRegularExpressionMatch& m : cast.globalMatch(code)) {
        const auto owners = classes.constFind(m.captured(1));
        if (owners != classes.cend() && !owners->contains(QLatin1String(part.owner)))
          tell(m.capturedStart(), QStringLiteral("casts to %1, a class of another part's controls").arg(m.captured(1)));
      }
      for (const QRegularExpressionMatch& m : word.globalMatch(code)) {
        const auto owners = handled.constFind(m.captured());
        if (owners != handled.cend() && !owners->contains(QLatin1String(part.owner)))
          tell(m.capturedStart(), QStringLiteral("names %1, a class of another part's controls").arg(m.captured()));
      }
    }
  }
  found.sort();
  return found;
}

TEST(Layers, NoPartLooksUpOrCastsToAnotherPartsControl) {
  const QString root = TestEnvironment::SourceFolder();
  ASSERT_TRUE(ControlClasses(root).value(QStringLiteral("RateControl")).contains(QStringLiteral("playerBar")));
  const QStringList found = DoorsToOtherPartsControls(root);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, TheDoorCheckSeesALookupACastAndAWidgetHandedOut) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* folder : {"src/mainwindow/frame", "src/mainwindow/playerbar", "src/mainwindow/nowplaying",
                             "src/mainwindow/shared", "src/lyrics"})
    QDir(dir.path()).mkpath(QLatin1String(folder));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/mainwindow/shared/winMainControls.h",
        "#define LIST(X) \\\n  X(Visual, RateControl, cRating, \"RateControl\", nullptr, playerBar, Laid) \\\n"
        "  X(Timer, WindowTimer, tmrCheckID, \"Timer\", nullptr, nowPlaying, Own) \\\n"
        "  X(Dialog, OwnedByWindow<SuicideDialog>, dKioskDialog, \"SuicideDialog\", nullptr, kioskPane, Own)\n");
  write("src/mainwindow/frame/FrameLayout.cpp",
        "void Frame::Lay() {\n  auto* stars = static_cast<RateControl*>(laidOut.cRating);\n"
        "  QWidget* plain = static_cast<QWidget*>(laidOut.cRating);\n"
        "  auto* byName = w.Content()->findChild<QWidget*>(\"cRating\");\n"
        "  // findChild<RateControl*>() in a comment is no lookup\n  qobject_cast<Timer*>(t);\n"
        "  auto* stars2 = (RateControl*)laidOut.cRating;\n  laidOut.cRating->setProperty(\"Rating\", 60);\n"
        "  for (QWidget* c : w.Content()->findChildren<QWidget*>()) if (c->inherits(\"RateControl\")) Rate(c);\n"
        "  QMetaObject::invokeMethod(laidOut.cRating, \"SetRating\", Q_ARG(int, 60));\n"
        "  QMetaObject::invokeMethod(qApp, [] { Quit(); }, Qt::QueuedConnection);\n}\n");
  write("src/mainwindow/playerbar/PlayerBar.cpp",
        "void PlayerBar::Own() {\n  qobject_cast<RateControl*>(sender());\n"
        "  for (QWidget* c : w.Content()->findChildren<QWidget*>()) Watch(c);\n}\n");
  write("src/mainwindow/nowplaying/NowPlaying.cpp",
        "void NowPlaying::Stars() {\n  w.Content()->findChildren<RateControl*>();\n"
        "  StationFeedReader::Existing(&w.Window())->findChild<StationFeedReader*>(QString());\n}\n");
  write("src/mainwindow/nowplaying/NowPlayingPeers.h",
        "class NowPlayingPeers {\n  virtual RateControl* Stars() = 0;\n  virtual QWidget& Bar() const = 0;\n"
        "  virtual const FrameState& Layout() const = 0;\n  virtual void Fit(QWidget* control) = 0;\n"
        "  virtual QList<QPointer<QWidget>> Shown() const = 0;\n};\n");
  write("src/mainwindow/shared/FrameForPeers.h",
        "class FrameForPeers {\n  virtual QPointer<RateControl> Stars() = 0;\n  virtual bool Dragging() const = "
        "0;\n};\n");
  write("src/lyrics/LyricsPane.cpp", "void LyricsPane::Show() {\n  static_cast<SuicideDialog*>(nullptr);\n}\n");
  EXPECT_EQ(
      DoorsToOtherPartsControls(dir.path()),
      (QStringList{QStringLiteral("src/lyrics/LyricsPane.cpp:2 casts to SuicideDialog, a class of another "
                                  "part's controls"),
                   QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:10 reaches an object by a name "
                                  "(invokeMethod)"),
                   QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:2 casts to RateControl, a class of "
                                  "another part's controls"),
                   QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:4 looks up a control among the "
                                  "window's children"),
                   QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:6 casts to Timer, a class of another "
                                  "part's controls"),
                   QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:7 names RateControl, a class of another "
                                  "part's controls"),
                   QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:8 reaches an object by a name "
                                  "(setProperty)"),
                   QStringLiteral("src/mainwindow/frame/FrameLayout.cpp:9 reaches an object by a name (inherits)"),
                   QStringLiteral("src/mainwindow/nowplaying/NowPlaying.cpp:2 looks up a control among the "
                                  "window's children"),
                   QStringLiteral("src/mainwindow/nowplaying/NowPlayingPeers.h:2 hands out a widget (Stars)"),
                   QStringLiteral("src/mainwindow/nowplaying/NowPlayingPeers.h:3 hands out a widget (Bar)"),
                   QStringLiteral("src/mainwindow/nowplaying/NowPlayingPeers.h:6 hands out a widget (Shown)"),
                   QStringLiteral("src/mainwindow/shared/FrameForPeers.h:2 hands out a widget (Stars)")}));
}

TEST(Layers, TheOwnershipCheckSeesAPartUsingAnotherPartsControl) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* folder : {"src/mainwindow/frame", "src/mainwindow/playerbar", "src/mainwindow/nowplaying/artwork",
                             "src/mainwindow/shared"})
    QDir(dir.path()).mkpath(QLatin1String(folder));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("src/mainwindow/shared/winMainControls.h",
        "#define LIST(X) \\\n  X(Visual, PlayerPosition, cPlayer, \"PlayerPosition\", nullptr, playerBar, Laid) \\\n"
        "  X(Timer, WindowTimer, tmrCheckID, \"Timer\", nullptr, nowPlaying, Own) \\\n"
        "  X(Visual, StartupOverlay, stStartupInfo, \"StartupOverlay\", nullptr, playerBar, Own)\n");
  write("src/mainwindow/winMain_Group0.cpp",
        "const WiringRow kWiring[] = {\n  WINMAIN_WIRE(PlayerPosition, cPlayer, Open, playerBar),\n"
        "  // WINMAIN_WIRE(PlayerPosition, cPlayer, Paint, nowPlaying),\n};\n"
        "const TimerRow kTimers[] = {WINMAIN_TIMER(tmrCheckID, nowPlaying, 1000, ModeOff)};\n");
  // Its own controls, a comment, a text and a function of another object with that name are fine.
  write("src/mainwindow/playerbar/PlayerBar.cpp",
        "void PlayerBar::Show() {\n  controls.cPlayer->Draw();\n  w.stStartupInfo()->hide();\n"
        "  // w.tmrCheckID() is not ours\n  Log(\"tmrCheckID()\");\n  timers.my_tmrCheckID();\n}\n");
  write("src/mainwindow/nowplaying/artwork/Art.cpp",
        "void NowPlaying::Art() {\n  w.cPlayer()->Progress = 1;\n  controls.tmrCheckID->Stop();\n"
        "  controls_ . cPlayer ->update();\n  if (stStartupInfo ( )) return;\n  out.cPlayer = QRect();\n}\n");
  write("src/mainwindow/frame/Frame.cpp", "void Frame::Clear() {\n  w.tmrCheckID()->SetMode(0);\n}\n");
  EXPECT_EQ(
      ControlsUsedAcross(dir.path()),
      (QStringList{QStringLiteral("src/mainwindow/frame/Frame.cpp: frame uses tmrCheckID (nowPlaying's)"),
                   QStringLiteral("src/mainwindow/nowplaying/artwork/Art.cpp: nowPlaying uses cPlayer (playerBar's)"),
                   QStringLiteral("src/mainwindow/nowplaying/artwork/Art.cpp: nowPlaying uses cPlayer (playerBar's)"),
                   QStringLiteral("src/mainwindow/nowplaying/artwork/Art.cpp: nowPlaying uses stStartupInfo "
                                  "(playerBar's)")}));
}

// ---- Qt's global thread pool is Qt's.

// Every way the code of src/ and player/ hands work to Qt's global thread pool, as "file:line
// what": naming the pool, a QtConcurrent call whose first argument is not one of the program's pools
// (`WorkerPools::Awaited()`, `WorkerPools::Background()`: without a pool QtConcurrent takes the
// global one), a task built without `onThreadPool`, and a continuation launched apart. Qt cuts the
// conversion and smooth scaling of a large picture into pieces on that pool and waits for them on
// the thread that draws, so a long task of ours queued there holds every such paint behind it.
QStringList GlobalPoolUses(const QString& root) {
  static const QRegularExpression named(QStringLiteral(R"(\bQThreadPool\s*::\s*globalInstance\b)"));
  static const QRegularExpression concurrent(QStringLiteral(
      R"(\bQtConcurrent\s*::\s*(run|map|mapped|mappedReduced|filter|filtered|filteredReduced|blockingMap|)"
      R"(blockingMapped|blockingMappedReduced|blockingFilter|blockingFiltered|blockingFilteredReduced)\s*\()"));
  static const QRegularExpression ownPool(QStringLiteral(R"(^\s*WorkerPools\s*::\s*\w+\s*\(\s*\)\s*$)"));
  static const QRegularExpression task(QStringLiteral(R"(\bQtConcurrent\s*::\s*task\b)"));
  static const QRegularExpression apart(QStringLiteral(R"(\bLaunch\s*::\s*Async\b)"));
  const auto lineOf = [](const QString& text, qsizetype at) { return text.left(at).count(QLatin1Char('\n')) + 1; };
  // The text of the first argument of the call whose parenthesis opens before `from`.
  const auto firstArgument = [](const QString& code, qsizetype from) {
    int depth = 0;
    for (qsizetype k = from; k < code.size(); ++k) {
      const QChar c = code[k];
      if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
        ++depth;
      } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
        if (depth-- == 0) return code.mid(from, k - from);
      } else if (c == QLatin1Char(',') && depth == 0) {
        return code.mid(from, k - from);
      }
    }
    return code.mid(from);
  };
  QStringList found;
  for (const QString& file : SourceFiles(root)) {
    const QString code = CodeOnly(ReadAll(root + QLatin1Char('/') + file));
    for (const QRegularExpressionMatch& m : named.globalMatch(code))
      found.append(QStringLiteral("%1:%2 uses Qt's global pool").arg(file).arg(lineOf(code, m.capturedStart())));
    for (const QRegularExpressionMatch& m : concurrent.globalMatch(code)) {
      if (!ownPool.match(firstArgument(code, m.capturedEnd())).hasMatch())
        found.append(QStringLiteral("%1:%2 QtConcurrent::%3 without one of WorkerPools' pools")
                         .arg(file)
                         .arg(lineOf(code, m.capturedStart()))
                         .arg(m.captured(1)));
    }
    for (const QRegularExpressionMatch& m : task.globalMatch(code)) {
      const qsizetype end = code.indexOf(QLatin1Char(';'), m.capturedEnd());
      if (!code.mid(m.capturedEnd(), end < 0 ? -1 : end - m.capturedEnd()).contains(QLatin1String("onThreadPool")))
        found.append(QStringLiteral("%1:%2 QtConcurrent::task without onThreadPool")
                         .arg(file)
                         .arg(lineOf(code, m.capturedStart())));
    }
    for (const QRegularExpressionMatch& m : apart.globalMatch(code))
      found.append(QStringLiteral("%1:%2 launches a continuation on Qt's global pool")
                       .arg(file)
                       .arg(lineOf(code, m.capturedStart())));
  }
  found.sort();
  return found;
}

TEST(Layers, NothingOfTheProgramGoesToQtsGlobalPool) {
  const QString root = TestEnvironment::SourceFolder();
  ASSERT_GT(SourceFiles(root).size(), 100);  // the sources are where the build says they are
  const QStringList found = GlobalPoolUses(root);
  EXPECT_TRUE(found.isEmpty()) << "heavy work goes to the program's own pools (platform/WorkerPools.h):\n"
                               << found.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, ThePoolCheckSeesWorkHandedToQtsGlobalPool) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* folder : {"src/browser", "src/core", "player"}) QDir(dir.path()).mkpath(QLatin1String(folder));
  const auto write = [&](const char* path, const char* text) {
    QFile f(dir.filePath(QLatin1String(path)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  // A pool named first, across lines, with a lambda after it; comments and texts are no code.
  write("src/browser/Fine.cpp",
        "void A() {\n  QtConcurrent::run(WorkerPools::Background(), &Compress, data[i].pieces);\n"
        "  QtConcurrent::run(\n      WorkerPools :: Awaited ( ),\n      [a, b] { return f(a, b); });\n"
        "  // QtConcurrent::run(&Compress, data); QThreadPool::globalInstance()->start(t);\n"
        "  Log(\"QtConcurrent::run(&Compress)\");\n"
        "  QtConcurrent::task(&Compress).onThreadPool(*WorkerPools::Awaited()).spawn();\n"
        "  WorkerPools::Background()->start([held] {});\n}\n");
  write("src/browser/Global.cpp",
        "void B() {\n  QtConcurrent::run(&Compress, data);\n  QtConcurrent::run([a, b] { f(a, b); });\n"
        "  QtConcurrent::mapped(list, &Scale);\n  QThreadPool::globalInstance()->start(t);\n}\n");
  write("src/core/Save.cpp",
        "void C() {\n  QtConcurrent::run(pool(WorkerPools::Awaited()), &Write);\n"
        "  QtConcurrent::task(&Write).spawn();\n  f.then(QtFuture::Launch::Async, &Next);\n}\n");
  write("player/Wait.cpp", "int main() {\n  QThreadPool :: globalInstance()->waitForDone();\n}\n");
  EXPECT_EQ(GlobalPoolUses(dir.path()),
            (QStringList{QStringLiteral("player/Wait.cpp:2 uses Qt's global pool"),
                         QStringLiteral("src/browser/Global.cpp:2 QtConcurrent::run without one of WorkerPools' pools"),
                         QStringLiteral("src/browser/Global.cpp:3 QtConcurrent::run without one of WorkerPools' pools"),
                         QStringLiteral("src/browser/Global.cpp:4 QtConcurrent::mapped without one of WorkerPools' "
                                        "pools"),
                         QStringLiteral("src/browser/Global.cpp:5 uses Qt's global pool"),
                         QStringLiteral("src/core/Save.cpp:2 QtConcurrent::run without one of WorkerPools' pools"),
                         QStringLiteral("src/core/Save.cpp:3 QtConcurrent::task without onThreadPool"),
                         QStringLiteral("src/core/Save.cpp:4 launches a continuation on Qt's global pool")}));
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
