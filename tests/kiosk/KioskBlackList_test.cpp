#include <gtest/gtest.h>

#include <QFile>

#include "core/KeyList.h"
#include "core/Preferences.h"
#include "kiosk/KioskBlackList.h"
#include "support/TestEnvironment.h"

namespace {

class KioskBlackListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KioskBlackList::ClearList();
    KioskBlackList::Changed = false;
  }
  void TearDown() override {
    KioskBlackList::ClearList();
    KioskBlackList::Changed = false;
  }
  static void Ban(const QStringList& ids) {
    for (const QString& id : ids) KioskBlackList::AddPlaylist(id);
  }
};

TEST_F(KioskBlackListTest, SavedListsLoadBackInOrder) {
  for (const QStringList& ids : {QStringList{}, QStringList{"C3", "A1", QString::fromUtf8("B2-é")}}) {
    KioskBlackList::ClearList();
    Ban(ids);
    const QByteArray stored = KioskBlackList::SaveList();
    EXPECT_FALSE(stored.isEmpty());  // even the empty list is a key list
    KioskBlackList::ClearList();
    KioskBlackList::LoadList(stored);
    EXPECT_EQ(KioskBlackList::PlaylistID, ids);
  }
  // Missing setting: the empty text.
  Ban({"X"});
  KioskBlackList::LoadList(QByteArray());
  EXPECT_TRUE(KioskBlackList::PlaylistID.isEmpty());
}

TEST_F(KioskBlackListTest, StoredFormNestsOneIdPerItem) {
  Ban({"A1", "B2"});
  KeyList outer;
  outer.BinaryFormat = true;
  outer.AddData(KioskBlackList::SaveList());
  ASSERT_EQ(outer.ItemCount(), 2);
  EXPECT_EQ(outer.GetItemKey(0), "i");
  KeyList inner;
  inner.BinaryFormat = true;
  inner.AddData(outer.GetItem(1));
  EXPECT_EQ(inner.ItemCount(), 1);
  EXPECT_EQ(inner.GetItem("id"), "B2");
}

// A damaged text keeps the ids it can still read: each one lost would show visitors a playlist the
// owner hid. Text of no form of ours gives the empty list.
TEST_F(KioskBlackListTest, DamagedTextKeepsTheIdsItCanRead) {
  Ban({"A1", "B2", "C3"});
  const QByteArray whole = KioskBlackList::SaveList();
  KeyList noItems = KeyList::BinaryWriter();
  noItems.AddItem("x", "y");
  QByteArray entryHit = whole;
  entryHit[whole.indexOf("B2") - 5] = '\x07';  // the second entry's own width byte
  const struct {
    QByteArray data;
    QStringList kept;
  } cases[] = {
      {whole.left(whole.size() - 2), {"A1", "B2"}},  // cut inside the last record
      {entryHit, {"A1", "C3"}},                      // one entry damaged inside
      {QByteArray("\x07garbage", 8), {}},            // no valid width byte
      {noItems.GetData(), {}},                       // whole, but no "i" item
      {QByteArray("<i>text</i>"), {}},               // the text form
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.toHex().toStdString());
    Ban({"old"});
    KioskBlackList::LoadList(c.data);
    EXPECT_EQ(KioskBlackList::PlaylistID, c.kept);
  }
}

TEST_F(KioskBlackListTest, ChangedIsSetOnlyByRealChanges) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool changed;
  } steps[] = {
      {"add", [] { KioskBlackList::AddPlaylist("A"); }, true},
      {"add again", [] { KioskBlackList::AddPlaylist("A"); }, false},
      {"remove missing", [] { KioskBlackList::RemovePlaylist("Z"); }, false},
      {"remove", [] { KioskBlackList::RemovePlaylist("A"); }, true},
      {"clear", [] { KioskBlackList::ClearList(); }, false},
      {"load", [] { KioskBlackList::LoadList(KioskBlackList::SaveList()); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    KioskBlackList::Changed = false;
    s.act();
    EXPECT_EQ(KioskBlackList::Changed, s.changed);
  }
  // Clearing and loading also leave a set flag set.
  KioskBlackList::Changed = true;
  KioskBlackList::ClearList();
  KioskBlackList::LoadList(QByteArray());
  EXPECT_TRUE(KioskBlackList::Changed);
  Ban({"A", "A", "B"});
  EXPECT_EQ(KioskBlackList::PlaylistID, QStringList({"A", "B"}));
}

// The list travels with the settings file.
TEST_F(KioskBlackListTest, SettingsSaveAndLoadTheList) {
  TestEnvironment::ResetSettingsToDefaults();
  Preferences::Load();
  Ban({"P1", "P2"});
  ASSERT_TRUE(Preferences::Save());
  KioskBlackList::ClearList();
  Preferences::Load();
  EXPECT_EQ(KioskBlackList::PlaylistID, QStringList({"P1", "P2"}));
  QFile::remove(Preferences::GetPrefFile(false));
}

}  // namespace
