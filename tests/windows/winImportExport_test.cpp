#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/PlaylistManager.h"
#include "controls/FileDropCanvas.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "core/TrackInfo.h"
#include "core/ZlibModule.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/ProcessServices.h"
#include "platform/ScriptRunner.h"
#include "radio/RadioManager.h"
#include "support/SmallTmpfs.h"
#include "support/TestEnvironment.h"
#include "tunemarks/TunemarkManager.h"
#include "windows/FavoritesExchangeFile.h"
#include "windows/winImportExport.h"

#include "FavoritesLists.h"
#include "support/Screenshot.h"

namespace {

QByteArray Song(const QByteArray& title, bool recent = false) {
  std::vector<std::pair<QByteArray, QByteArray>> fields{{"id", "1"}};
  if (recent) fields.push_back({"r", "true"});
  fields.push_back({"t", title});
  return List(fields);
}

// The favourites' and tunemarks' owners, empty at the start and the end, and a file dialog that
// answers a chosen path.
struct Environment {
  Dialogs::FileHook savedFileHook;
  QByteArray favorites = List({{"item", Station("1", "http://one.example/")}});
  QByteArray tunemarks = List({{"item", Song("Tune")}});
  QString chosenFile;
  QList<Dialogs::FileChoice> choices;

  Environment() {
    EmptyLists();
    savedFileHook = Dialogs::SetFileHook([this](const Dialogs::FileChoice& c) {
      choices << c;
      return chosenFile;
    });
    TestEnvironment::ClearRecordedDialogs();
    TestEnvironment::SetQuestionAnswer(0);
  }
  ~Environment() {
    Dialogs::SetFileHook(savedFileHook);
    TestEnvironment::SetQuestionAnswer(-1);
    if (winImportExport::HasInstance()) winImportExport::Instance()->close();
    EmptyLists();
  }
  // The lists of an installation that holds nothing yet.
  static void EmptyLists() {
    RadioManager::ResetForTest();
    TunemarkManager::ResetForTest();
  }
  // The favourites and tunemarks above, and a recent song, which is never exported.
  void HoldTheLists() const {
    RadioManager::LoadFavorites(favorites);
    TunemarkManager::LoadList(tunemarks);
    TunemarkManager::LoadList(List({{"item", Song("Heard", true)}}));
  }
  static bool NothingHeld() {
    return RadioManager::sFavoriteID.isEmpty() && TunemarkManager::favorite_track.empty() &&
           TunemarkManager::recent_track.empty();
  }
};

QStringList TunemarkTitles() {
  QStringList titles;
  for (const TrackInfo& song : TunemarkManager::favorite_track) titles << song.Title;
  return titles;
}

// A real browser on a list of its own, opened on the home list of a player that answers every
// operation with two playlists. A reload builds the list anew, which drops the row marked here.
struct OpenedBrowser {
  LargeList list;
  PathNavigator nav;
  ScriptRunner::Fake previousFake;
  ProcessServices::PlayerProbe previousProbe;

  OpenedBrowser() {
    Browser::ResetForTest();
    BrowserCache::ResetForTest();
    PlaylistManager::ResetForTest();
    list.OpenControl();
    Browser::list = &list;
    Browser::nav = &nav;
    previousProbe = ProcessServices::SetPlayerProbeForTest([] { return true; });
    GlobalModule::iTunesResponsive = true;
    iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
    previousFake = ScriptRunner::SetFake([](const QString&, const QVariantList&) {
      return ScriptReply{
          "<id>P0<//>P1</id><special>Library<//>none</special><visible>true<//>true</visible>"
          "<smart>false<//>false</smart><name>Library<//>Road Trip</name>",
          true};
    });
    Browser::Open();
    Mark();
  }
  ~OpenedBrowser() {
    ScriptRunner::SetFake(previousFake);
    ProcessServices::SetPlayerProbeForTest(previousProbe);
    iTunesAccessManager::LaunchOverride = nullptr;
    Browser::list = nullptr;
    Browser::nav = nullptr;
    Browser::ResetForTest();
    PlaylistManager::ResetForTest();
    BrowserCache::ResetForTest();
  }
  void Mark() { list.AddRow(QStringLiteral("marked")); }
  // The list was built anew since the last Mark, and shows the player's playlists.
  bool Reloaded() const {
    const auto& titles = list.rows.Title;
    return std::find(titles.begin(), titles.end(), QStringLiteral("marked")) == titles.end() &&
           std::find(titles.begin(), titles.end(), QStringLiteral("Road Trip")) != titles.end();
  }
};

winImportExport* Opened(bool forExport) {
  winImportExport::Show(forExport);
  return winImportExport::Instance();
}

bool ImportClosed() { return !winImportExport::HasInstance(); }

QStringList& Messages() { return TestEnvironment::RecordedMessages(); }

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Span {
  int left, right;
  bool operator==(const Span&) const = default;
};
Span SpanOf(const QWidget* w) { return {w->x(), w->x() + w->width()}; }
std::ostream& operator<<(std::ostream& os, const Span& s) { return os << s.left << "-" << s.right; }

class winImportExportTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  // Exports with the boxes as given and answers which file was written.
  QString Export(bool radio, bool tunemarks, const char* name = "Varnolite Favorites.dbz") {
    winImportExport* w = Opened(true);
    w->chkRadioFav()->setChecked(radio);
    w->chkTunemarks()->setChecked(tunemarks);
    env.chosenFile = Path(name);
    w->btnOK_Action();
    return env.chosenFile;
  }

  QTemporaryDir dir;
  Environment env;
};

TEST_F(winImportExportTest, BothModesOpenWithTheirTexts) {
  struct Mode {
    bool forExport;
    const char *message, *explain, *ok;
  } modes[] = {
      {false, "Check the items you would like to import.",
       "Importing will merge the selected items. Nothing will be deleted or removed.", "Import..."},
      {true, "Check the items you would like to export.",
       "Exporting allows you to easily share these settings with other Varnolite users.", "Export..."},
  };
  for (const Mode& m : modes) {
    winImportExport* w = Opened(m.forExport);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(429, 197));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(w->isModal());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->stMessage()->text(), m.message);
    EXPECT_EQ(w->stExplain()->text(), m.explain);
    EXPECT_EQ(w->btnOK()->text(), m.ok);
    EXPECT_EQ(w->btnCancel()->text(), "Cancel");
    EXPECT_TRUE(w->btnOK()->isDefault());
    EXPECT_TRUE(w->chkRadioFav()->isChecked() && w->chkTunemarks()->isChecked());
    EXPECT_TRUE(w->btnOK()->isEnabled());
    EXPECT_EQ(w->bIsImport(), !m.forExport);
    // Only the drop area of an import window takes dropped files; the window itself takes none.
    EXPECT_EQ(w->cDrop()->isVisible(), !m.forExport);
    EXPECT_EQ(w->cDrop()->AcceptsDrops(), !m.forExport);
    EXPECT_FALSE(w->acceptDrops());
    EXPECT_EQ(w->cDrop()->geometry(), QRect(21, 156, 204, 22));
    EXPECT_FALSE(w->chase()->isVisible());
    EXPECT_FALSE(w->prog()->isVisible());
    EXPECT_EQ(w->chkRadioFav()->toolTip(), "Stations listed in \"My Favorites\" in the Radio");
    w->btnCancel()->click();
    EXPECT_TRUE(ImportClosed());
  }
  EXPECT_TRUE(Environment::NothingHeld());
}

TEST_F(winImportExportTest, OKFollowsTheBoxes) {
  winImportExport* w = Opened(false);
  w->chkRadioFav()->click();
  EXPECT_TRUE(w->btnOK()->isEnabled());
  w->chkTunemarks()->click();
  EXPECT_FALSE(w->btnOK()->isEnabled());
  w->chkTunemarks()->click();
  EXPECT_TRUE(w->btnOK()->isEnabled());
}

// A second menu command finds the open window and leaves it as it is.
TEST_F(winImportExportTest, ASecondCommandRaisesTheOpenWindowUnchanged) {
  winImportExport* w = Opened(false);
  w->chkTunemarks()->setChecked(false);
  EXPECT_EQ(Opened(true), w);
  EXPECT_TRUE(w->bIsImport());
  EXPECT_EQ(w->stMessage()->text(), "Check the items you would like to import.");
  EXPECT_FALSE(w->chkTunemarks()->isChecked());
}

TEST_F(winImportExportTest, TheFileSheetsAndTheirCancel) {
  winImportExport* w = Opened(true);
  env.chosenFile.clear();  // the user cancels the sheet
  w->btnOK()->click();
  ASSERT_EQ(env.choices.size(), 1);
  EXPECT_TRUE(env.choices[0].save);
  EXPECT_EQ(env.choices[0].actionCaption, "Export");
  EXPECT_EQ(env.choices[0].suggestedName, "Varnolite Favorites.dbz");
  EXPECT_EQ(env.choices[0].sheetOf, w);
  EXPECT_FALSE(ImportClosed());
  EXPECT_EQ(w->btnOK()->text(), "Export...");
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  w->close();

  w = Opened(false);
  w->btnOK()->click();
  ASSERT_EQ(env.choices.size(), 2);
  EXPECT_FALSE(env.choices[1].save);
  EXPECT_EQ(env.choices[1].actionCaption, "Import");
  EXPECT_TRUE(env.choices[1].suggestedName.isEmpty());
  EXPECT_FALSE(ImportClosed());
  EXPECT_EQ(w->btnCancel()->text(), "Cancel");
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(Environment::NothingHeld());
}

// Exported with some boxes ticked, imported with both by an installation that holds nothing: what
// was written comes back, each part to its own owner, the recent songs stay at home, and the summary
// names exactly those parts.
TEST_F(winImportExportTest, RoundTripsWithBothPartsAndWithEachAlone) {
  struct Case {
    bool radio, tunemarks;
    const char* message;
  } cases[] = {
      {true, true, "Radio Favorites and Tunemarks were imported."},
      {true, false, "Radio Favorites were imported."},
      {false, true, "Tunemarks were imported."},
  };
  for (const Case& c : cases) {
    Messages().clear();
    env.HoldTheLists();
    const QByteArray stations = RadioManager::SaveFavorites(), marks = TunemarkManager::StoreList(false);
    const QString file = Export(c.radio, c.tunemarks);
    EXPECT_TRUE(ImportClosed());  // a written export closes the window without a word
    EXPECT_TRUE(Messages().isEmpty());

    Environment::EmptyLists();  // another installation
    const QByteArray noStations = RadioManager::SaveFavorites(), noMarks = TunemarkManager::StoreList(true);
    OpenedBrowser browser;
    winImportExport* w = Opened(false);
    w->btnOK_Action();
    EXPECT_EQ(Messages(), QStringList{c.message});
    EXPECT_EQ(RadioManager::SaveFavorites(), c.radio ? stations : noStations);
    EXPECT_EQ(TunemarkManager::StoreList(true), c.tunemarks ? marks : noMarks);
    EXPECT_TRUE(browser.Reloaded());  // the opened browser shows the merged lists
    EXPECT_TRUE(ImportClosed());      // "Done"
    QFile::remove(file);
  }
}

TEST_F(winImportExportTest, EmptyListsAreStillWrittenAndReported) {
  Export(true, true);
  Opened(false)->btnOK_Action();
  EXPECT_EQ(Messages(), QStringList{"Radio Favorites and Tunemarks were imported."});
  // An empty list merges nothing: not even the built-in favourites an empty settings text brings.
  EXPECT_TRUE(Environment::NothingHeld());
}

TEST_F(winImportExportTest, OnlyTheTickedPartsAreMerged) {
  env.HoldTheLists();
  Export(true, true);
  Environment::EmptyLists();
  winImportExport* w = Opened(false);
  w->chkTunemarks()->setChecked(false);
  w->btnOK_Action();
  EXPECT_EQ(Messages(), QStringList{"Radio Favorites were imported."});
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList{"1"});
  EXPECT_TRUE(TunemarkManager::favorite_track.empty() && TunemarkManager::recent_track.empty());
}

// The content without its envelope under a ".db" name, in any letter case; an empty one holds nothing.
TEST_F(winImportExportTest, DbFilesAreReadWithoutTheEnvelope) {
  const QByteArray content = List({{"radio", env.favorites}});
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"old.db", content, "Radio Favorites were imported."},
      {"OLD.DB", content, "Radio Favorites were imported."},
      {"empty.db", "", "Nothing was imported. The file may contain items which you did not wish to import."},
      {"raw.dbz", content, "Nothing was imported. The file is damaged or is not an export of favorites."},
  };
  for (const Case& c : cases) {
    Messages().clear();
    WriteFile(Path(c.name), c.bytes);
    env.chosenFile = Path(c.name);
    Opened(false)->btnOK_Action();
    EXPECT_EQ(Messages(), QStringList{c.message}) << c.name;
  }
}

// Damaged, foreign and hostile files: one message, nothing merged, the window in its result layout.
TEST_F(winImportExportTest, DamagedFilesImportNothing) {
  QByteArray hugeHeader = zlib::zlibCompressWithHeader(List({{"radio", env.favorites}}));
  hugeHeader.replace(0, 8, QByteArray::fromHex("ffffffffffffff7f"));
  QByteArray corrupt = zlib::zlibCompressWithHeader(List({{"radio", env.favorites}}));
  corrupt.truncate(corrupt.size() - 6);
  // Kilobytes whose stream inflates past the cap, under a header of unknown length.
  QByteArray pastTheCap = zlib::zlibCompressWithHeader(
      List({{"radio", List({{"item", List({{"t", QByteArray(FavoritesExchangeFile::kMaxContentBytes, 'a')}})}})}}));
  pastTheCap.replace(0, 8, QByteArray(8, '\0'));
  for (const QByteArray& bytes : {hugeHeader, corrupt, QByteArray(7, '\x01'), pastTheCap}) {
    Messages().clear();
    WriteFile(Path("bad.dbz"), bytes);
    env.chosenFile = Path("bad.dbz");
    winImportExport* w = Opened(false);
    TestEnvironment::SetQuestionAnswer(1);  // "Import More": the window stays to be looked at
    w->btnOK_Action();
    EXPECT_EQ(Messages(), QStringList{"Nothing was imported. The file is damaged or is not an export of favorites."});
    EXPECT_EQ(w->btnCancel()->text(), "Done");
    EXPECT_FALSE(ImportClosed());
    w->close();
  }
  // A file larger than any export is not read, and is said to be damaged too.
  const QString big = Path("big.dbz");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(FavoritesExchangeFile::kMaxFileBytes + 1));  // sparse: no disk used
  }
  Messages().clear();
  env.chosenFile = big;
  Opened(false)->btnOK_Action();
  EXPECT_EQ(Messages(), QStringList{"Nothing was imported. The file is damaged or is not an export of favorites."});
  EXPECT_TRUE(Environment::NothingHeld());
}

// A file of a hundred thousand copies of one song (a few kilobytes compressed) is taken in up to the
// limit, merged into the real lists without stalling the window, and the rest is refused in words.
TEST_F(winImportExportTest, AHundredThousandEntryImportFinishesAndSaysWhatItLeftOut) {
  TunemarkManager::ResetForTest();
  KeyList marks = KeyList::BinaryWriter();
  const QByteArray song = Song("Again");
  for (int i = 0; i < 100000; ++i) marks.AddItem("item", song);
  WriteFile(Path("many.dbz"), FavoritesExchangeFile::Build(std::nullopt, marks.GetData()));
  env.chosenFile = Path("many.dbz");
  Messages().clear();
  Opened(false)->btnOK_Action();
  EXPECT_EQ(Messages(), QStringList{"Tunemarks were imported. 90,000 entries beyond the first 10,000 of a list "
                                    "were not imported."});
  ASSERT_EQ(TunemarkManager::favorite_track.size(), 1u);
  EXPECT_EQ(TunemarkManager::favorite_track.front().Title, QStringLiteral("Again"));
  TunemarkManager::ResetForTest();
}

// A file whose bytes come through a pipe, written from a timer of the event loop once the import
// has begun: an import that held the loop would read nothing (a watchdog closes the pipe after ten
// seconds) and import nothing. `beforeFeeding` runs on that timer just before the bytes go in, so
// it comes while the import's worker waits for them.
class PipedFile {
 public:
  PipedFile(const QString& path, const QByteArray& bytes, std::function<void()> beforeFeeding)
      : beforeFeeding_(std::move(beforeFeeding)) {
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0) return;
    // Open for reading and writing, so that the import's own opening finds a writer at once.
    pipe_ = open(QFile::encodeName(path).constData(), O_RDWR);
    if (pipe_.load() < 0) return;
    watchdog_ = std::thread([this] {
      std::unique_lock lock(closing_);
      closed_.wait_for(lock, std::chrono::seconds(10), [this] { return pipe_.load() < 0; });
      lock.unlock();
      Close();
    });
    // The pipe ends (and the import reads its end) once the import has taken every byte: closed any
    // sooner, before the import opened it, the bytes would go with it.
    drained_.setInterval(1);
    QObject::connect(&drained_, &QTimer::timeout, [this] {
      int unread = 0;
      if (pipe_.load() >= 0 && ioctl(pipe_.load(), FIONREAD, &unread) == 0 && unread > 0) return;
      drained_.stop();
      Close();
    });
    QTimer::singleShot(0, [this, bytes] {
      beforeFeeding_();
      for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t written = ::write(pipe_.load(), bytes.constData() + at, size_t(bytes.size() - at));
        if (written <= 0) break;
        at += written;
      }
      drained_.start();
    });
  }
  ~PipedFile() {
    Close();
    if (watchdog_.joinable()) watchdog_.join();
  }
  bool Ready() const { return watchdog_.joinable(); }

 private:
  void Close() {
    std::lock_guard lock(closing_);
    if (pipe_.load() >= 0) ::close(pipe_.exchange(-1));
    closed_.notify_all();
  }

  std::function<void()> beforeFeeding_;
  std::atomic<int> pipe_ = -1;
  std::mutex closing_;
  std::condition_variable closed_;
  std::thread watchdog_;
  QTimer drained_;
};

// The file of a large import is read and merged while the window's event loop goes on. What the
// import takes and says is what it takes from a plain file; the lists change only at its end.
TEST_F(winImportExportTest, ALargeImportIsReadWhileTheEventLoopGoesOn) {
  KeyList marks = KeyList::BinaryWriter();
  for (int i = 0; i < 20'000; ++i) marks.AddItem("item", Song("Song " + QByteArray::number(i)));
  size_t heldWhenFed = 99;
  const QString pipePath = Path("Piped Favorites.dbz");
  PipedFile piped(pipePath, FavoritesExchangeFile::Build(std::nullopt, marks.GetData()),
                  [&] { heldWhenFed = TunemarkManager::favorite_track.size(); });
  ASSERT_TRUE(piped.Ready());
  env.chosenFile = pipePath;
  Messages().clear();
  Opened(false)->btnOK_Action();
  EXPECT_EQ(heldWhenFed, 0u) << "the loop turned before the import was over";
  EXPECT_EQ(Messages(), QStringList{"Tunemarks were imported. 10,000 entries beyond the first 10,000 of a list "
                                    "were not imported."});
  ASSERT_EQ(TunemarkManager::favorite_track.size(), 10'000u);
  EXPECT_EQ(TunemarkManager::favorite_track.front().Title, QStringLiteral("Song 0"));
  EXPECT_EQ(TunemarkManager::favorite_track.back().Title, QStringLiteral("Song 9999"));
}

// Lists that change while the worker merges (a song played into the recent ones, a tunemark added
// from the web remote) keep the change, and take every entry of the file behind their own: once
// when they changed before the merge's end, and when they change on every turn of the event loop
// while the import lasts.
TEST_F(winImportExportTest, ChangesToTheListsDuringAnImportAreKeptBesideTheFilesEntries) {
  KeyList marks = KeyList::BinaryWriter();
  for (int i = 0; i < 5'000; ++i) marks.AddItem("item", Song("Song " + QByteArray::number(i)));
  marks.AddItem("item", Song("Imported Recent", true));
  const QByteArray file = FavoritesExchangeFile::Build(std::nullopt, marks.GetData());
  const auto addTunemark = [](const QString& title) {
    TrackInfo song;
    song.Title = title;
    TunemarkManager::AddTunemark(&song);
  };
  const auto playSong = [](const QString& title) {
    TunemarkManager::LoadList(List({{"item", List({{"r", "true"}, {"t", title.toUtf8()}})}}));
  };

  // Once, before the worker has the file's bytes.
  env.HoldTheLists();
  const QString pipePath = Path("Piped Favorites.dbz");
  {
    PipedFile piped(pipePath, file, [&] {
      addTunemark(QStringLiteral("Added Meanwhile"));
      playSong(QStringLiteral("Played Meanwhile"));
    });
    ASSERT_TRUE(piped.Ready());
    env.chosenFile = pipePath;
    Opened(false)->btnOK_Action();
  }
  QStringList titles = TunemarkTitles();
  ASSERT_EQ(titles.size(), 5'002);
  EXPECT_EQ(titles.mid(0, 3), (QStringList{"Added Meanwhile", "Tune", "Song 0"}));
  EXPECT_EQ(titles.last(), QStringLiteral("Song 4999"));
  QStringList recent;
  for (const TrackInfo& song : TunemarkManager::recent_track) recent << song.Title;
  EXPECT_EQ(recent, (QStringList{"Heard", "Played Meanwhile", "Imported Recent"}));

  // On every turn of the loop.
  Environment::EmptyLists();
  env.HoldTheLists();
  QStringList added;
  QTimer storm;
  storm.setInterval(1);
  QObject::connect(&storm, &QTimer::timeout, [&] {
    added << QStringLiteral("Storm %1").arg(added.size());
    addTunemark(added.last());
  });
  {
    const QString stormPath = Path("Storm Favorites.dbz");
    PipedFile piped(stormPath, file, [&] { storm.start(); });
    ASSERT_TRUE(piped.Ready());
    env.chosenFile = stormPath;
    Opened(false)->btnOK_Action();
    storm.stop();
  }
  titles = TunemarkTitles();
  ASSERT_FALSE(added.isEmpty());
  EXPECT_EQ(titles.size(), 5'001 + added.size());
  for (const QString& title : added) EXPECT_TRUE(titles.contains(title)) << title.toStdString();
  EXPECT_TRUE(titles.contains(QStringLiteral("Tune")));
  EXPECT_EQ(titles.last(), QStringLiteral("Song 4999"));
  const std::set<qint64> ids(TunemarkManager::favorite_id.begin(), TunemarkManager::favorite_id.end());
  EXPECT_EQ(ids.size(), TunemarkManager::favorite_id.size());
}

// What one installation exports, another merges behind its own entries; importing the same file
// again adds nothing.
TEST_F(winImportExportTest, AnExportImportedTwiceAddsNothingTheSecondTime) {
  env.HoldTheLists();
  Export(true, true);
  Environment::EmptyLists();  // another installation
  RadioManager::LoadFavorites(List({{"item", Station("9", "http://nine.example/")}}));
  for (int run = 0; run < 2; ++run) {
    Opened(false)->btnOK_Action();  // "Done"
    EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"9", "1"})) << run;
    EXPECT_EQ(TunemarkTitles(), QStringList{"Tune"}) << run;
    EXPECT_TRUE(TunemarkManager::recent_track.empty()) << run;
  }
}

TEST_F(winImportExportTest, AFileThatCannotBeOpenedChangesNothing) {
  env.chosenFile = Path("missing.dbz");
  winImportExport* w = Opened(false);
  w->btnOK_Action();
  EXPECT_EQ(Messages(), QStringList{"Error, couldn't open file."});
  EXPECT_EQ(w->btnCancel()->text(), "Cancel");
  EXPECT_EQ(SpanOf(w->btnOK()), (Span{329, 409}));
  EXPECT_FALSE(ImportClosed());
}

// After the first import the buttons read "Import More..." and "Done", and the drop area gives way.
TEST_F(winImportExportTest, TheResultLayoutComesOnceAndStays) {
  Export(true, true);
  winImportExport* w = Opened(false);
  TestEnvironment::SetQuestionAnswer(1);  // "Import More"
  w->btnOK()->click();
  EXPECT_FALSE(ImportClosed());
  EXPECT_EQ(w->btnOK()->text(), "Import More...");
  EXPECT_EQ(w->btnCancel()->text(), "Done");
  EXPECT_EQ(SpanOf(w->btnOK()), (Span{289, 409}));
  EXPECT_EQ(SpanOf(w->btnCancel()), (Span{199, 279}));
  EXPECT_EQ(SpanOf(w->cDrop()), (Span{21, 189}));  // 168 wide
  EXPECT_FALSE(w->chase()->isVisible());

  // A second import leaves the layout and speaks of its own file alone.
  Messages().clear();
  WriteFile(Path("radio only.dbz"), FavoritesExchangeFile::Build(List({}), std::nullopt));
  env.chosenFile = Path("radio only.dbz");
  w->btnOK()->click();
  EXPECT_EQ(Messages(), QStringList{"Radio Favorites were imported."});
  EXPECT_EQ(SpanOf(w->btnOK()), (Span{289, 409}));
  EXPECT_EQ(SpanOf(w->btnCancel()), (Span{199, 279}));
  EXPECT_EQ(SpanOf(w->cDrop()), (Span{21, 189}));
  TestEnvironment::SetQuestionAnswer(0);  // "Done"
  w->btnOK()->click();
  EXPECT_TRUE(ImportClosed());
}

QList<QUrl> Urls(const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  return urls;
}

class DropBatchTest : public winImportExportTest {
 protected:
  // `count` exchange files named 0.dbz, 1.dbz ..., each holding a favourite station of its own:
  // the number of favourites held tells how many were imported.
  QStringList Files(int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      paths << dir.filePath(QString::number(i) + QStringLiteral(".dbz"));
      const QByteArray id = QByteArray::number(i);
      WriteFile(paths.back(), FavoritesExchangeFile::Build(List({{"item", Station(id, "http://" + id + ".example/")}}),
                                                           std::nullopt));
    }
    return paths;
  }
  // Runs `step` each time the batch's bar moves on: after each file (and at the count, from a bar
  // without a value).
  static QMetaObject::Connection OnEachStep(winImportExport* w, const std::function<void(int)>& step) {
    return QObject::connect(w->prog(), &QProgressBar::valueChanged, step);
  }
};

TEST_F(DropBatchTest, SixFilesAreImportedWithoutAskingSevenAskFirst) {
  for (int count : {6, 7}) {
    Messages().clear();
    Environment::EmptyLists();
    TestEnvironment::SetQuestionAnswer(0);  // "Import", then "Done"
    OpenedBrowser browser;
    winImportExport* w = Opened(false);
    // A reload per file would be seen here: each would take the marked row away.
    int reloads = 0;
    const auto watch = OnEachStep(w, [&](int) {
      if (browser.Reloaded()) ++reloads;
      browser.Mark();
    });
    w->cDrop_DropObject(Urls(Files(count)));
    QObject::disconnect(watch);
    QStringList expected{"Importing finished."};
    if (count == 7) expected.prepend("Are you sure you'd like to import all 7 files?");
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(RadioManager::sFavoriteID.size(), count);
    EXPECT_EQ(reloads, 0);            // none between the files
    EXPECT_TRUE(browser.Reloaded());  // one for the batch
    EXPECT_TRUE(ImportClosed());
  }
}

TEST_F(DropBatchTest, ACancelledConfirmationImportsNothingAndKeepsTheLayout) {
  winImportExport* w = Opened(false);
  TestEnvironment::SetQuestionAnswer(1);  // "Cancel"
  w->cDrop_DropObject(Urls(Files(7)));
  EXPECT_TRUE(Environment::NothingHeld());
  EXPECT_FALSE(ImportClosed());
  EXPECT_FALSE(w->prog()->isVisible());
  EXPECT_EQ(w->cDrop()->geometry(), QRect(21, 156, 206, 22));  // resting, before any import
  EXPECT_EQ(w->btnCancel()->text(), "Cancel");
  EXPECT_EQ(SpanOf(w->btnOK()), (Span{329, 409}));
}

// The drop area moves aside for the bar while the batch runs, and the bar counts the files.
TEST_F(DropBatchTest, TheBarAndTheAreaDuringABatch) {
  const QStringList files = Files(3);
  winImportExport* w = Opened(false);
  // The bar's value and maximum, whether it shows, and the area's place: once the files are counted
  // (the bar starts with no value here, so its first value is a step too) and after each file.
  QList<std::tuple<int, int, int, QRect>> seen;
  w->prog()->reset();
  const auto watch = OnEachStep(w, [&](int value) {
    seen.append({value, w->prog()->maximum(), w->prog()->isVisible(), w->cDrop()->geometry()});
  });
  TestEnvironment::SetQuestionAnswer(1);  // "Import More"
  w->cDrop_DropObject(Urls(files));
  QObject::disconnect(watch);
  ASSERT_EQ(seen.size(), 4);
  EXPECT_EQ(seen[0], std::make_tuple(0, 3, 1, QRect(106, 156, 121, 22)));  // counted, before the result layout
  EXPECT_EQ(seen[2], std::make_tuple(2, 3, 1, QRect(106, 156, 83, 22)));   // two files in, after it
  EXPECT_EQ(RadioManager::sFavoriteID.size(), 3);
  EXPECT_EQ(w->prog()->value(), 3);
  EXPECT_FALSE(w->prog()->isVisible());
  EXPECT_EQ(w->cDrop()->geometry(), QRect(21, 156, 168, 22));
  EXPECT_FALSE(w->chase()->isVisible());  // a batch shows the bar, not the wheel
  EXPECT_FALSE(ImportClosed());
}

TEST_F(DropBatchTest, OneUnreadableFileGivesOneAlertAndTheOthersGoOn) {
  const QStringList files = Files(3);
  winImportExport* w = Opened(false);
  // The second file goes away once the first is imported (a disk unplugged, a file moved).
  const auto watch = OnEachStep(w, [&](int value) {
    if (value == 1) QFile::remove(files[1]);
  });
  w->cDrop_DropObject(Urls(files));
  QObject::disconnect(watch);
  EXPECT_EQ(Messages(), QStringList({"Error, couldn't open file.", "Importing finished."}));
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList({"0", "2"}));
}

// Damaged files in a batch are counted in the closing message; the good ones are imported.
TEST_F(DropBatchTest, DamagedFilesAreCountedInTheClosingMessage) {
  QStringList files = Files(3);
  WriteFile(files[0], "not an export");
  WriteFile(files[2], QByteArray(7, '\x01'));
  winImportExport* w = Opened(false);
  w->cDrop_DropObject(Urls(files));
  EXPECT_EQ(Messages(), QStringList{"Importing finished. 2 files were damaged or not exports of favorites, and "
                                    "nothing of them was imported."});
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList{"1"});
}

TEST_F(DropBatchTest, FoldersAreSkippedAndNotEntered) {
  QDir(dir.path()).mkpath(QStringLiteral("inside"));
  WriteFile(dir.filePath(QStringLiteral("inside/x.dbz")), FavoritesExchangeFile::Build(env.favorites, {}));
  winImportExport* w = Opened(false);
  TestEnvironment::SetQuestionAnswer(1);
  EXPECT_TRUE(w->cDrop()->WouldAccept(Urls({dir.filePath(QStringLiteral("inside"))})));
  w->cDrop_DropObject(Urls({dir.filePath(QStringLiteral("inside"))}) << QUrl(QStringLiteral("https://example.org/a")));
  EXPECT_EQ(Messages(), QStringList{"Importing finished."});
  EXPECT_TRUE(Environment::NothingHeld());
  EXPECT_EQ(w->btnCancel()->text(), "Cancel");  // nothing opened: no result layout
  EXPECT_EQ(w->cDrop()->geometry(), QRect(21, 156, 206, 22));
}

}  // namespace

// Records the addresses that the program asks the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public Q_SLOTS:
  void open(const QUrl& u) { opened << u; }
};

namespace {

// An address in an imported file goes only to the list owners' loaders; nothing on the way opens it.
TEST_F(winImportExportTest, AnImportedScriptAddressIsNeverOpened) {
  UrlRecorder recorder;
  for (const char* scheme : {"javascript", "http", "https", "file"}) {
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
  }
  const QByteArray hostile = "javascript:alert(1)";
  env.favorites = List({{"item", Station("66", hostile)}});
  env.tunemarks = List({{"item", List({{"id", "1"}, {"u", hostile}, {"z", hostile}})}});
  env.HoldTheLists();
  Export(true, true);
  Environment::EmptyLists();
  Opened(false)->btnOK_Action();
  for (const char* scheme : {"javascript", "http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
  EXPECT_TRUE(recorder.opened.isEmpty());
  EXPECT_EQ(RadioManager::sFavoriteID, QStringList{"66"});  // the owners get it, to refuse it when used
  for (const QString& m : Messages()) EXPECT_FALSE(m.contains(QString::fromLatin1(hostile)));
}

// A folder the program may not write to: read-only, or for root (whom permissions do not stop)
// immutable where the file system offers that.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!CanWrite()) return;
    immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
  }
  ~ReadOnlyFolder() {
    if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  bool Works() const { return !CanWrite(); }

 private:
  bool CanWrite() const {
    QFile probe(folder_ + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.remove();
    return true;
  }
  QString folder_;
  bool immutable_ = false;
};

TEST_F(winImportExportTest, AFailedExportKeepsTheOldFileAndTheWindow) {
  const QString folder = dir.filePath(QStringLiteral("locked"));
  QDir().mkpath(folder);
  const QString target = folder + QStringLiteral("/Varnolite Favorites.dbz");
  WriteFile(target, "the export of last week");
  {
    ReadOnlyFolder locked(folder);
    if (!locked.Works()) GTEST_SKIP() << "this machine offers no way to make a folder read-only";
    winImportExport* w = Opened(true);
    env.chosenFile = target;
    w->btnOK()->click();
    EXPECT_EQ(Messages(), QStringList{"Error, couldn't create file."});
    EXPECT_FALSE(ImportClosed());
    EXPECT_FALSE(w->chase()->isVisible());
  }
  EXPECT_EQ(ReadFile(target), "the export of last week");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Varnolite Favorites.dbz"});
}

// A full disk: the export says it failed, the window stays, and last week's export keeps every
// byte (a small export's write fails only as it reaches the disk).
TEST_F(winImportExportTest, AnExportOnAFullDiskKeepsTheOldFileAndSaysSo) {
  SmallTmpfs fs;
  REQUIRE_SMALL_TMPFS(fs);
  const QString target = QDir(fs.Path()).filePath(QStringLiteral("Varnolite Favorites.dbz"));
  WriteFile(target, "the export of last week");
  ASSERT_TRUE(fs.Fill());
  env.HoldTheLists();
  winImportExport* w = Opened(true);
  env.chosenFile = target;
  w->btnOK()->click();
  EXPECT_EQ(Messages(), QStringList{"Error, couldn't create file."});
  EXPECT_FALSE(ImportClosed());
  EXPECT_EQ(ReadFile(target), "the export of last week");
  EXPECT_EQ(QDir(fs.Path()).entryList(QDir::Files | QDir::Hidden), (QStringList{".filler", "Varnolite Favorites.dbz"}));
  w->close();
}

TEST_F(winImportExportTest, AnExportReplacesTheFileWhole) {
  WriteFile(Path("Varnolite Favorites.dbz"), QByteArray(100000, 'x'));
  env.HoldTheLists();
  Export(true, true);
  EXPECT_EQ(ReadFile(Path("Varnolite Favorites.dbz")),
            FavoritesExchangeFile::Build(RadioManager::SaveFavorites(), TunemarkManager::StoreList(false)));
}

// The drop area's text falls back to shorter ones as the area narrows; the limit is 8 points less
// than the width, and a text exactly that wide still fits.
TEST(winImportExportDropArea, TextFallsBackAtTheLimit) {
  const auto widths = [](double full, double shorter) {
    return [=](const QString& t) {
      if (t == "You Can Drop Here to Import") return full;
      return t == "Drop Here to Import" ? shorter : 50.0;
    };
  };
  struct Case {
    int width;
    double full, shorter;
    const char* text;
  } cases[] = {
      {204, 196, 120, "You Can Drop Here to Import"},
      {204, 196.5, 120, "Drop Here to Import"},
      {204, 197, 196, "Drop Here to Import"},
      {204, 197, 197, "Drop Here"},
      {20, 300, 200, "Drop Here"},  // drawn even wider than the limit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(winImportExport::DropAreaText(c.width, widths(c.full, c.shorter)), c.text) << c.width << " " << c.full;
  }
}

// Painted as the user sees it: the white rounded area with its grey outline and the text centred.
TEST_F(winImportExportTest, TheDropAreaIsAWhiteRoundedFieldWithItsTextCentred) {
  winImportExport* w = Opened(false);
  QImage shot(204, 22, QImage::Format_ARGB32_Premultiplied);
  shot.fill(Qt::transparent);
  {
    QPainter p(&shot);
    Graphics g(&p, 204, 22);
    w->cDrop_Paint(g);
  }
  EXPECT_EQ(QColor(shot.pixel(0, 11)), QColor(127, 127, 127));
  EXPECT_EQ(QColor(shot.pixel(3, 3)), QColor(255, 255, 255));
  EXPECT_LT(qAlpha(shot.pixel(0, 0)), 64);  // the corner outside the rounding shows the window
  // Grey text pixels lie in the middle, not at the ends.
  int textLeft = 204, textRight = 0;
  for (int x = 2; x < 202; ++x) {
    for (int y = 4; y < 18; ++y) {
      if (QColor(shot.pixel(x, y)).red() < 200) textLeft = std::min(textLeft, x), textRight = std::max(textRight, x);
    }
  }
  ASSERT_LT(textLeft, textRight);
  EXPECT_NEAR((textLeft + textRight) / 2.0, 102, 3);
  Screenshot(w, "winImportExport_import.png");
}

}  // namespace

#include "winImportExport_test.moc"
