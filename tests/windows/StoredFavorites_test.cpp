/*
 * Checks how stations and songs merge into the stored lists, first by calling StoredFavorites
 * directly, then through an export and import in the window. The helpers build binary key lists
 * that serve both as input and as the expected bytes, so the order of items counts in each
 * comparison of stations. Songs are compared by title instead. The lists live in Preferences and
 * outlast a test, so the fixture empties them around each one.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>

#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "core/TrackInfo.h"
#include "platform/Dialogs.h"
#include "support/TestEnvironment.h"
#include "windows/StoredFavorites.h"
#include "windows/winImportExport.h"

namespace {

QByteArray List(const QList<QByteArray>& items) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (const QByteArray& item : items) list.AddItem("item", item);
  return list.GetData();
}

QByteArray Station(const QByteArray& id, const QByteArray& name) {
  KeyList s;
  s.BinaryFormat = true;
  s.OptimizeBinaryLengthData = true;
  s.AddItem("id", id);
  s.AddItem("data", name);
  return s.GetData();
}

// A mark that isn't empty makes the song a recent track; without one it is a tunemark.
QByteArray Song(const QString& title, const QString& artist, qint64 id, const QString& mark = {}) {
  TrackInfo song;
  song.Title = title;
  song.Artist = artist;
  song.RefID = id;
  song.Favorite = mark;
  return song.AsString();
}

// Appends "(r)" to a song whose mark survived the round trip, so one string list shows order and
// kind together.
QStringList Titles(const QByteArray& list) {
  KeyList l;
  l.BinaryFormat = true;
  l.AddData(list);
  QStringList out;
  QByteArray value;
  while (l.NextItem("item", value)) {
    TrackInfo song;
    song.FromString(value);
    out << song.Title + (song.Favorite.isEmpty() ? QString() : QStringLiteral("(r)"));
  }
  return out;
}

class StoredFavoritesTest : public ::testing::Test {
 protected:
  // KeptListText gives access to the kept text itself, so clearing it here empties what the next
  // load merges into.
  void SetUp() override {
    Preferences::KeptListText("RadioFavorites").clear();
    Preferences::KeptListText("Tunemarks").clear();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(StoredFavoritesTest, StationsMergeByIdKeepingTheOnesHeld) {
  EXPECT_EQ(StoredFavorites::SaveFavorites(), QByteArray(1, '\x01'));  // none yet: the empty list
  StoredFavorites::LoadFavorites(List({Station("1", "One"), Station("2", "Two")}));
  // Id 2 is already held, so "Two" stays and "Two again" is dropped; id 3 comes twice within one
  // load and is taken once.
  StoredFavorites::LoadFavorites(List({Station("2", "Two again"), Station("3", "Three"), Station("3", "Three")}));
  EXPECT_EQ(StoredFavorites::SaveFavorites(), List({Station("1", "One"), Station("2", "Two"), Station("3", "Three")}));
  // What the settings file will hold is the same list.
  EXPECT_EQ(Preferences::KeptListText("RadioFavorites"), StoredFavorites::SaveFavorites());
}

TEST_F(StoredFavoritesTest, SongsGoToTheirListsAndRepeatsAreDropped) {
  StoredFavorites::LoadList(List({Song("Held", "A", 1), Song("Heard", "B", 1, "true")}));
  // "r" marks a recent track whatever its value; a tunemark equal but for letter case is a repeat.
  StoredFavorites::LoadList(List({Song("HELD", "a", 7), Song("New", "C", 2), Song("Later", "D", 2, "false"),
                                  Song("Heard", "B", 9, "true")}));
  // "HELD" by "a" repeats "Held" by "A" although the ids are 7 and 1, so the id doesn't decide.
  EXPECT_EQ(Titles(StoredFavorites::StoreList(false)), QStringList({"Held", "New"}));
  EXPECT_EQ(Titles(StoredFavorites::StoreList(true)), QStringList({"Held", "New", "Heard(r)", "Later(r)"}));
}

// Through the window: what one run exports, another merges; importing the same file twice adds nothing,
// and the recent tracks never travel.
TEST_F(StoredFavoritesTest, AnExportImportedTwiceAddsNothingTheSecondTime) {
  const winImportExport::Services saved = winImportExport::Managers();
  winImportExport::Managers() = winImportExport::StoredListServices();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Varnolite Favorites.dbz"));
  // One path answers both the export's and the import's file choice. The hook refers to a local
  // variable, so it must be replaced before the test returns.
  const Dialogs::FileHook savedHook = Dialogs::SetFileHook([&](const Dialogs::FileChoice&) { return file; });
  TestEnvironment::SetQuestionAnswer(0);

  StoredFavorites::LoadFavorites(List({Station("5", "Five")}));
  StoredFavorites::LoadList(List({Song("Mark", "A", 1), Song("Recent", "B", 1, "true")}));
  winImportExport::Show(true);
  winImportExport::Instance()->btnOK_Action();

  SetUp();  // another installation
  StoredFavorites::LoadFavorites(List({Station("9", "Nine")}));
  for (int run = 0; run < 2; ++run) {
    winImportExport::Show(false);
    winImportExport::Instance()->btnOK_Action();
    // The held station 9 stays first and 5 is added behind it; the second run finds 5 held and
    // changes nothing.
    EXPECT_EQ(StoredFavorites::SaveFavorites(), List({Station("9", "Nine"), Station("5", "Five")})) << run;
    EXPECT_EQ(Titles(StoredFavorites::StoreList(true)), QStringList{"Mark"}) << run;
  }
  Dialogs::SetFileHook(savedHook);
  TestEnvironment::SetQuestionAnswer(-1);
  winImportExport::Managers() = saved;
}

}  // namespace
