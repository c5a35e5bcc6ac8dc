// The selection remembered per browser path: recording, expiry, the stored form and the passes
// that find the remembered row again.
#include <gtest/gtest.h>

#include "BrowserOwnedList.h"
#include "browser/BrowserPathSetting.h"
#include "controls/LargeList.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "support/TestEnvironment.h"

namespace {

namespace BPS = BrowserPathSetting;

class BrowserPathSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BPS::Clear();
    BPS::Clock = [this] { return now; };
  }
  void TearDown() override {
    BPS::Clear();
    BPS::Clock = nullptr;
  }
  // Selection info naming a row by its six fields.
  static QByteArray Info(const QString& kind, const QString& tag, const QString& tag2, const QString& title,
                         const QString& sub, const QString& note) {
    BrowserOwnedList list;
    list.AddRow(title, tag, kind, true, nullptr);
    list.rows.Tag2[0] = tag2;
    list.rows.SubTitle[0] = sub;
    list.rows.Note[0] = note;
    return BPS::SelectionInfoOfRow(list.rows, 0);
  }
  double now = 3.8e9;
};

TEST_F(BrowserPathSettingTest, AddSettingsKeepsOnEmptyAndEmptiesOnSpace) {
  // A new key: " " stores empty, the entry is stamped now.
  BPS::AddSettings("a", " ", "");
  ASSERT_EQ(BPS::sPathKey.size(), 1);
  EXPECT_EQ(BPS::sPathView[0], "");
  EXPECT_EQ(BPS::sPathSelection[0], "");
  EXPECT_EQ(BPS::dPathTimeStamp[0], now);

  struct Step {
    const char* view;
    const char* selection;
    const char* wantView;
    const char* wantSelection;
    bool restamped;
  } steps[] = {
      {"grid", "sel1", "grid", "sel1", true},
      {"", "", "grid", "sel1", false},  // nothing given: nothing changes, the stamp included
      {" ", "", "", "sel1", false},     // a view alone empties the view, the stamp stays
      {"", "sel2", "", "sel2", true},   // a selection replaces and re-stamps
      {"", " ", "", "", true},          // " " empties the selection and re-stamps
  };
  for (const Step& s : steps) {
    now += 10;
    const double before = BPS::dPathTimeStamp[0];
    BPS::AddSettings("a", s.view, s.selection);
    ASSERT_EQ(BPS::sPathKey.size(), 1);
    EXPECT_EQ(BPS::sPathView[0], s.wantView) << s.view << "/" << s.selection;
    EXPECT_EQ(BPS::sPathSelection[0], s.wantSelection) << s.view << "/" << s.selection;
    EXPECT_EQ(BPS::dPathTimeStamp[0], s.restamped ? now : before) << s.view << "/" << s.selection;
  }
}

TEST_F(BrowserPathSettingTest, GetSelectionRestampsAKnownKeyAndGetViewIsTheDefault) {
  BPS::AddSettings("a", "", " ");
  now += 100;
  EXPECT_EQ(BPS::GetSelection("a"), "");
  EXPECT_EQ(BPS::dPathTimeStamp[0], now);  // read, so its expiry starts over
  EXPECT_EQ(BPS::GetSelection("unknown"), "");
  EXPECT_EQ(BPS::sPathKey.size(), 1);  // a lookup adds nothing

  Preferences::BrowserDefaultView = "list";
  EXPECT_EQ(BPS::GetView("a"), "list");
  Preferences::BrowserDefaultView = "hybrid";
  EXPECT_EQ(BPS::GetView("never seen"), "hybrid");
}

TEST_F(BrowserPathSettingTest, SaveLeavesOutEntriesOneHundredTwentyDaysAwayEitherWay) {
  const struct {
    const char* key;
    double age;  // seconds before now; negative: in the future
    bool saved;
  } cases[] = {
      {"fresh", 0, true},  {"edge-kept", 10367999, true},    {"edge-dropped", 10368000, false},
      {"old", 2e7, false}, {"future-near", -10367999, true}, {"future-far", -10368000, false},
  };
  for (const auto& c : cases) {
    BPS::AddSettings(c.key, "", "x");
    BPS::dPathTimeStamp.last() = now - c.age;
  }
  const QByteArray stored = BPS::Save();
  EXPECT_EQ(BPS::sPathKey.size(), int(std::size(cases)));  // a save removes nothing from memory
  BPS::Load(stored);
  QList<QByteArray> expected;
  for (const auto& c : cases) {
    if (c.saved) expected << c.key;
  }
  EXPECT_EQ(BPS::sPathKey, expected);
}

TEST_F(BrowserPathSettingTest, SaveAndLoadRoundTripEveryField) {
  const QByteArray binaryKey("\x01\x01i\x00\xff", 5);  // path keys are bytes, not text
  BPS::AddSettings(binaryKey, "", Info("sng", "42", "", "Song", "Artist", "3:20"));
  BPS::AddSettings("second", "v", " ");
  BPS::AddSettings("dup", "", "first");
  BPS::sPathKey << "dup";  // a stored text may hold a key twice
  BPS::sPathView << "";
  BPS::sPathSelection << "second";
  BPS::dPathTimeStamp << now - 1.5;
  const auto keys = BPS::sPathKey;
  const auto views = BPS::sPathView;
  const auto selections = BPS::sPathSelection;
  const auto stamps = BPS::dPathTimeStamp;

  const QByteArray stored = BPS::Save();
  BPS::Clear();
  BPS::Load(stored);
  EXPECT_EQ(BPS::sPathKey, keys);
  EXPECT_EQ(BPS::sPathView, views);
  EXPECT_EQ(BPS::sPathSelection, selections);
  EXPECT_EQ(BPS::dPathTimeStamp, stamps);
  EXPECT_EQ(BPS::GetSelection("dup"), "first");  // lookups reach the first of two

  // An empty text keeps what is in memory; an empty list (its width byte alone) clears it.
  BPS::Load("");
  EXPECT_EQ(BPS::sPathKey.size(), 4);
  BPS::Clear();
  const QByteArray empty = BPS::Save();
  EXPECT_EQ(empty.size(), 1);
  BPS::AddSettings("a", "", "x");
  BPS::Load(empty);
  EXPECT_TRUE(BPS::sPathKey.isEmpty());
}

TEST_F(BrowserPathSettingTest, DamagedStoredTextKeepsWhatCanBeReadAndDropsItAtTheNextSave) {
  KeyList entry = KeyList::BinaryWriter();
  entry.AddItem("k", "path");
  entry.AddItem("t", "not a number");
  KeyList outer = KeyList::BinaryWriter();
  outer.AddItem("i", entry.GetData());
  outer.AddItem("i", "garbage");
  QByteArray stored = outer.GetData();
  stored.chop(2);  // a record cut short
  BPS::Load(stored);
  ASSERT_GE(BPS::sPathKey.size(), 1);
  EXPECT_EQ(BPS::sPathKey[0], "path");
  EXPECT_EQ(BPS::sPathSelection[0], "");
  EXPECT_EQ(BPS::dPathTimeStamp[0], 0);
  BPS::Load(BPS::Save());
  EXPECT_TRUE(BPS::sPathKey.isEmpty());
}

// The list the passes search: two rows share kind and tags, two share titles.
class SelectionPasses : public BrowserPathSettingTest {
 protected:
  void SetUp() override {
    BrowserPathSettingTest::SetUp();
    list.OpenControl();
    list.resize(300, 200);
    Add("Alpha", "1", "sng", "", "Artist A", "Note A");
    Add("Beta", "2", "sng", "x", "Artist B", "");
    Add("Gamma", "2", "sng", "x", "Artist C", "");  // same kind and tags as Beta
    Add("Delta", "3", "alb", "", "", "");
    Add("Beta", "4", "sng", "", "Artist Z", "Note Z");
    for (int i = 0; i < 40; ++i) Add(QStringLiteral("Filler %1").arg(i), QString::number(100 + i), "sng", "", "f", "f");
    Add("Last", "999", "sng", "", "Last Artist", "Last Note");
  }
  void Add(const QString& title, const QString& tag, const QString& kind, const QString& tag2, const QString& sub,
           const QString& note) {
    list.AddRow(title, tag, kind, true, nullptr);
    list.rows.Tag2[size_t(list.ListUbound())] = tag2;
    list.rows.SubTitle[size_t(list.ListUbound())] = sub;
    list.rows.Note[size_t(list.ListUbound())] = note;
  }
  BrowserOwnedList list;
};

TEST_F(SelectionPasses, KeysFirstThenTheBestTextMatchFirstRowWins) {
  const struct {
    const char* what;
    QByteArray info;
    int row;
  } cases[] = {
      {"kind, tag and tag2: the first of two", Info("sng", "2", "x", "?", "?", "?"), 1},
      {"tag2 must match too (empty only empty)", Info("sng", "2", "", "Gamma", "Artist C", ""), 2},
      {"letter case is ignored", Info("SNG", "1", "", "", "", ""), 0},
      {"empty kind skips the keys: three of three", Info("", "3", "", "beta", "artist z", "note z"), 4},
      {"empty tag skips the keys: two of three", Info("sng", "", "", "Beta", "Artist Z", "?"), 4},
      {"one of three: first title match", Info("", "", "", "Beta", "?", "?"), 1},
      {"empties equal empties", Info("zzz", "nope", "", "?", "", ""), 3},
      {"no keys and no text", Info("zzz", "nope", "", "?", "?", "?"), -1},
      {"the last row by its keys", Info("sng", "999", "", "", "", ""), int(list.ListUbound())},
  };
  for (const auto& c : cases) EXPECT_EQ(BPS::FindRowForInfo(list.rows, c.info), c.row) << c.what;
}

TEST_F(SelectionPasses, SelectingScrollsTheRowIntoViewWithoutStoringItAgain) {
  int changes = 0;
  QObject::connect(&list, &LargeList::SelectionChanged, [&] { ++changes; });
  list.SetListIndex(0, false, false);
  ASSERT_EQ(list.ScrollPosition(), 0);
  EXPECT_TRUE(BPS::SetSelectionFromInfo(&list, Info("sng", "999", "", "", "", "")));
  EXPECT_EQ(list.ListIndex(), list.ListUbound());
  EXPECT_EQ(changes, 0);
  // The info of the selected row names it again.
  EXPECT_EQ(BPS::FindRowForInfo(list.rows, BPS::GetSelectionInfo(&list)), list.ListUbound());

  // Nothing to select: False, and the selection and scroll stay.
  const double scroll = list.ScrollPosition();
  EXPECT_FALSE(BPS::SetSelectionFromInfo(&list, QByteArray()));
  EXPECT_FALSE(BPS::SetSelectionFromInfo(&list, Info("zzz", "nope", "", "?", "?", "?")));
  EXPECT_FALSE(BPS::SetSelectionFromInfo(nullptr, Info("sng", "1", "", "", "", "")));
  EXPECT_EQ(list.ListIndex(), list.ListUbound());
  EXPECT_EQ(list.ScrollPosition(), scroll);

  list.SetListIndex(-1, false, false);
  EXPECT_EQ(BPS::GetSelectionInfo(&list), "");
  EXPECT_EQ(BPS::GetSelectionInfo(nullptr), "");
  BrowserOwnedList empty;
  EXPECT_FALSE(BPS::SetSelectionFromInfo(&empty, Info("sng", "1", "", "Alpha", "", "")));
}

// The row remembered from the last run and the playing song located at a start, on one level:
// whichever comes first, the located song stays selected and in the middle, and the remembered row
// comes back only once the user has moved.
TEST_F(SelectionPasses, TheRememberedRowGivesWayToTheLocatedOneUntilTheUserMoves) {
  const QByteArray remembered = Info("sng", "999", "", "", "", "");
  const int located = 20;
  for (const bool rememberedFirst : {true, false}) {
    SCOPED_TRACE(rememberedFirst ? "the remembered row first" : "the located row first");
    list.SetListIndex(-1, false, false);
    list.SetScrollPosition(0);
    if (rememberedFirst) {
      EXPECT_TRUE(BPS::SetSelectionFromInfo(&list, remembered));
    }
    list.CentreLocatedRow(located);
    list.SetListIndex(located, false, false);
    const double centred = list.ScrollPosition();
    if (!rememberedFirst) {
      EXPECT_FALSE(BPS::SetSelectionFromInfo(&list, remembered));
    }
    EXPECT_EQ(list.ListIndex(), located);
    EXPECT_EQ(list.ScrollPosition(), centred);
  }
  list.SelectItemDown(false);
  EXPECT_TRUE(BPS::SetSelectionFromInfo(&list, remembered));
  EXPECT_EQ(list.ListIndex(), list.ListUbound());
}

}  // namespace
