#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <mutex>

#include "core/BrowserPreferences.h"
#include "core/KeyList.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "core/PreferencesTable.h"
#include "core/TrackDisplayModule.h"
#include "core/TransitionManager.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFileLock.h"
#include "support/QtPrinters.h"
#include "support/SmallTmpfs.h"
#include "support/TestEnvironment.h"
#include "support/WindowBoundsTable.h"

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

using Items = std::vector<std::pair<QByteArray, QByteArray>>;

const Preferences::Setting& Row(const char* key) {
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (qstrcmp(row.key, key) == 0) return row;
  }
  throw std::invalid_argument(key);
}

// The property behind a key, as a variant of its own type.
QVariant ValueOf(const Preferences::Setting& row) {
  return std::visit(Overloaded{
                        [](bool* p) { return QVariant(*p); },
                        [](qint64* p) { return QVariant(qlonglong(*p)); },
                        [](quint32* p) { return QVariant(uint(*p)); },
                        [](double* p) { return QVariant(*p); },
                        [](QString* p) { return QVariant(*p); },
                        [](const Preferences::ListHandOver& h) { return QVariant(h.Save()); },
                    },
                    row.property);
}
QVariant ValueOf(const char* key) { return ValueOf(Row(key)); }

void SetValue(const Preferences::Setting& row, const QVariant& v) {
  std::visit(Overloaded{
                 [&](bool* p) { *p = v.toBool(); },
                 [&](qint64* p) { *p = v.toLongLong(); },
                 [&](quint32* p) { *p = v.toUInt(); },
                 [&](double* p) { *p = v.toDouble(); },
                 [&](QString* p) { *p = v.toString(); },
                 [&](const Preferences::ListHandOver& h) { h.Load(v.toByteArray()); },
             },
             row.property);
}

QByteArray Binary(const Items& items) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (const auto& [k, v] : items) list.AddItem(k, v);
  return list.GetData();
}

Items ReadItems(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(f.readAll());
  Items out;
  for (int i = 0; i < list.ItemCount(); ++i) out.emplace_back(list.GetItemKey(i), list.GetItem(i));
  return out;
}

QByteArray StoredValue(const Items& items, const QByteArray& key) {
  for (const auto& [k, v] : items) {
    if (k == key) return v;
  }
  return "<absent>";
}

void WriteFile(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// The transition table a first start saves: the eight default kinds and ratings, Cover twice.
QByteArray DefaultTransitionTable() {
  Items entries;
  const int table[8][2] = {{-20, 2}, {3, 2}, {4, 2}, {-21, 2}, {-9, 0}, {-20, 1}, {-24, 0}, {-29, 5}};
  for (const auto& [kind, rating] : table) {
    KeyList item;
    item.BinaryFormat = true;
    item.OptimizeBinaryLengthData = true;
    item.AddItem("i", kind);
    item.AddItem("r", rating);
    entries.emplace_back("t", item.GetData());
  }
  return Binary(entries);
}

// The file a first start saves: every key in the order of the file, each with its default as
// stored text ("True"/"False", numbers as StrLong writes them, 0 as the empty text). Written out
// here from the key tables, not taken from the code's own table. The lists that a feature stores
// (tunemarks, the kiosk's black list) stay as read here: no feature registers them in this program.
const Items& FirstStartFile() {
  static const Items file{
      {"AllSpaces", "False"},
      {"AutoFlipDelay", "300"},
      {"DownloadArt", "True"},
      {"Legacy_ForceCGAnimate", "False"},
      {"Legacy_ForceCGAnimateOnMain", "False"},
      {"KioskMode", "False"},
      {"KioskPassword2", ""},
      {"KioskPasswordSalt", "C29B40D"},
      {"LaunchCount", ""},
      {"MainScreen", ""},
      {"NoHide", "False"},
      {"PrefPane", ""},
      {"PreventSleep", "False"},
      {"Quality", ""},
      {"RPtimeoffset", ""},
      {"ShareBroadcast", "False"},
      {"ShareReceive", "False"},
      {"LastLaunchTime", ""},
      {"ShowDurationAsRemains", "True"},
      {"ShowLink", "True"},
      {"ShowPosition", "True"},
      {"SpeakTracks", "False"},
      {"SpeakTrackStream", "False"},
      {"VirtualDJbacklog", "2"},
      {"VirtualDJvolume", "50"},
      {"VirtualDJrelativevolume", "True"},
      {"VirtualDJnoads", "True"},
      {"TiltArt", "True"},
      {"TrackCountType", ""},
      {"TransitionDuration", ".5"},
      {"TransitionSettings", DefaultTransitionTable()},
      {"CleanTags", "False"},
      {"BlankOtherScreens", "False"},
      {"Legacy_DisableCGanimate", "True"},
      {"Legacy_TransitionFPS", "60"},
      {"StatusUpdateDelay", "3"},
      {"LightArt", "True"},
      {"AutoCrop", "True"},
      {"AmazonLocation", "com"},
      {"FirstRun", "False"},
      {"DockArt", "True"},
      {"AlbumArtOrientation", ""},
      {"Fullscreen", "False"},
      {"WindowBounds", ""},
      {"DidAskToUpgradeIntegration" VARNOLITE_VERSION, "False"},
      {"HideiTunes", "False"},
      {"KioskHasBrowser", "False"},
      {"AskToOpeniTunes", "False"},
      {"Legacy_CGfullscreenonly", "True"},
      {"DisplayFont", "Times"},
      {"AutoHideRating", "True"},
      {"QuitWithiTunes", "False"},
      {"AlwaysShowTime", "True"},
      {"ShowAlbumArtInMenus", "True"},
      {"ShowLFMlinks", "False"},
      {"AlertiTunesUnresponsive", "True"},
      {"AutoCheckSoftwareUpdate", "True"},
      {"DidWarniTunesNotFound", ""},
      {"DoiTunesLocationCheck", "True"},
      {"ShareLinkToService", "facebook"},
      {"ShareLinkToStore", "itms"},
      {"BrowserOrientationHorizontal", ".5"},
      {"BrowserOrientationVertical", ".5"},
      {"CustomBlankArtFileRef", ""},
      {"UseCustomBlankArt", "False"},
      {"KioskBrowserShowPlaylists", "False"},
      {"ShowInfo", "False"},
      {"KaraokeMode", "False"},
      {"TrackInfoType", "lyr"},
      {"ViewInfoWidth", ".55"},
      {"ViewInfoHeight", ".45"},
      {"AskBeforeOverwriteLongField", "True"},
      {"SolidTags", "False"},
      {"Theme", ""},
      {"LocateTrackOnStartup", "True"},
      {"WebRemote", "False"},
      {"AppleRemoteCapture", "True"},
      {"AppleRemoteFront", "False"},
      {"AppleRemoteFullscreen", "False"},
      {"InterfaceSoundEffects", "False"},
      {"TrackDisplayLine1", "nam"},
      {"TrackDisplayLine2", "art"},
      {"TrackDisplayLine3", "alm"},
      {"TrackDisplayLine4", "yer"},
      {"TrackDisplayLine5", "num_alb"},
      {"LastUpdateCheck", ""},
      {"UpdateSourceVersion", ""},
      {"UpdateVersion", ""},
      {"UpdateURL", ""},
      {"UpdateNote", ""},
      {"UpdateProductURL", ""},
      {"ViewLinks", "True"},
      {"ViewRecent", "True"},
      {"ViewShuffleLoop", "True"},
      {"ViewGenius", "True"},
      {"ViewTunemarks", "True"},
      {"ViewInfo", "True"},
      {"ViewBrowser", "True"},
      {"ViewFullscreen", "True"},
      {"RadioFavorites", ""},
      {"RadioRecent", ""},
      {"Tunemarks", ""},
      {"BrowserPathSettings", ""},
      {"MASReviewShown", "False"},
      {"BrowserDefaultView", "hybrid"},
      {"BrowserTouchMode", "False"},
      {"VirtualKeyboardAlwaysOn", "False"},
      {"VirtualKeyboardLayout", "ABC"},
      {"TargetPlaylistID", "[default]"},
      {"SourcePlaylistID", ""},
      {"PlaylistsFlatListing", "False"},
      {"GetAlbumArt", "True"},
      {"IncludeVideoSources", "False"},
      {"FrontiTunesForVideo", "True"},
      {"BrowserIdleTimeout", ""},
      {"OpenOnStartup", "True"},
      {"RadioMinBitrate", "32"},
      {"RadioMultipleBitrates", "False"},
      {"RadioDirectoryID", ""},
      {"RadioDirectoryTimeoutMs", "30000"},
      {"ListScale", "100"},
      {"Orientation", ""},
      {"BrowserHasCloseButton", "False"},
      {"BrowserHasBackNextButton", "False"},
      {"ListItemInfoUnderTitle", "True"},
      {"BrowserScrollLongText", "True"},
      {"DisplayCheckboxes", "True"},
      {"KioskBlackList", ""},
      {"KioskAllowInfo", "False"},
      {"KioskAllowInput", "True"},
      {"KioskAllowControl", "True"},
      {"KioskCanChangePlaylist", "False"},
      {"KioskSourcePlaylistID", ""},
      {"KioskTargetPlaylistID", "[default]"},
      {"KioskSwitchPlaylistOnStart", "True"},
      {"WebShopAccessKey", ""},
      {"WebShopSecretKey", ""},
      {"WebShopAssociateTag", ""},
  };
  return file;
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The copies of damaged settings files kept beside the settings file.
QStringList Backups() {
  const QDir folder = QFileInfo(Preferences::GetPrefFile(false)).absoluteDir();
  QStringList paths;
  for (const QString& name : folder.entryList({"com.zavri.varnolite.damaged-*"}, QDir::Files)) {
    paths << folder.filePath(name);
  }
  return paths;
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile::remove(Preferences::GetPrefFile(false));
    QDir(QFileInfo(Preferences::GetPrefFileOld()).absolutePath()).removeRecursively();
    // Every setting back to its zero value, as before the first load.
    for (const Preferences::Setting& row : Preferences::SettingsTable()) SetValue(row, QVariant());
    ClearWindowBoundsTable();
    Preferences::UIScale = 0;
    Preferences::ForwardShortcuts = true;
    Preferences::PrefsLoadedFromOldFile = false;
    TestEnvironment::ClearRecordedDialogs();
    // These tests follow the settings' own handling of the lists other modules own: any owner
    // registered before them steps aside until they end.
    for (const QByteArray& key : kOwnedLists) owners_[key] = Preferences::RegisterListOwner(key, {});
  }
  void TearDown() override {
    TestEnvironment::ClearRecordedDialogs();
    for (const auto& [key, owner] : owners_) Preferences::RegisterListOwner(key, owner);
  }
  static inline const QList<QByteArray> kOwnedLists{"RadioFavorites", "RadioRecent", "Tunemarks", "BrowserPathSettings",
                                                    "KioskBlackList"};
  std::map<QByteArray, Preferences::ListOwner> owners_;

  // The file a save writes with every setting at its default but the font.
  static QByteArray SavedWithAFont() {
    Preferences::Load();
    Preferences::DisplayFont = QStringLiteral("Helvetica");
    EXPECT_TRUE(Preferences::Save());
    return ReadBytes(Preferences::GetPrefFile(false));
  }
  // A record in the width of value lengths of the file `like`.
  static QByteArray RecordLike(const QByteArray& like, const QByteArray& key, const QByteArray& value) {
    QByteArray bytes;
    KeyList::AppendRecordHead(bytes, key, value.size(), like[0]);
    return bytes + value;
  }

  // A settings file holding just these items, then a load.
  void LoadFrom(const Items& items) {
    WriteFile(Preferences::GetPrefFile(false), Binary(items));
    Preferences::Load();
  }
};

TEST_F(PreferencesTest, FirstStartGivesEveryDefaultAndTheFirstSaveMakesTheFile) {
  Preferences::Load();
  EXPECT_FALSE(Preferences::PrefsLoadedFromOldFile);
  // Not in the file: read only, or derived at load.
  EXPECT_EQ(Preferences::ThemeDynamicType, 1);
  EXPECT_EQ(Preferences::UIScale, 100);
  EXPECT_FALSE(Preferences::ForwardShortcuts);
  EXPECT_TRUE(Preferences::FirstRun);
  EXPECT_TRUE(MyWindowManager::sKey.isEmpty());

  const QString file = Preferences::GetPrefFile(false);
  EXPECT_FALSE(QFileInfo::exists(file));
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(QFileInfo(file).absolutePath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/com.zavri.varnolite");
  EXPECT_EQ(QFileInfo(file).fileName(), "com.zavri.varnolite");
  // The file holds the kiosk password: only its owner may read it.
  const QFileDevice::Permissions permissions = QFile::permissions(file);
  EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_FALSE(permissions &
               (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
  // Every default went in and out: the saved file is the first start's file, key for key.
  EXPECT_EQ(ReadItems(file), FirstStartFile());
}

TEST_F(PreferencesTest, SavedFileHoldsTheKeysInOrderAndReadsBackEveryValue) {
  Preferences::Load();
  // A value other than the default for every setting that is read back.
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (!row.read || row.alwaysWrittenFalse || qstrcmp(row.key, "WindowBounds") == 0) continue;
    const QVariant def = row.defaultValue;
    QVariant other;
    switch (def.typeId()) {
      case QMetaType::Bool:
        other = !def.toBool();
        break;
      case QMetaType::LongLong:
        other = qlonglong(7);
        break;
      case QMetaType::UInt:
        other = uint(4000000000u);
        break;
      case QMetaType::Double:
        other = 1.25;
        break;
      case QMetaType::QString:
        other = QStringLiteral("value of %1 é").arg(row.key);
        break;
      default:
        other = Binary({{"item", QByteArray(row.key) + '\0' + "\xff"}});  // a nested list
    }
    SetValue(row, other);
  }
  Preferences::Theme = 1;
  Preferences::AmazonLocation = "co.jp";
  MyWindowManager::WindowBoundsFromString("winMain 120 80 1180 760");

  std::map<QByteArray, QVariant> expected;
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (row.read && row.written && !row.alwaysWrittenFalse) expected[row.key] = ValueOf(row);
  }
  ASSERT_TRUE(Preferences::Save());

  const Items stored = ReadItems(Preferences::GetPrefFile(false));
  QByteArrayList storedKeys, writeOrder;
  for (const auto& item : stored) storedKeys << item.first;
  for (const auto& item : FirstStartFile()) writeOrder << item.first;
  EXPECT_EQ(writeOrder.size(), 138);
  EXPECT_EQ(storedKeys, writeOrder);

  for (const Preferences::Setting& row : Preferences::SettingsTable()) SetValue(row, QVariant());
  ClearWindowBoundsTable();
  Preferences::Load();
  for (const auto& [key, value] : expected) EXPECT_EQ(ValueOf(key.constData()), value) << key.toStdString();
  EXPECT_EQ(MyWindowManager::WindowBoundsString(), "winMain 120 80 1180 760");
}

// Each load gives the window bounds the file holds, in place of what the table held: read again in
// the same run, the settings list each window once, and the next save writes no longer a table.
TEST_F(PreferencesTest, ALoadReplacesTheWindowBoundsItFindsInPlaceOfAddingToThem) {
  Preferences::Load();
  MyWindowManager::WindowBoundsFromString("winMain 120 80 1180 760");
  ASSERT_TRUE(Preferences::Save());
  for (int load = 0; load < 2; ++load) {
    MyWindowManager::WindowBoundsFromString("winAbout 5 5 300 200");  // moved since, not saved
    Preferences::Load();
    EXPECT_EQ(MyWindowManager::WindowBoundsString(), "winMain 120 80 1180 760") << load;
    ASSERT_TRUE(Preferences::Save());
  }
}

// The transition ratings are read from and written to the file with the other settings: the
// second Cover keeps its own rating, a kind outside the defaults keeps its entry, and the window
// bounds beside them are untouched.
TEST_F(PreferencesTest, TransitionRatingsTravelThroughTheFileBesideTheWindowBounds) {
  Preferences::Load();
  ASSERT_EQ(TransitionManager::iType.size(), 8);
  TransitionManager::iRating[5] = 4;  // the second Cover
  TransitionManager::SetRating(-30, 3);
  TransitionManager::ResetCounts();
  MyWindowManager::WindowBoundsFromString("winMain 120 80 1180 760");
  ASSERT_TRUE(Preferences::Save());

  TransitionManager::Load(QByteArray());
  ClearWindowBoundsTable();
  Preferences::Load();
  EXPECT_EQ(TransitionManager::iType.size(), 9);
  EXPECT_EQ(TransitionManager::iRating[0], 2);
  EXPECT_EQ(TransitionManager::iRating[5], 4);
  EXPECT_EQ(TransitionManager::iCount[5], 8);
  EXPECT_EQ(TransitionManager::Rating(-30), 3);
  EXPECT_EQ(MyWindowManager::WindowBoundsString(), "winMain 120 80 1180 760");
}

TEST_F(PreferencesTest, SomeKeysAreAlwaysWrittenTheSameAndSomeNotAtAll) {
  LoadFrom({{"FirstRun", "True"},
            {"DockArt", "False"},
            {"ShowAlbumArtInMenus", "False"},
            {"ShowLFMlinks", "True"},
            {"ThemeDynamicType", "2"},
            {"DidAskToUpgradeIntegration0.0.1", "True"}});
  EXPECT_TRUE(Preferences::DockArt);
  EXPECT_TRUE(Preferences::ShowAlbumArtInMenus);
  EXPECT_FALSE(Preferences::ShowLastFMlinks);
  EXPECT_EQ(Preferences::ThemeDynamicType, 2);            // kept in memory for this run
  EXPECT_FALSE(Preferences::DidAskToUpgradeIntegration);  // another version's key
  ASSERT_TRUE(Preferences::Save());

  const Items stored = ReadItems(Preferences::GetPrefFile(false));
  EXPECT_EQ(StoredValue(stored, "FirstRun"), "False");
  EXPECT_EQ(StoredValue(stored, "DockArt"), "True");
  EXPECT_EQ(StoredValue(stored, "ShowAlbumArtInMenus"), "True");
  EXPECT_EQ(StoredValue(stored, "ShowLFMlinks"), "False");
  EXPECT_EQ(StoredValue(stored, "ThemeDynamicType"), "<absent>");
  EXPECT_EQ(StoredValue(stored, "DidAskToUpgradeIntegration0.0.1"), "<absent>");
  EXPECT_EQ(StoredValue(stored, "DidAskToUpgradeIntegration" VARNOLITE_VERSION), "False");
}

TEST_F(PreferencesTest, StoredTextsConvertAndLoadRulesApply) {
  struct Case {
    const char* key;
    QByteArray stored;  // "<absent>" leaves the key out of the file
    QVariant expected;
  } cases[] = {
      {"Theme", "2", qlonglong(0)},
      {"Theme", "-1", qlonglong(0)},
      {"Theme", "1", qlonglong(1)},
      {"TransitionDuration", ".25", 0.25},  // the shortest length the window offers
      {"TransitionDuration", ".33", 0.33},
      {"TransitionDuration", ".1", 0.25},
      {"TransitionDuration", "5", 2.0},
      {"TransitionDuration", "1", 1.0},
      {"VirtualDJbacklog", "", qlonglong(0)},  // a stored 0: "Every Song"
      {"VirtualDJbacklog", "-1", qlonglong(0)},
      {"VirtualDJbacklog", "2.7", qlonglong(2)},
      {"VirtualDJvolume", "", qlonglong(1)},  // the volume slider starts at 1
      {"BrowserIdleTimeout", "-30", qlonglong(0)},
      {"BrowserIdleTimeout", "900", qlonglong(600)},
      {"BrowserIdleTimeout", "45.7", qlonglong(45)},
      {"AmazonLocation", "co.uk", QStringLiteral("co.uk")},
      {"AmazonLocation", "uk", QStringLiteral("com")},
      {"AmazonLocation", "", QStringLiteral("com")},
      {"StatusUpdateDelay", "10", qlonglong(10)},
      {"StatusUpdateDelay", "", qlonglong(0)},  // present and empty: zero, not the default
      {"RadioMinBitrate", "", qlonglong(0)},
      {"TrackInfoType", "", QString()},
      {"TrackInfoType", "cmt", QStringLiteral("cmt")},
      {"TargetPlaylistID", "", QString()},
      {"KioskTargetPlaylistID", "", QString()},
      {"TrackDisplayLine1", "", QString()},
      {"ViewInfoWidth", "1.5", 1.5},
      {"ShowPosition", "", false},
      {"KioskMode", "True", true},
      {"KioskPassword2", "<absent>", QString()},
      {"LastUpdateCheck", "<absent>", 0.0},
      {"LastUpdateCheck", "abc", 0.0},
      {"LastUpdateCheck", "3786912000", 3786912000.0},
      {"RPtimeoffset", "4000000000", uint(4000000000u)},
      {"RPtimeoffset", "-5", uint(0)},
      {"DisplayFont", "Lucida Grande", QStringLiteral("Lucida Grande")},
  };
  for (const Case& c : cases) {
    SetUp();
    LoadFrom(c.stored == "<absent>" ? Items{} : Items{{c.key, c.stored}});
    EXPECT_EQ(ValueOf(c.key), c.expected) << c.key << " stored as \"" << c.stored.toStdString() << '"';
  }
  SetUp();
  LoadFrom({{"ListScale", "150"}});
  EXPECT_EQ(BrowserPreferences::ListScale, 150);
  EXPECT_EQ(Preferences::UIScale, 150);
}

// Every key of the file present with an empty value: each setting takes its type's zero value, never
// its default; only the keys with a load rule move off zero, and as that rule says.
TEST_F(PreferencesTest, EveryKeyPresentButEmptyLoadsAsZeroNotAsItsDefault) {
  Items items;
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (row.read) items.emplace_back(Preferences::StoredKey(row), QByteArray());
  }
  ASSERT_EQ(items.size(), 136u);
  LoadFrom(items);
  const std::map<QByteArray, QVariant> ruled{
      {"AmazonLocation", QStringLiteral("com")},
      {"TransitionDuration", 0.25},
      {"VirtualDJvolume", qlonglong(1)},
      // An empty transition table is the default one.
      {"TransitionSettings", DefaultTransitionTable()},
  };
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (!row.read) continue;
    const auto rule = ruled.find(row.key);
    const QVariant expected = rule != ruled.end() ? rule->second
                              : std::holds_alternative<Preferences::ListHandOver>(row.property)
                                  ? QVariant(QByteArray())
                                  : QVariant(row.defaultValue.metaType());
    EXPECT_EQ(ValueOf(row), expected) << row.key;
  }
  EXPECT_EQ(Preferences::UIScale, 0);
  EXPECT_TRUE(MyWindowManager::sKey.isEmpty());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
}

TEST_F(PreferencesTest, NumberSavedAsZeroStaysZero) {
  Preferences::Load();
  BrowserPreferences::RadioMinBitrate = 0;
  Preferences::StatusUpdateDelay = 0;
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(StoredValue(ReadItems(Preferences::GetPrefFile(false)), "RadioMinBitrate"), "");
  Preferences::Load();
  EXPECT_EQ(BrowserPreferences::RadioMinBitrate, 0);
  EXPECT_EQ(Preferences::StatusUpdateDelay, 0);
}

// Lists whose owners are other modules travel through load and save byte for byte, even while
// their owners have not registered.
TEST_F(PreferencesTest, NestedListsAreWrittenBackUnchanged) {
  EXPECT_EQ(Preferences::ListsWithoutOwner(), kOwnedLists);
  Items items;
  // Each list with the key its own entries go under.
  const std::pair<const char*, const char*> lists[] = {{"RadioFavorites", "item"},
                                                       {"RadioRecent", "item"},
                                                       {"Tunemarks", "item"},
                                                       {"BrowserPathSettings", "i"},
                                                       {"KioskBlackList", "i"}};
  for (const auto& [key, entry] : lists) {
    const QByteArray child = Binary({{entry, Binary({{"id", key}, {"data", QByteArray("\x00\x01\xfe<x>", 6)}})},
                                     {entry, Binary({{"id", QByteArray(300, 'n')}})}});
    items.emplace_back(key, child);
  }
  items.emplace_back("WindowBounds", "winMain 120 80 1180 760,my_window -5 0 300 200");
  LoadFrom(items);
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());  // whole lists are no damage
  ASSERT_EQ(MyWindowManager::sKey.size(), 2);
  ASSERT_TRUE(Preferences::Save());
  const Items stored = ReadItems(Preferences::GetPrefFile(false));
  for (const auto& [key, value] : items) EXPECT_EQ(StoredValue(stored, key), value) << key.toStdString();
}

// A registered owner is handed its own key's text at load and gives the text to store at save; the
// other lists stay the settings' own.
TEST_F(PreferencesTest, EachListOwnerReceivesAndGivesItsOwnKey) {
  Items items;
  for (const QByteArray& key : kOwnedLists) items.emplace_back(key, "stored " + key);
  for (const QByteArray& owned : kOwnedLists) {
    SCOPED_TRACE(owned.toStdString());
    QByteArray received = "none";
    Preferences::RegisterListOwner(
        owned, {[&](const QByteArray& text) { received = text; }, [&] { return "owner's " + received; }});
    EXPECT_FALSE(Preferences::ListsWithoutOwner().contains(owned));
    LoadFrom(items);
    EXPECT_EQ(received, "stored " + owned);
    ASSERT_TRUE(Preferences::Save());
    const Items stored = ReadItems(Preferences::GetPrefFile(false));
    for (const QByteArray& key : kOwnedLists) {
      EXPECT_EQ(StoredValue(stored, key), key == owned ? "owner's stored " + key : "stored " + key)
          << key.toStdString();
    }
    Preferences::RegisterListOwner(owned, {});
  }
}

TEST_F(PreferencesTest, OlderLocationIsReadAndThenReplaced) {
  const QString old = Preferences::GetPrefFileOld();
  EXPECT_EQ(old, QDir::homePath() + "/Library/Preferences/com.zavri.varnolite");
  WriteFile(old, Binary({{"DisplayFont", "Helvetica"}}));
  Preferences::Load();
  EXPECT_TRUE(Preferences::PrefsLoadedFromOldFile);
  EXPECT_EQ(Preferences::DisplayFont, "Helvetica");
  ASSERT_TRUE(Preferences::Save());
  EXPECT_FALSE(QFileInfo::exists(old));
  EXPECT_EQ(StoredValue(ReadItems(Preferences::GetPrefFile(false)), "DisplayFont"), "Helvetica");

  // With both files present the current one is used and the older one left alone.
  SetUp();
  WriteFile(old, Binary({{"DisplayFont", "Old"}}));
  LoadFrom({{"DisplayFont", "Current"}});
  EXPECT_FALSE(Preferences::PrefsLoadedFromOldFile);
  EXPECT_EQ(Preferences::DisplayFont, "Current");
  ASSERT_TRUE(Preferences::Save());
  EXPECT_TRUE(QFileInfo::exists(old));

  // Something at the older place that is no file counts as no older file.
  SetUp();
  QDir().mkpath(old);
  Preferences::Load();
  EXPECT_FALSE(Preferences::PrefsLoadedFromOldFile);
  EXPECT_EQ(Preferences::DisplayFont, "Times");
  QDir(old).removeRecursively();
}

// A file that cannot be read whole is kept byte for byte under a dated name before anything can be
// written over it; the complete records before the damage are used, the other settings take their
// defaults, and the user is told where the copy is.
TEST_F(PreferencesTest, DamagedFileIsKeptAndItsCompleteRecordsAreUsed) {
  const QByteArray good = Binary({{"DisplayFont", "Helvetica"}, {"AutoFlipDelay", "60"}, {"TrackInfoType", "des"}});
  QByteArray wrongWidth = good;
  wrongWidth[0] = 7;
  QByteArray keyLengthHit = good;
  keyLengthHit[1 + 1 + 11 + 1 + 9] = '\xff';  // the second record's key length
  struct Case {
    const char* name;
    QByteArray data;
    const char* font;
    qint64 flipDelay;
    const char* infoType;
  } cases[] = {
      {"one stray byte at the end", good + "z", "Helvetica", 60, "des"},
      {"cut inside the last record", good.left(good.size() - 2), "Helvetica", 60, "lyr"},
      {"cut inside the second record", good.left(26), "Helvetica", 300, "lyr"},
      {"a damaged key length", keyLengthHit, "Helvetica", 300, "lyr"},
      {"a wrong first byte", wrongWidth, "Times", 300, "lyr"},
      {"tagged text", "<DisplayFont>Helvetica</DisplayFont>", "Times", 300, "lyr"},
      {"random bytes", QByteArray::fromHex("02ff13a7c3007b9e"), "Times", 300, "lyr"},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const QString& old : Backups()) QFile::remove(old);
    const QString file = Preferences::GetPrefFile(false);
    WriteFile(file, c.data);
    Preferences::Load();
    EXPECT_EQ(Preferences::DisplayFont, c.font) << c.name;
    EXPECT_EQ(Preferences::AutoFlipDelay, c.flipDelay) << c.name;
    EXPECT_EQ(Preferences::TrackInfoType, c.infoType) << c.name;
    EXPECT_EQ(Preferences::ViewInfoWidth, 0.55) << c.name;  // a default, never a zero value

    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), 1) << c.name;
    EXPECT_EQ(ReadBytes(backups[0]), c.data) << c.name;
    EXPECT_FALSE(QFile::permissions(backups[0]) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << c.name;
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1) << c.name;
    EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].contains(backups[0])) << c.name;

    // The next save writes a sound file and leaves the copy as it was.
    ASSERT_TRUE(Preferences::Save()) << c.name;
    EXPECT_EQ(StoredValue(ReadItems(file), "DisplayFont"), c.font) << c.name;
    EXPECT_EQ(ReadBytes(backups[0]), c.data) << c.name;
  }

  // An empty file is no damage: defaults, no copy, no message.
  SetUp();
  for (const QString& old : Backups()) QFile::remove(old);
  WriteFile(Preferences::GetPrefFile(false), "");
  Preferences::Load();
  EXPECT_EQ(Preferences::DisplayFont, "Times");
  EXPECT_TRUE(Backups().isEmpty());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
}

// A file whose records all read can still be damaged inside: a changed byte in a key's name leaves
// that setting at its default, one in a value leaves it unreadable. Either is said, and the file is
// kept, as for any damage; what older versions wrote, and what any version writes, is no damage.
TEST_F(PreferencesTest, AChangedKeyOrAnUnreadableValueIsSaidAndTheFileKept) {
  const Items good{
      {"DisplayFont", "Helvetica"}, {"ShowPosition", "False"}, {"AutoFlipDelay", "60"}, {"TransitionDuration", ".75"}};
  const auto with = [&](const Items& more) {
    Items items = good;
    items.insert(items.end(), more.begin(), more.end());
    return items;
  };
  const auto replaced = [&](const QByteArray& key, const QByteArray& newKey, const QByteArray& value) {
    Items items = good;
    for (auto& item : items) {
      if (item.first == key) item = {newKey, value};
    }
    return items;
  };
  struct Case {
    const char* name;
    Items items;
    bool olderFile;  // at the older location, written by older versions
    bool damaged;
  } cases[] = {
      {"the font's key changed", replaced("DisplayFont", "DisplayFonu", "Helvetica"), false, true},
      {"a Boolean's key changed", replaced("ShowPosition", "ShowPosit\xe9on", "False"), false, true},
      {"a key no version writes", with({{"Unheard", "1"}}), false, true},
      {"a Boolean's value changed", replaced("ShowPosition", "ShowPosition", "Fblse"), false, true},
      {"a number's value changed", replaced("AutoFlipDelay", "AutoFlipDelay", "6O"), false, true},
      {"a fraction's value changed", replaced("TransitionDuration", "TransitionDuration", ".7S"), false, true},
      {"the versioned key changed", with({{"DidAskToUpgradeIntegratiom0.9.1", "True"}}), false, true},
      {"a whole file", good, false, false},
      {"another version's versioned key", with({{"DidAskToUpgradeIntegration0.9.1", "True"}}), false, false},
      {"a key read but not written", with({{"ThemeDynamicType", "2"}}), false, false},
      {"keys written but not read", with({{"DockArt", "True"}, {"ShowLFMlinks", "False"}}), false, false},
      {"stored zeros and numbers", with({{"Theme", ""}, {"LastLaunchTime", "-1.5e3"}, {"AutoCrop", "1"}}), false,
       false},
      {"Booleans in any letter case", with({{"KioskMode", " TRUE"}, {"AllSpaces", "false"}}), false, false},
      {"the key's letter case", replaced("DisplayFont", "displayfont", "Helvetica"), false, false},
      {"an older version's key, older file", with({{"Unheard", "1"}}), true, false},
      {"an older version's key like a known one, older file", with({{"TrackDisplayLine6", "gen"}}), true, false},
      {"a value changed, older file", replaced("AutoFlipDelay", "AutoFlipDelay", "6O"), true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const QString& old : Backups()) QFile::remove(old);
    const QString file = c.olderFile ? Preferences::GetPrefFileOld() : Preferences::GetPrefFile(false);
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray bytes = Binary(c.items);
    WriteFile(file, bytes);
    Preferences::Load();
    EXPECT_EQ(Preferences::PrefsLoadedFromOldFile, c.olderFile) << c.name;
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), c.damaged ? 1 : 0) << c.name;
    ASSERT_EQ(Backups().size(), c.damaged ? 1 : 0) << c.name;
    if (!c.damaged) continue;
    EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].contains(Backups()[0])) << c.name;
    EXPECT_EQ(ReadBytes(Backups()[0]), bytes) << c.name;
  }
}

// A changed bit can turn a key into another the file holds already ("TrackDisplayLine1" into
// "TrackDisplayLine3"): that key then occurs twice, which no save writes. It is said and the file
// kept, as any damage; the record in its place keeps the key, and the other goes back to the key
// the file lacks in its place, so neither line shows another's tag.
TEST_F(PreferencesTest, AKeyDamagedIntoAnotherKnownKeyIsSaidAndEachValueKeepsItsOwnKey) {
  Preferences::Load();
  TrackDisplayModule::sTrackLine1 = QStringLiteral("al_ar");
  TrackDisplayModule::sTrackLine2 = QStringLiteral("cmp");
  TrackDisplayModule::sTrackLine3 = QStringLiteral("yer");
  Preferences::DisplayFont = QStringLiteral("Helvetica");
  ASSERT_TRUE(Preferences::Save());
  const QString file = Preferences::GetPrefFile(false);
  const QByteArray saved = ReadBytes(file);
  const auto flipped = [&](const char* key, int bit) {
    QByteArray bytes = saved;
    const qsizetype at = bytes.indexOf(key);
    EXPECT_GE(at, 0) << key;
    bytes[at + qstrlen(key) - 1] = char(bytes[at + qstrlen(key) - 1] ^ bit);
    return bytes;
  };
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"line 1 into line 3", flipped("TrackDisplayLine1", 0x02)},
      {"line 2 into line 3", flipped("TrackDisplayLine2", 0x01)},
      {"line 3 into line 1", flipped("TrackDisplayLine3", 0x02)},
  };
  for (const auto& c : cases) {
    SetUp();
    for (const QString& old : Backups()) QFile::remove(old);
    WriteFile(file, c.bytes);
    Preferences::Load();
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1) << c.name;
    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), 1) << c.name;
    EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].contains(backups[0])) << c.name;
    EXPECT_EQ(ReadBytes(backups[0]), c.bytes) << c.name;
    EXPECT_EQ(TrackDisplayModule::sTrackLine1, "al_ar") << c.name;
    EXPECT_EQ(TrackDisplayModule::sTrackLine2, "cmp") << c.name;
    EXPECT_EQ(TrackDisplayModule::sTrackLine3, "yer") << c.name;
    EXPECT_EQ(Preferences::DisplayFont, "Helvetica") << c.name;
  }
}

// A key that occurs twice is damage however it came about: said, the file kept byte for byte, and
// only a record standing where the save puts the key is used; when none can be told, the default.
TEST_F(PreferencesTest, AKeyThatOccursTwiceIsSaidAndOnlyTheRecordInItsPlaceIsUsed) {
  const QString file = Preferences::GetPrefFile(false);
  const QByteArray saved = SavedWithAFont();
  const auto record = [&](const QByteArray& key, const QByteArray& value) { return RecordLike(saved, key, value); };
  const struct {
    const char* name;
    QByteArray bytes;
    const char* font;
  } cases[] = {
      {"a second one after the last key", saved + record("DisplayFont", "Courier"), "Helvetica"},
      {"a second one first", QByteArray(saved).insert(1, record("displayfont", "Courier")), "Helvetica"},
      {"neither in its place", Binary({{"DisplayFont", "Courier"}, {"DisplayFont", "Helvetica"}}), "Times"},
  };
  for (const auto& c : cases) {
    SetUp();
    for (const QString& old : Backups()) QFile::remove(old);
    WriteFile(file, c.bytes);
    Preferences::Load();
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1) << c.name;
    ASSERT_EQ(Backups().size(), 1) << c.name;
    EXPECT_EQ(ReadBytes(Backups()[0]), c.bytes) << c.name;
    EXPECT_EQ(Preferences::DisplayFont, c.font) << c.name;
  }
}

// A key that a damaged byte or two turned into one no version writes ("EisplayFont") is read as
// the key it was, when that key is missing and nothing leaves a doubt: no other missing key is as
// near it, and no other key in the file is as near the missing one. Otherwise it is left out and
// its setting keeps its default. Either way it is said and the file kept; in the file at the older
// location, which older versions wrote with keys of their own, such a key is no damage.
TEST_F(PreferencesTest, AKeyNearAMissingOneIsReadAsThatKeyWhenNothingLeavesADoubt) {
  const struct {
    const char* name;
    Items items;
    bool olderFile;
    const char* font;
    const char* line3;
    bool told;
  } cases[] = {
      {"one letter of the font's key", {{"EisplayFont", "Helvetica"}}, false, "Helvetica", "alm", true},
      {"a letter changed, the rest in other letter case",
       {{"dISPLAYfONu", "Helvetica"}},
       false,
       "Helvetica",
       "alm",
       true},
      {"a line's key, the other lines there",
       {{"TrackDisplayLine1", "al"},
        {"TrackDisplayLine2", "ar"},
        {"TrackDisplayLin%3", "cmp"},
        {"TrackDisplayLine4", "yer"},
        {"TrackDisplayLine5", "gen"}},
       false,
       "Times",
       "cmp",
       true},
      {"three letters changed", {{"EisplaxFonu", "Helvetica"}}, false, "Times", "alm", true},
      {"the right key there as well",
       {{"DisplayFont", "Helvetica"}, {"EisplayFont", "Courier"}},
       false,
       "Helvetica",
       "alm",
       true},
      {"two keys near the missing one",
       {{"EisplayFont", "Courier"}, {"DisplayFonu", "Helvetica"}},
       false,
       "Times",
       "alm",
       true},
      {"near every missing line's key", {{"TrackDisplayLineX", "cmp"}}, false, "Times", "alm", true},
      {"the older file", {{"EisplayFont", "Helvetica"}}, true, "Times", "alm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const QString& old : Backups()) QFile::remove(old);
    const QString file = c.olderFile ? Preferences::GetPrefFileOld() : Preferences::GetPrefFile(false);
    WriteFile(file, Binary(c.items));
    Preferences::Load();
    EXPECT_EQ(Preferences::DisplayFont, c.font);
    EXPECT_EQ(TrackDisplayModule::sTrackLine3, c.line3);
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), c.told ? 1 : 0);
    EXPECT_EQ(Backups().size(), c.told ? 1 : 0);
  }
}

// For a file read to its end, the message says what was found and what was done with it, and
// where the file as it was is kept; only a file that could not be read whole is said to be so, with
// the settings after the damage back to their defaults. A file with many such things names a few.
TEST_F(PreferencesTest, TheMessageSaysWhatWasFoundInTheFileAndWhatWasDone) {
  const QString file = Preferences::GetPrefFile(false);
  const QByteArray saved = SavedWithAFont();
  const auto record = [&](const QByteArray& key, const QByteArray& value) { return RecordLike(saved, key, value); };
  const auto flipped = [&](const char* key, int at, char to) {
    QByteArray bytes = saved;
    const qsizetype found = bytes.indexOf(key);
    EXPECT_GE(found, 0) << key;
    bytes[found + at] = to;
    return bytes;
  };
  const auto entries = [](const Items& fields, int count) {
    Items list;
    for (int i = 0; i < count; ++i) list.emplace_back("item", Binary(fields));
    return Binary(list);
  };
  Items manyUnknown;
  for (int i = 0; i < 10; ++i) manyUnknown.emplace_back("Unheard" + QByteArray::number(i), "1");
  const QString readWhole =
      QStringLiteral("In the settings file \"%1\", %2. Every other setting is read as it was saved.");
  const QString notWhole = QStringLiteral(
      "The settings file \"%1\" could not be read whole. The settings that could be read are in use and the others "
      "are back to their defaults.");
  const struct {
    const char* name;
    QByteArray bytes;
    const char* finding;  // nullptr: the file could not be read whole
  } cases[] = {
      {"a key twice", saved + record("DisplayFont", "Courier"),
       "the key \"DisplayFont\" was there twice: the one in its place is used"},
      {"a key flipped into another", flipped("TrackDisplayLine1", 16, '3'),
       "the key \"TrackDisplayLine3\" was there twice: the one in its place is used, and the one "
       "standing where \"TrackDisplayLine1\" belongs is read as \"TrackDisplayLine1\""},
      {"a key twice, neither in its place", Binary({{"DisplayFont", "Courier"}, {"DisplayFont", "Helvetica"}}),
       "the key \"DisplayFont\" was there twice and none of them stood in its place, so that setting "
       "is back to its default"},
      {"a key of no version three times", Binary({{"Unheard", "1"}, {"Unheard", "2"}, {"unheard", "3"}}),
       "the key \"Unheard\" was there 3 times and is no key the program writes, so it is left out"},
      {"a key near a missing one", flipped("DisplayFont", 0, 'E'),
       "the key \"EisplayFont\", which is the missing \"DisplayFont\" with a byte or two changed, "
       "is read as \"DisplayFont\""},
      {"a key of no version", Binary({{"DisplayFont", "Helvetica"}, {"Unheard", "1"}}),
       "the key \"Unheard\" is no key the program writes, so it is left out"},
      {"a value that is no number", Binary({{"AutoFlipDelay", "6O"}}),
       "the value of \"AutoFlipDelay\" is not a number, so that setting is back to its default"},
      {"a list damaged inside", Binary({{"Tunemarks", Binary({{"item", "\x07"}})}}),
       "the list \"Tunemarks\" is damaged inside, so only the entries that could be read are in it"},
      {"a field twice in a station",
       Binary({{"RadioFavorites", entries({{"id", "1"}, {"data", "One"}, {"Data", "Two"}}, 1)}}),
       "an entry of the list \"RadioFavorites\" holds the field \"Data\" more than once: the first "
       "is used"},
      {"a field twice in two tunemarks", Binary({{"Tunemarks", entries({{"t", "A"}, {"a", "B"}, {"t", "C"}}, 2)}}),
       "2 entries of the list \"Tunemarks\" hold a field more than once (the first, \"t\"): the "
       "first of each is used"},
      {"many keys of no version", Binary(manyUnknown),
       "the key \"Unheard0\" is no key the program writes, so it is left out; the key \"Unheard1\" "
       "is no key the program writes, so it is left out; the key \"Unheard2\" is no key the program "
       "writes, so it is left out; the key \"Unheard3\" is no key the program writes, so it is left "
       "out; the key \"Unheard4\" is no key the program writes, so it is left out; the key "
       "\"Unheard5\" is no key the program writes, so it is left out; 4 more like these"},
      {"one stray byte at the end", saved + "z", nullptr},
      {"a key twice and then cut short", (saved + record("DisplayFont", "Courier")).chopped(2), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const QString& old : Backups()) QFile::remove(old);
    WriteFile(file, c.bytes);
    Preferences::Load();
    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(ReadBytes(backups[0]), c.bytes);
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1);
    const QString text = c.finding ? readWhole.arg(file, QString::fromUtf8(c.finding)) : notWhole.arg(file);
    EXPECT_EQ(TestEnvironment::RecordedMessages()[0],
              text + QStringLiteral(" The file as it was is kept as \"%1\".").arg(backups[0]));
  }
}

// A settings file is some kilobytes; one far larger is not read into memory but kept and replaced.
TEST_F(PreferencesTest, OversizedFileIsKeptNotRead) {
  for (const QString& old : Backups()) QFile::remove(old);
  const QString file = Preferences::GetPrefFile(false);
  WriteFile(file, Binary({{"DisplayFont", "Helvetica"}}));
  const qint64 size = 16 * 1024 * 1024 + 1;
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(size));  // sparse: costs no disk
  }
  Preferences::Load();
  EXPECT_EQ(Preferences::DisplayFont, "Times");
  const QStringList backups = Backups();
  ASSERT_EQ(backups.size(), 1);
  EXPECT_EQ(QFileInfo(backups[0]).size(), size);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_LT(QFileInfo(file).size(), 64 * 1024);
}

// A quit while the damage is reported (the desktop logging out) saves the settings as they are
// then: the records recovered and the defaults, never zero values; the copy keeps the original.
TEST_F(PreferencesTest, SaveDuringTheDamageMessageWritesTheLoadedSettings) {
  for (const QString& old : Backups()) QFile::remove(old);
  const QByteArray damaged = Binary({{"DisplayFont", "Helvetica"}, {"KioskPassword2", "\xe9\x01\xff"}}) + "z";
  WriteFile(Preferences::GetPrefFile(false), damaged);
  bool saved = false;
  const Dialogs::MessageHook recorder = Dialogs::SetMessageHook([&](const QString&) { saved = Preferences::Save(); });
  Preferences::Load();
  Dialogs::SetMessageHook(recorder);
  ASSERT_TRUE(saved);
  const Items stored = ReadItems(Preferences::GetPrefFile(false));
  EXPECT_EQ(StoredValue(stored, "DisplayFont"), "Helvetica");
  EXPECT_EQ(StoredValue(stored, "KioskPassword2"), "\xe9\x01\xff");
  EXPECT_EQ(StoredValue(stored, "ViewInfoWidth"), ".55");
  EXPECT_EQ(StoredValue(stored, "AutoFlipDelay"), "300");
  ASSERT_EQ(Backups().size(), 1);
  EXPECT_EQ(ReadBytes(Backups()[0]), damaged);
}

// Until Load has assigned every setting they hold zero values; a save then (a quit during start-up)
// must leave the user's file alone.
TEST_F(PreferencesTest, SaveBeforeLoadWritesNothing) {
  const QString file = Preferences::GetPrefFile(false);
  const QByteArray users = Binary({{"DisplayFont", "Helvetica"}, {"KioskPassword2", "secret"}});
  WriteFile(file, users);
  Preferences::SettingsLoaded = false;
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(ReadBytes(file), users);
  Preferences::Load();
  EXPECT_TRUE(Preferences::SettingsLoaded);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(StoredValue(ReadItems(file), "KioskPassword2"), "secret");
}

// A damaged file at the older location that cannot be copied (the settings folder cannot be made)
// is not deleted by a save; once a copy can be made, the save goes ahead.
TEST_F(PreferencesTest, DamagedFileThatCannotBeKeptIsNotWrittenOver) {
  const QString old = Preferences::GetPrefFileOld();
  const QByteArray damaged = Binary({{"DisplayFont", "Helvetica"}}) + "z";
  WriteFile(old, damaged);
  const QString folder = QFileInfo(Preferences::GetPrefFile(false)).absolutePath();
  QDir(folder).removeRecursively();
  WriteFile(folder, "in the way");

  Preferences::Load();
  EXPECT_EQ(Preferences::DisplayFont, "Helvetica");
  // Said too: the settings folder is a file.
  ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 2);
  EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].contains("could not be kept"));
  EXPECT_TRUE(TestEnvironment::RecordedMessages()[1].contains("cannot be used: its folder"));
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(ReadBytes(old), damaged);

  QFile::remove(folder);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_FALSE(QFileInfo::exists(old));
  ASSERT_EQ(Backups().size(), 1);
  EXPECT_EQ(ReadBytes(Backups()[0]), damaged);
  EXPECT_EQ(StoredValue(ReadItems(Preferences::GetPrefFile(false)), "DisplayFont"), "Helvetica");
}

// Text settings are stored as their bytes: a value that is no UTF-8 (a kiosk password in its stored
// form, a font name from another system) is written back exactly as it was read.
TEST_F(PreferencesTest, TextSettingsKeepTheirBytes) {
  const Items items{{"KioskPassword2", QByteArray::fromHex("e901ff")},
                    {"DisplayFont", QByteArray::fromHex("4fe96e61c0")},
                    {"TrackDisplayLine1", QByteArray::fromHex("eda080")},
                    {"WindowBounds", "winMain\xff 120 80 1180 760"}};
  LoadFrom(items);
  ASSERT_TRUE(Preferences::Save());
  const Items stored = ReadItems(Preferences::GetPrefFile(false));
  for (const auto& [key, value] : items) EXPECT_EQ(StoredValue(stored, key), value) << key.toStdString();
}

TEST_F(PreferencesTest, SaveThatCannotWriteSaysSoAndKeepsTheOlderFile) {
  const QString old = Preferences::GetPrefFileOld();
  WriteFile(old, Binary({{"DisplayFont", "Helvetica"}}));
  Preferences::Load();
  ASSERT_TRUE(Preferences::PrefsLoadedFromOldFile);
  // A file where the settings folder should be: the folder cannot be made.
  const QString folder = QFileInfo(Preferences::GetPrefFile(false)).absolutePath();
  QDir(folder).removeRecursively();
  WriteFile(folder, "in the way");

  TestEnvironment::ClearRecordedDialogs();
  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(TestEnvironment::RecordedMessages().size(), 1);
  EXPECT_TRUE(TestEnvironment::RecordedMessages().value(0).startsWith("The settings could not be saved"));
  EXPECT_TRUE(QFileInfo::exists(old));
  EXPECT_EQ(Preferences::DisplayFont, "Helvetica");

  // While the program quits a failed save is still said, once: the session's changes are lost.
  TestEnvironment::ClearRecordedDialogs();
  Dialogs::SetQuitting(true);
  EXPECT_FALSE(Preferences::Save());
  Dialogs::SetQuitting(false);
  ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1);
  EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].startsWith("The settings could not be saved"));

  QFile::remove(folder);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_FALSE(QFileInfo::exists(old));
}

// A settings path that can be used neither to read nor to write starts on the defaults with a word
// on screen at start, and the save at quit says on screen that it failed.
TEST_F(PreferencesTest, AnUnusableSettingsPathIsSaidAtStartAndAtQuit) {
  const QString file = Preferences::GetPrefFile(true);
  const QString folder = QFileInfo(file).absolutePath();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* reason;
    bool saveFails;
  } cases[] = {
      {"a folder", [&] { QDir().mkpath(file); }, "it is a folder", true},
      {"a link to nothing", [&] { QFile::link(folder + "/nowhere/settings", file); }, "which does not exist", true},
      {"its folder a file",
       [&] {
         QDir(folder).removeRecursively();
         WriteFile(folder, "in the way");
       },
       "is a file", true},
  };
  for (const Case& c : cases) {
    QFile::remove(folder);
    QDir().mkpath(folder);
    QFile::remove(file);
    QDir(file).removeRecursively();
    c.arrange();
    TestEnvironment::ClearRecordedDialogs();
    Preferences::Load();
    EXPECT_EQ(Preferences::LaunchCount, 0) << c.name;
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1) << c.name;
    EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].contains("cannot be used")) << c.name;
    EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].contains(c.reason)) << c.name;
    TestEnvironment::ClearRecordedDialogs();
    Dialogs::SetQuitting(true);
    EXPECT_EQ(Preferences::Save(), !c.saveFails) << c.name;
    Dialogs::SetQuitting(false);
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1) << c.name;
    EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].startsWith("The settings could not be saved")) << c.name;
  }
  QFile::remove(folder);
  QFile::remove(file);
  QDir().mkpath(folder);
}

// Damaged bytes inside a key name, too many to tell which key it was, drop that setting at the next
// start without a trace in the file; the save before is kept beside it, so the value can be found
// again by hand.
TEST_F(PreferencesTest, TheFirstSaveOfARunKeepsThePreviousSaveBesideTheFile) {
  const QString file = Preferences::GetPrefFile(true);
  const QString previous = Preferences::PreviousSaveFile(file);
  QFile::remove(previous);
  EXPECT_EQ(QFileInfo(previous).fileName(), "com.zavri.varnolite.previous");
  Preferences::Load();
  Preferences::LaunchCount = 77;
  ASSERT_TRUE(Preferences::Save());
  EXPECT_FALSE(QFileInfo::exists(previous));  // there was nothing to keep
  const QByteArray saved = ReadBytes(file);

  QByteArray flipped = saved;
  const qsizetype at = flipped.indexOf("LaunchCount");
  ASSERT_GE(at, 0);
  flipped.replace(at + 4, 3, "xxK");
  WriteFile(file, flipped);
  Preferences::Load();
  EXPECT_EQ(Preferences::LaunchCount, 0);
  Preferences::LaunchCount = 1;
  ASSERT_TRUE(Preferences::Save());
  ASSERT_TRUE(Preferences::Save());  // a later save of the same run keeps the run's first backup
  EXPECT_EQ(ReadBytes(previous), flipped);
  EXPECT_TRUE(ReadBytes(previous).contains("LaunxxKount"));
  EXPECT_EQ(StoredValue(ReadItems(file), "LaunchCount"), "1");
  // Readable by the user alone, as the settings file is.
  EXPECT_FALSE(QFile::permissions(previous) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST_F(PreferencesTest, LoadItemTellsAbsentFromEmpty) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(Binary({{"empty", ""}, {"n", "5"}}));
  EXPECT_EQ(Preferences::LoadItem(list, "missing", QVariant(qlonglong(32))), QVariant(qlonglong(32)));
  EXPECT_EQ(Preferences::LoadItem(list, "empty", QVariant(qlonglong(32))), QVariant(QByteArray()));
  EXPECT_EQ(Preferences::LoadItem(list, "N", QVariant(qlonglong(32))), QVariant(QByteArray("5")));
}

// A full disk: the save says so with its message, and the file written before keeps every byte
// (a settings file of a few kilobytes is written in one small write, whose failure shows only when
// the write reaches the disk).
TEST_F(PreferencesTest, AFullDiskKeepsTheSettingsFileWholeAndSaysTheSaveFailed) {
  SmallTmpfs fs;
  REQUIRE_SMALL_TMPFS(fs);
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(fs.Path()));
  const QString file = Preferences::GetPrefFile(true);
  Preferences::Load();
  Preferences::DisplayFont = QStringLiteral("Helvetica");
  ASSERT_TRUE(Preferences::Save());
  const QByteArray saved = ReadBytes(file);
  ASSERT_GT(saved.size(), 1000);

  ASSERT_TRUE(fs.Fill());
  Preferences::DisplayFont = QStringLiteral("Courier");
  for (const bool quitting : {false, true}) {
    TestEnvironment::ClearRecordedDialogs();
    Dialogs::SetQuitting(quitting);
    EXPECT_FALSE(Preferences::Save()) << quitting;
    Dialogs::SetQuitting(false);
    ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1) << quitting;
    EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].startsWith("The settings could not be saved")) << quitting;
    EXPECT_EQ(ReadBytes(file), saved) << quitting;
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("com.zavri.varnolite")});
  }
  qputenv("XDG_CONFIG_HOME", oldConfig);
}

// Unfinished copies of the previous save that a kill left go at the next start; files that only
// look alike (another name, a link, a folder) stay.
TEST_F(PreferencesTest, LoadRemovesUnfinishedCopiesOfThePreviousSave) {
  const QString file = Preferences::GetPrefFile(true);
  const QDir folder(QFileInfo(file).absolutePath());
  const QStringList leftovers{".com.zavri.varnolite.previous.1x9kq2.part", ".com.zavri.varnolite.previous.0.part"};
  const QStringList kept{".com.zavri.varnolite.previous.UPPER.part", ".com.zavri.varnolite.previous..part",
                         "com.zavri.varnolite.previous.1x9kq2.part", ".com.zavri.varnolite.other.1x9kq2.part",
                         ".com.zavri.varnolite.previous.link.part",  ".com.zavri.varnolite.previous.dir.part"};
  for (const QString& name : leftovers + kept.mid(0, 4)) WriteFile(folder.filePath(name), "kiosk secret");
  QFile::link(file, folder.filePath(kept[4]));
  folder.mkpath(kept[5]);

  Preferences::Load();
  for (const QString& name : leftovers) EXPECT_FALSE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
  for (const QString& name : kept) {
    EXPECT_TRUE(QFileInfo(folder.filePath(name)).isSymLink() || QFileInfo::exists(folder.filePath(name)))
        << name.toStdString();
    QFile::remove(folder.filePath(name));
    folder.rmdir(name);
  }
}

// A kill between the link and the rename of a save leaves the new settings under a temporary name
// beside the file. The copy holding the settings' lock removes them as it loads, but only those of
// the save's own naming that are older than its lock; without the lock nothing goes.
TEST_F(PreferencesTest, TheLockHolderRemovesSavesCutShortBeforeItsStart) {
  const QString file = Preferences::GetPrefFile(true);
  const QDir folder(QFileInfo(file).absolutePath());
  const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
  const auto make = [&](const QString& name, const QDateTime& changed) {
    WriteFile(folder.filePath(name), "kiosk secret");
    QFile f(folder.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(changed, QFileDevice::FileModificationTime));
  };
  const QStringList leftovers{"com.zavri.varnolite.aB3xYz", "com.zavri.varnolite.QWERTY"};
  const QStringList kept{"com.zavri.varnolite.abcde",  "com.zavri.varnolite.abcdefg", "com.zavri.varnolite.ab-def",
                         "com.zavri.varnolite.lock",   "other.varnolite.aB3xYz",      "com.zavri.varnolite.LiNkEd",
                         "com.zavri.varnolite.FoLdEr", "com.zavri.varnolite.NeWeRr"};
  for (const QString& name : leftovers + kept.mid(0, 5)) make(name, hourAgo);
  const QString linkTarget = folder.filePath("elsewhere");
  make("elsewhere", hourAgo);
  QFile::link(linkTarget, folder.filePath(kept[5]));
  folder.mkpath(kept[6]);
  make(kept[7], QDateTime::currentDateTimeUtc().addSecs(3600));  // changed after the lock was taken

  Preferences::Load();  // no lock held: another copy may be saving
  for (const QString& name : leftovers) EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();

  SettingsFileLock lock;
  ASSERT_EQ(lock.TryLock(SettingsFileLock::ResolvedPath(file)), SettingsFileLock::Result::Held);
  Preferences::Load();
  for (const QString& name : leftovers) EXPECT_FALSE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
  for (const QString& name : kept) {
    EXPECT_TRUE(QFileInfo(folder.filePath(name)).isSymLink() || QFileInfo::exists(folder.filePath(name)))
        << name.toStdString();
    QFile::remove(folder.filePath(name));
    folder.rmdir(name);
  }
  EXPECT_TRUE(QFileInfo::exists(linkTarget));
  QFile::remove(linkTarget);
}

TEST(PreferencesSaveSoon, TheSaveIsDueAQuietTimeAfterTheLastChangeWithinLimits) {
  using Preferences::SaveSoonDelayMs;
  struct Case {
    const char* name;
    qint64 now, firstChange, lastChange, lastSave, delay;
  } cases[] = {
      {"one change, no save before", 100000, 100000, 100000, -1, Preferences::kSaveSoonQuietMs},
      {"a later change puts it off", 101500, 100000, 101500, -1, Preferences::kSaveSoonQuietMs},
      {"quiet time partly gone", 101500, 100000, 100000, -1, 500},
      {"busy changes wait no longer than the longest", 109000, 100000, 109000, -1, 1000},
      {"overdue saves at once", 111000, 100000, 110999, -1, 0},
      {"a save just made holds it back by the gap", 100000, 100000, 100000, 101500, 2500},
      {"the gap is counted from the last save", 102000, 100000, 100000, 101500, 500},
      {"an old save does not matter", 100000, 100000, 100000, 10000, Preferences::kSaveSoonQuietMs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveSoonDelayMs(c.now, c.firstChange, c.lastChange, c.lastSave), c.delay) << c.name;
  }
}

// A change asked to be saved soon reaches the file without any quit, and a save made meanwhile
// answers the request.
TEST_F(PreferencesTest, AChangeSavedSoonReachesTheFileWithoutAQuit) {
  const QString file = Preferences::GetPrefFile(true);
  Preferences::Load();
  Preferences::DisplayFont = QStringLiteral("Saved Soon");
  Preferences::SaveSoon();
  EXPECT_TRUE(Preferences::SaveSoonPending());
  EXPECT_FALSE(QFileInfo::exists(file));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [] { return !Preferences::SaveSoonPending() && !Preferences::BackgroundSaveRunning(); }, 30000));
  EXPECT_EQ(StoredValue(ReadItems(file), "DisplayFont"), "Saved Soon");

  Preferences::SaveSoon();
  ASSERT_TRUE(Preferences::Save());
  EXPECT_FALSE(Preferences::SaveSoonPending());
}

// A list whose encoding, on the save's worker, waits until the test lets it go, and notes what the
// settings file held then: a save can be caught while it runs.
class HeldList {
 public:
  HeldList() : previous_(Preferences::RegisterListOwner("KioskBlackList", Owner())) {}
  ~HeldList() {
    Release();
    Preferences::WaitForBackgroundSave();  // none may still call into this object
    Preferences::RegisterListOwner("KioskBlackList", previous_);
  }
  void Release() {
    if (!released_.exchange(true)) gate_.set_value();
  }
  int Encodings() const { return encodings_; }
  // The settings file's DisplayFont as each encoding found it.
  QList<QByteArray> FontsSeen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fontsSeen_;
  }

 private:
  Preferences::ListOwner Owner() {
    return {[](const QByteArray&) {}, [] { return QByteArray(); },
            [this] {
              return Preferences::ListEncoder([this] {
                opened_.wait();
                const QString file = Preferences::GetPrefFile(false);
                const QByteArray font =
                    QFileInfo::exists(file) ? StoredValue(ReadItems(file), "DisplayFont") : "<none>";
                std::lock_guard<std::mutex> lock(mutex_);
                fontsSeen_ << font;
                ++encodings_;
                return QByteArray();
              });
            }};
  }

  std::promise<void> gate_;
  std::shared_future<void> opened_ = gate_.get_future().share();
  std::atomic<bool> released_{false};
  std::atomic<int> encodings_{0};
  mutable std::mutex mutex_;
  QList<QByteArray> fontsSeen_;
  Preferences::ListOwner previous_;
};

bool BackgroundSaveEnded() { return !Preferences::BackgroundSaveRunning(); }

// The save in the background writes the values as they were when it began; a change made while it
// runs, and asked to be saved (twice here), is written by one more save after it, never before it.
TEST_F(PreferencesTest, BackgroundSaveWritesItsValuesAndTheNextOneWritesLaterChanges) {
  const QString file = Preferences::GetPrefFile(true);
  Preferences::Load();
  HeldList held;
  Preferences::DisplayFont = QStringLiteral("First");
  Preferences::SaveInBackground();
  ASSERT_TRUE(Preferences::BackgroundSaveRunning());
  Preferences::DisplayFont = QStringLiteral("Second");
  Preferences::SaveInBackground();
  Preferences::SaveInBackground();
  EXPECT_FALSE(QFileInfo::exists(file));

  held.Release();
  ASSERT_TRUE(TestEnvironment::WaitUntil(BackgroundSaveEnded, 30000));
  // The second save found the first one's file in place, holding the first values.
  EXPECT_EQ(held.FontsSeen(), (QList<QByteArray>{"<none>", "First"}));
  EXPECT_EQ(StoredValue(ReadItems(file), "DisplayFont"), "Second");
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());
}

// Quitting while a save runs in the background waits for it, drops the one asked for after it, and
// saves once: the file ends with the newest values and nothing is written after the quit's save.
TEST_F(PreferencesTest, QuitDuringABackgroundSaveEndsWithTheNewestSettingsSavedOnce) {
  const QString file = Preferences::GetPrefFile(true);
  Preferences::Load();
  HeldList held;
  Preferences::DisplayFont = QStringLiteral("Older");
  Preferences::SaveInBackground();
  Preferences::DisplayFont = QStringLiteral("Newest");
  Preferences::SaveInBackground();
  ASSERT_TRUE(Preferences::BackgroundSaveRunning());

  held.Release();
  ASSERT_TRUE(Preferences::Save());  // what every way of quitting does
  EXPECT_FALSE(Preferences::BackgroundSaveRunning());
  EXPECT_EQ(held.FontsSeen(), (QList<QByteArray>{"<none>", "Older"}));
  QCoreApplication::processEvents();  // the background save's outcome, handed back late, is not acted on
  EXPECT_EQ(held.Encodings(), 2);
  EXPECT_EQ(StoredValue(ReadItems(file), "DisplayFont"), "Newest");
  EXPECT_TRUE(TestEnvironment::RecordedMessages().isEmpty());

  // A change during the quit's later steps is saved at once: no worker is left behind.
  Dialogs::SetQuitting(true);
  Preferences::DisplayFont = QStringLiteral("During the quit");
  Preferences::SaveInBackground();
  Dialogs::SetQuitting(false);
  EXPECT_FALSE(Preferences::BackgroundSaveRunning());
  EXPECT_EQ(StoredValue(ReadItems(file), "DisplayFont"), "During the quit");
}

// A background save that cannot write says so on screen, once it has ended, and the older file
// stays. A quit while such a save runs says only the quit's own failure.
TEST_F(PreferencesTest, BackgroundSaveThatCannotWriteSaysSo) {
  const QString old = Preferences::GetPrefFileOld();
  WriteFile(old, Binary({{"DisplayFont", "Helvetica"}}));
  Preferences::Load();
  const QString folder = QFileInfo(Preferences::GetPrefFile(false)).absolutePath();
  QDir(folder).removeRecursively();
  WriteFile(folder, "in the way");

  Preferences::SaveInBackground();
  ASSERT_TRUE(TestEnvironment::WaitUntil(BackgroundSaveEnded, 30000));
  ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1);
  EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].startsWith("The settings could not be saved"));
  EXPECT_TRUE(QFileInfo::exists(old));

  TestEnvironment::ClearRecordedDialogs();
  Preferences::SaveInBackground();
  Dialogs::SetQuitting(true);
  EXPECT_FALSE(Preferences::Save());
  Dialogs::SetQuitting(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(TestEnvironment::RecordedMessages().size(), 1);

  QFile::remove(folder);
  Preferences::SaveInBackground();
  ASSERT_TRUE(TestEnvironment::WaitUntil(BackgroundSaveEnded, 30000));
  EXPECT_EQ(StoredValue(ReadItems(Preferences::GetPrefFile(false)), "DisplayFont"), "Helvetica");
  EXPECT_FALSE(QFileInfo::exists(old));
}

}  // namespace
