#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/BrowserPreferences.h"
#include "core/KeyList.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "core/PreferencesTable.h"
#include "core/TrackDisplayModule.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/WindowBoundsTable.h"
#include "update/SoftwareUpdateManager.h"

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
  }
  void TearDown() override { TestEnvironment::ClearRecordedDialogs(); }

  // A settings file holding just these items, then a load.
  void LoadFrom(const Items& items) {
    WriteFile(Preferences::GetPrefFile(false), Binary(items));
    Preferences::Load();
  }
};

TEST_F(PreferencesTest, FirstStartGivesEveryDefaultAndTheFirstSaveMakesTheFile) {
  Preferences::Load();
  EXPECT_FALSE(Preferences::PrefsLoadedFromOldFile);
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (!row.read || std::holds_alternative<Preferences::ListHandOver>(row.property)) continue;
    if (qstrcmp(row.key, "AmazonLocation") == 0) continue;  // validated below
    EXPECT_EQ(ValueOf(row), row.defaultValue) << row.key;
  }
  EXPECT_EQ(Preferences::AmazonLocation, "com");
  EXPECT_EQ(Preferences::DisplayFont, "Times");
  EXPECT_EQ(Preferences::ViewInfoWidth, 0.55);
  EXPECT_EQ(BrowserPreferences::TargetPlaylistID, "[default]");
  EXPECT_EQ(TrackDisplayModule::sTrackLine5, "num_alb");
  EXPECT_EQ(Preferences::UIScale, 100);
  EXPECT_FALSE(Preferences::ForwardShortcuts);
  EXPECT_TRUE(Preferences::DockArt);
  EXPECT_TRUE(Preferences::ShowAlbumArtInMenus);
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
  EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                              QFileDevice::WriteOther));
}

TEST_F(PreferencesTest, SavedFileHoldsTheKeysInOrderAndReadsBackEveryValue) {
  Preferences::Load();
  // A value other than the default for every setting that is read back.
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (!row.read || row.alwaysWrittenFalse || qstrcmp(row.key, "WindowBounds") == 0) continue;
    const QVariant def = row.defaultValue;
    QVariant other;
    switch (def.typeId()) {
      case QMetaType::Bool: other = !def.toBool(); break;
      case QMetaType::LongLong: other = qlonglong(7); break;
      case QMetaType::UInt: other = uint(4000000000u); break;
      case QMetaType::Double: other = 1.25; break;
      case QMetaType::QString: other = QStringLiteral("value of %1 é").arg(row.key); break;
      default: other = Binary({{"item", QByteArray(row.key) + '\0' + "\xff"}});  // a nested list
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
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (row.written) writeOrder << Preferences::StoredKey(row);
  }
  EXPECT_EQ(storedKeys.size(), 132);
  EXPECT_EQ(storedKeys, writeOrder);

  for (const Preferences::Setting& row : Preferences::SettingsTable()) SetValue(row, QVariant());
  ClearWindowBoundsTable();
  Preferences::Load();
  for (const auto& [key, value] : expected) EXPECT_EQ(ValueOf(key.constData()), value) << key.toStdString();
  EXPECT_EQ(MyWindowManager::WindowBoundsString(), "winMain 120 80 1180 760");
}

TEST_F(PreferencesTest, SomeKeysAreAlwaysWrittenTheSameAndSomeNotAtAll) {
  LoadFrom({{"FirstRun", "True"}, {"DockArt", "False"}, {"ShowAlbumArtInMenus", "False"},
            {"ShowLFMlinks", "True"}, {"ThemeDynamicType", "2"}, {"DidAskToUpgradeIntegration0.0.1", "True"}});
  EXPECT_TRUE(Preferences::DockArt);
  EXPECT_TRUE(Preferences::ShowAlbumArtInMenus);
  EXPECT_FALSE(Preferences::ShowLastFMlinks);
  EXPECT_EQ(Preferences::ThemeDynamicType, 2);  // kept in memory for this run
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
      {"TransitionDuration", ".25", 0.5},
      {"TransitionDuration", "5", 2.0},
      {"TransitionDuration", "1", 1.0},
      {"VirtualDJbacklog", "", qlonglong(1)},  // a stored 0
      {"VirtualDJbacklog", "2.7", qlonglong(2)},
      {"VirtualDJvolume", "", qlonglong(1)},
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
  ASSERT_EQ(items.size(), 130u);
  LoadFrom(items);
  const std::map<QByteArray, QVariant> ruled{
      {"AmazonLocation", QStringLiteral("com")},
      {"TransitionDuration", 0.5},
      {"VirtualDJbacklog", qlonglong(1)},
      {"VirtualDJvolume", qlonglong(1)},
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

// Lists whose owners are other modules travel through load and save byte for byte.
TEST_F(PreferencesTest, NestedListsAreWrittenBackUnchanged) {
  Items items;
  for (const char* key : {"TransitionSettings", "RadioFavorites", "RadioRecent", "Tunemarks", "BrowserPathSettings",
                          "KioskBlackList"}) {
    const QByteArray child = Binary({{"item", Binary({{"id", key}, {"data", QByteArray("\x00\x01\xfe<x>", 6)}})},
                                     {"item", QByteArray(300, 'n')}});
    items.emplace_back(key, child);
  }
  items.emplace_back("WindowBounds", "winMain 120 80 1180 760,my_window -5 0 300 200");
  LoadFrom(items);
  ASSERT_EQ(MyWindowManager::sKey.size(), 2);
  ASSERT_TRUE(Preferences::Save());
  const Items stored = ReadItems(Preferences::GetPrefFile(false));
  for (const auto& [key, value] : items) EXPECT_EQ(StoredValue(stored, key), value) << key.toStdString();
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

TEST_F(PreferencesTest, DamagedFilesStartWithDefaults) {
  const QByteArray good = Binary({{"DisplayFont", "Helvetica"}, {"AutoFlipDelay", "60"}, {"TrackInfoType", "des"}});
  struct Case {
    const char* name;
    QByteArray data;
    const char* font;
    qint64 flipDelay;
    const char* infoType;
    int messages;
  } cases[] = {
      {"empty file", "", "Times", 300, "lyr", 0},
      {"tagged text", "<DisplayFont>Helvetica</DisplayFont>", "Times", 300, "lyr", 1},
      {"cut inside the last record", good.left(good.size() - 2), "Helvetica", 60, "lyr", 0},
      {"cut inside the second record", good.left(26), "Helvetica", 300, "lyr", 0},
      {"random bytes", QByteArray::fromHex("02ff13a7c3007b9e"), "Times", 300, "lyr", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    WriteFile(Preferences::GetPrefFile(false), c.data);
    Preferences::Load();
    EXPECT_EQ(Preferences::DisplayFont, c.font) << c.name;
    EXPECT_EQ(Preferences::AutoFlipDelay, c.flipDelay) << c.name;
    EXPECT_EQ(Preferences::TrackInfoType, c.infoType) << c.name;
    EXPECT_EQ(TestEnvironment::RecordedMessages().size(), c.messages) << c.name;
    if (c.messages) {
      EXPECT_EQ(TestEnvironment::RecordedMessages().value(0), QStringLiteral("Critical err: Input Format unknown: 60"));
    }
  }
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

  EXPECT_FALSE(Preferences::Save());
  EXPECT_EQ(TestEnvironment::RecordedMessages().size(), 1);
  EXPECT_TRUE(TestEnvironment::RecordedMessages().value(0).startsWith("The settings could not be saved"));
  EXPECT_TRUE(QFileInfo::exists(old));
  EXPECT_EQ(Preferences::DisplayFont, "Helvetica");

  QFile::remove(folder);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_FALSE(QFileInfo::exists(old));
}

TEST_F(PreferencesTest, LoadItemTellsAbsentFromEmpty) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(Binary({{"empty", ""}, {"n", "5"}}));
  EXPECT_EQ(Preferences::LoadItem(list, "missing", QVariant(qlonglong(32))), QVariant(qlonglong(32)));
  EXPECT_EQ(Preferences::LoadItem(list, "empty", QVariant(qlonglong(32))), QVariant(QByteArray()));
  EXPECT_EQ(Preferences::LoadItem(list, "N", QVariant(qlonglong(32))), QVariant(QByteArray("5")));
}

}  // namespace
