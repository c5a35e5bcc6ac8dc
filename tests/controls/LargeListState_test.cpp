// The list's saved view state, as the browser keeps one per level of its history.
#include <gtest/gtest.h>

#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "LargeListTestList.h"
#include "core/KeyList.h"
#include "core/StoredText.h"

namespace {

class LargeListState : public ::testing::Test {
 protected:
  void SetUp() override {
    for (LargeListTestList* l : {&list, &restored}) {
      l->fake.getIcon = [this](const QByteArray& key) { return icons.value(key); };
      l->fake.pathKey = [] { return QByteArrayLiteral("|level"); };
      l->OpenControl();
    }
  }
  QHash<QByteArray, PicturePtr> icons;
  LargeListTestList list;
  LargeListTestList restored;
};

// Rows with every saved field set in some way, and the view settings around them.
void Fill(LargeList& list) {
  list.AddRow(QStringLiteral("Abbey Road"), QStringLiteral("A1B2"), QStringLiteral("alb"), true, nullptr);
  LargeListRows& r = list.rows;
  r.Tag2[0] = QStringLiteral("second id");
  r.SubTitle[0] = QStringLiteral("The Beatles — 1969");
  r.Note[0] = QStringLiteral("17");
  r.HasDivider[0] = true;
  r.ButtonPlay[0] = true;
  r.ButtonAdd[0] = QStringLiteral("fav_add");
  r.Indent[0] = 2;
  r.Highlighted[0] = true;
  r.Unplayed[0] = true;
  r.RowChecked[0] = true;
  list.AddRow(QStringLiteral("Hidden song"), 5, QStringLiteral("sng"), false, nullptr);
  r.RowVisible[1] = false;
  r.ButtonAdd[1] = QStringLiteral("rem");
  r.RowChecked[1] = false;
  list.AddRow(QStringLiteral("Stream"), QStringLiteral("http://radio.example/a?b=1&c=<2>"), QStringLiteral("url"),
              false, nullptr);
  r.Directory[2] = true;  // whatever the kind said, the saved flag comes back
  list.AlternatingRows = true;
  list.AutofitRows = true;
  list.SetListIndex(1, false, false);
  list.SetScrollPosition(0.1 + 0.2);  // a value whose text must be exact to come back the same
  list.Scale = 0.75;
  list.SetEmptyMessage(QStringLiteral("Empty"));
  list.EmptyMessageSub = QStringLiteral("120 KB");
  list.Progress = 37;
}

// A restored list's rows against the rows saved: every saved field the same (a null text comes back
// empty), the check marks too (nothing else brings them back); what is not saved (loaded flags,
// scaled pictures) starts afresh.
void ExpectRowsSaved(const LargeListRows& b, const LargeListRows& a) {
  ASSERT_EQ(b.Count(), a.Count());
  for (int i = 0; i < a.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b.Title[i], a.Title[i]);
    EXPECT_EQ(b.Tag[i], a.Tag[i]);
    EXPECT_EQ(b.Tag2[i], a.Tag2[i]);
    EXPECT_EQ(b.Kind.At(i).toString(), a.Kind.At(i).toString());
    EXPECT_EQ(b.SubTitle[i], a.SubTitle[i]);
    EXPECT_EQ(b.Note[i], a.Note[i]);
    EXPECT_EQ(b.HasDivider[i], a.HasDivider[i]);
    EXPECT_EQ(b.ButtonPlay[i], a.ButtonPlay[i]);
    EXPECT_EQ(b.ButtonAdd[i], a.ButtonAdd[i]);
    EXPECT_EQ(b.Indent[i], a.Indent[i]);
    EXPECT_EQ(b.RowVisible[i], a.RowVisible[i]);
    EXPECT_EQ(b.Highlighted[i], a.Highlighted[i]);
    EXPECT_EQ(b.Unplayed[i], a.Unplayed[i]);
    EXPECT_EQ(b.Directory[i], a.Directory[i]);
    EXPECT_EQ(b.IconID[i], a.IconID[i]);
    EXPECT_EQ(b.RowChecked[i], a.RowChecked[i]);
    EXPECT_FALSE(b.Loaded[i]);
    EXPECT_EQ(b.pIconCache[i], nullptr);
  }
}

TEST_F(LargeListState, EveryRowAndSettingComesBackButPicturesAndLoading) {
  Fill(list);
  const PicturePtr cover = Picture::Create(8, 8);
  icons.insert(list.rows.IconID[0] + "|level", cover);
  restored.AddRows(5);  // whatever was there goes
  restored.ClearRecords();
  restored.LoadState(list.SaveState());

  ASSERT_EQ(restored.ListCount(), 3);
  ExpectRowsSaved(restored.rows, list.rows);
  EXPECT_EQ(restored.Icon(0), cover);    // still cached for this level
  EXPECT_EQ(restored.Icon(1), nullptr);  // not cached: the row loader fetches it again
  EXPECT_TRUE(restored.AlternatingRows);
  EXPECT_TRUE(restored.AutofitRows);
  EXPECT_EQ(restored.ListIndex(), 1);
  EXPECT_EQ(restored.ScrollPosition(), 0.1 + 0.2);
  EXPECT_EQ(restored.Scale, 0.75);
  EXPECT_EQ(restored.EmptyMessage(), "Empty");
  EXPECT_EQ(restored.EmptyMessageSub, "120 KB");
  EXPECT_EQ(restored.Progress, 37);
  EXPECT_EQ(restored.log, QStringList{"DeletedAllRows"});  // and no SelectionChanged, no repaint
  EXPECT_TRUE(restored.drawnRows.empty());
}

// The state is written straight into bytes for speed; they are the very bytes a key list of the
// same items gives, so every reader of stored states (key lists included) keeps reading them.
// The key list's bytes for `list`'s state, item by item.
QByteArray KeyListBytesOf(LargeList& list) {
  KeyList expected = KeyList::BinaryWriter();
  expected.AddItem("alt", list.AlternatingRows);
  expected.AddItem("li", list.ListIndex());
  expected.AddItem("sp", list.ScrollPosition());
  expected.AddItem("scale", list.Scale);
  expected.AddItem("auto", list.AutofitRows);
  expected.AddItem("emsg", list.EmptyMessage());
  expected.AddItem("emsg_sub", list.EmptyMessageSub);
  expected.AddItem("prg", list.Progress);
  const LargeListRows& r = list.rows;
  for (int i = 0; i < r.Count(); ++i) {
    KeyList row = KeyList::BinaryWriter();
    row.AddItem("k", LargeListRows::KindText(r.Kind[i]));
    row.AddItem("t", r.Tag[i]);
    row.AddItem("2", r.Tag2[i]);
    row.AddItem("n", r.Title[i]);
    row.AddItem("d", bool(r.HasDivider[i]));
    row.AddItem(">", bool(r.ButtonPlay[i]));
    row.AddItem("+", r.ButtonAdd[i]);
    row.AddItem("i", r.Indent[i]);
    row.AddItem("e", r.Note[i]);
    row.AddItem("s", r.SubTitle[i]);
    row.AddItem("v", bool(r.RowVisible[i]));
    row.AddItem("h", bool(r.Highlighted[i]));
    row.AddItem("u", bool(r.Unplayed[i]));
    row.AddItem("f", bool(r.Directory[i]));
    row.AddItem("ico", r.IconID[i]);
    if (r.RowChecked[i]) row.AddItem("c", *r.RowChecked[i]);
    expected.AddItem("item", row.GetData());
  }
  return expected.GetData();
}

TEST_F(LargeListState, TheStateIsTheKeyListOfTheSettingsAndOneRecordPerRow) {
  Fill(list);
  list.AddRow(QString(300, QLatin1Char('w')));  // a title longer than one length byte holds
  EXPECT_EQ(list.SaveState().toHex(), KeyListBytesOf(list).toHex());
  // Lengths in four bytes: the rows, and the settings before them, are written in that width too.
  list.EmptyMessageSub = QStringLiteral("a message of a few words");
  list.AddRow(QString(70000, QChar(u'é')));
  EXPECT_EQ(list.SaveState().toHex(), KeyListBytesOf(list).toHex());
  // Every length back in one byte: the widths follow the longest value each time.
  LargeList small;
  small.AddRow(QStringLiteral("x"));
  small.SetEmptyMessage(QStringLiteral("none"));
  EXPECT_EQ(small.SaveState().toHex(), KeyListBytesOf(small).toHex());
}

// Fill's rows and one more whose stored title holds bytes that are not UTF-8 and a character
// outside the BMP, a tag that only reads as text, a number as kind, a negative indent.
void FillWithStoredOddities(LargeList& list) {
  Fill(list);
  list.AddRow(StoredText::FromBytes("Caf\xc3\xa9 \xf0\x9f\x8e\xb5 \xff\xfe"), QStringLiteral("007"), 12.5, false,
              nullptr);
  LargeListRows& r = list.rows;
  r.Tag2[3] = QStringLiteral("-12");
  r.IconID[3] = QByteArrayLiteral("abc");
  r.SubTitle[3] = QStringLiteral("");
  r.Indent[3] = -3;
  // The list numbers icon keys across all its lists; these are fixed.
  for (int i = 0; i < 3; ++i) r.IconID[size_t(i)] = QByteArray::number(i + 1);
}

// A state as this program has written it (FillWithStoredOddities). The browser keeps states across a
// session's history, so whatever the writer and reader become, these bytes must read back to the
// same rows and settings, and be written again byte for byte.
const char kStoredState[] =
    "0103616c740454727565026c690131027370122e3330303030303030303030303030303034057363616c65032e3735046175"
    "746f045472756504656d736705456d70747908656d73675f73756206313230204b4203707267023337046974656d8101016b"
    "03616c62017404413142320132097365636f6e64206964016e0a416262657920526f616401640454727565013e0454727565"
    "012b076661765f61646401690132016502313701731454686520426561746c657320e2809420313936390176045472756501"
    "68045472756501750454727565016604547275650369636f0131046974656d6101016b03736e6701740135013200016e0b48"
    "696464656e20736f6e6701640546616c7365013e0546616c7365012b0372656d01690001650001730001760546616c736501"
    "680546616c736501750546616c736501660546616c73650369636f0132046974656d7601016b0375726c017420687474703a"
    "2f2f726164696f2e6578616d706c652f613f623d3126633d3c323e013200016e0653747265616d01640546616c7365013e05"
    "46616c7365012b000169000165000173000176045472756501680546616c736501750546616c736501660454727565036963"
    "6f0133046974656d6801016b0431322e350174033030370132032d3132016e0d436166c3a920f09f8eb520fffe0164054661"
    "6c7365013e0546616c7365012b000169022d330165000173000176045472756501680546616c736501750546616c73650166"
    "04547275650369636f03616263";

TEST_F(LargeListState, AStateWrittenBeforeReadsBackAndIsWrittenAgainByteForByte) {
  const QByteArray stored = QByteArray::fromHex(kStoredState);
  FillWithStoredOddities(list);
  // Written before check marks were kept: its rows come back without check boxes.
  for (size_t r = 0; r < list.rows.RowChecked.size(); ++r) list.rows.RowChecked[r].reset();
  EXPECT_EQ(list.SaveState().toHex(), stored.toHex());

  restored.AddRows(2);
  restored.LoadState(stored);
  ExpectRowsSaved(restored.rows, list.rows);
  EXPECT_EQ(StoredText::ToBytes(restored.rows.Title.At(3)), QByteArray("Caf\xc3\xa9 \xf0\x9f\x8e\xb5 \xff\xfe"));
  EXPECT_EQ(restored.rows.Kind.At(3).toString(), "12.5");
  EXPECT_EQ(restored.ListIndex(), 1);
  EXPECT_EQ(restored.ScrollPosition(), 0.1 + 0.2);
  EXPECT_EQ(restored.EmptyMessage(), "Empty");
  EXPECT_EQ(restored.SaveState().toHex(), stored.toHex());
}

// Lists of every kind of content, to save and restore.
struct FillCase {
  const char* name;
  std::function<void(LargeList&)> fill;
};
const std::vector<FillCase>& FillCases() {
  static const std::vector<FillCase> cases = {
      {"empty", [](LargeList&) {}},
      {"hidden rows",
       [](LargeList& l) {
         for (int i = 0; i < 6; ++i) l.AddRow(QStringLiteral("r%1").arg(i), i, QStringLiteral("sng"), false, nullptr);
         for (int i : {0, 2, 5}) l.rows.RowVisible[size_t(i)] = false;
       }},
      {"selection and scroll position",
       [](LargeList& l) {
         for (int i = 0; i < 40; ++i) l.AddRow(QStringLiteral("r%1").arg(i));
         l.SetListIndex(31, false, false);
         l.SetScrollPosition(1.0 / 3);
       }},
      {"rows in a sorted order of their own",
       [](LargeList& l) {
         for (int i = 9; i >= 0; --i) {
           l.AddRow(QStringLiteral("t%1").arg(i), 1000 - i, QStringLiteral("alb"), false, nullptr);
         }
       }},
      {"every field and stored oddities", [](LargeList& l) { FillWithStoredOddities(l); }},
      {"runs of rows repeating the previous row's texts, and texts alike but for their ends",
       [](LargeList& l) {
         const char* subtitles[] = {"Album", "Album", "Album", "Album B", "Album", "Albu", "", ""};
         const char* tags[] = {"x1", "x1", "x2", "x2", "7", "7", "x2", "07"};
         for (int i = 0; i < 8; ++i) {
           const QString kind = i < 4 ? QStringLiteral("sng") : QStringLiteral("sn");
           l.AddRow(QStringLiteral("t"), QString::fromLatin1(tags[i]), kind, false, nullptr);
           l.rows.SubTitle[size_t(i)] = QString::fromLatin1(subtitles[i]);
           l.rows.Note[size_t(i)] = subtitles[7 - i];
           l.rows.Tag2[size_t(i)] = QString::fromLatin1(tags[7 - i]);
           l.rows.IconID[size_t(i)] = QByteArray(tags[i / 2]);
           l.rows.ButtonAdd[size_t(i)] = i % 3 ? QStringLiteral("add") : QStringLiteral("rem");
         }
       }},
      {"many mixed rows",
       [](LargeList& l) {
         const QVariant kinds[] = {QStringLiteral("sng"), QStringLiteral("pls"), QVariant(), 3};
         for (int i = 0; i < 2000; ++i) {
           l.AddRow(i % 7 ? QStringLiteral("Title %1 é").arg(i) : QString(), i % 5 ? QVariant(i * 31) : QVariant("x"),
                    kinds[i % 4], false, nullptr);
           l.rows.SubTitle[size_t(i)] = QString(i % 300, QChar(u'a' + i % 26));  // some past one length byte
           l.rows.ButtonAdd[size_t(i)] = i % 3 ? QStringLiteral("add") : QString();
           l.rows.Tag2[size_t(i)] = i % 2 ? QString::number(-i) : QStringLiteral("persistent");
           l.rows.Note[size_t(i)] = i % 11 ? QString() : QStringLiteral("");
           l.rows.Indent[size_t(i)] = i % 4;
           l.rows.RowVisible[size_t(i)] = i % 9 != 0;
         }
         l.SetListIndex(1500, false, false);
       }},
  };
  return cases;
}

// Saving, restoring into another list and saving again: the same rows, view and bytes, whatever the
// list holds.
TEST_F(LargeListState, ARestoredListIsTheSavedListAndSavesTheSameBytes) {
  for (const FillCase& c : FillCases()) {
    SCOPED_TRACE(c.name);
    LargeList saved;
    saved.OpenControl();
    c.fill(saved);
    const QByteArray state = saved.SaveState();
    LargeListTestList back;
    back.OpenControl();
    back.AddRows(3);  // whatever was there goes
    back.LoadState(state);
    ExpectRowsSaved(back.rows, saved.rows);
    EXPECT_EQ(back.ListIndex(), saved.ListIndex());
    EXPECT_EQ(back.ScrollPosition(), saved.ScrollPosition());
    EXPECT_EQ(back.SaveState(), state);
  }
}

// The browser reads the scroll position of stored states with a key list of its own.
TEST_F(LargeListState, TheScrollPositionReadsBackExactlyFromTheStoredText) {
  for (const double position : {0.0, 1.0, 0.1 + 0.2, 1.0 / 3, 2.5e-7, -0.25}) {
    list.SetScrollPosition(position);
    KeyList stored;
    stored.AddData(list.SaveState());
    EXPECT_EQ(KeyList::ToDouble(stored.GetItem("sp")), position);
  }
}

TEST_F(LargeListState, AnEmptyListKeepsItsMessagesAndAnEmptyTextChangesNothing) {
  list.SetEmptyMessage(QStringLiteral("No songs"));
  list.Progress = 5;
  const QByteArray state = list.SaveState();
  KeyList stored;
  stored.AddData(state);
  EXPECT_EQ(stored.ItemCount(), 8);
  const char* keys[] = {"alt", "li", "sp", "scale", "auto", "emsg", "emsg_sub", "prg"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(stored.GetItemKey(i), keys[i]);

  restored.AddRows(2);
  restored.LoadState(state);
  EXPECT_EQ(restored.ListCount(), 0);
  EXPECT_EQ(restored.EmptyMessage(), "No songs");
  EXPECT_EQ(restored.Progress, 5);

  restored.AddRows(2);
  restored.Progress = 9;
  restored.ClearRecords();
  restored.LoadState(QByteArray());
  EXPECT_EQ(restored.ListCount(), 2);
  EXPECT_EQ(restored.Progress, 9);
  EXPECT_TRUE(restored.log.isEmpty());
}

TEST_F(LargeListState, AKindThatWasANumberComesBackAsItsText) {
  struct Case {
    QVariant kind;
    QString text;
  } cases[] = {{5, "5"}, {2.5, "2.5"}, {QStringLiteral("pls"), "pls"}, {QVariant(), ""}};
  for (const Case& c : cases) list.AddRow(QStringLiteral("r"), QVariant(), c.kind, false, nullptr);
  restored.LoadState(list.SaveState());
  for (int i = 0; i < std::ssize(cases); ++i) {
    EXPECT_EQ(restored.rows.Kind.At(i).typeId(), QMetaType::QString) << i;
    EXPECT_EQ(restored.rows.Kind.At(i).toString(), cases[i].text) << i;
  }
}

// The stored lengths take the narrowest width that holds the longest value, the nested rows included.
TEST_F(LargeListState, TheWidthByteFollowsTheLongestValue) {
  struct Case {
    int titleLength;
    char width;
  } cases[] = {
      {10, 1},    {150, 1},   {230, 2},    // the title is short, but its row with the other fields is not
      {300, 2},   {65000, 2}, {65500, 4},  // the row's own lengths fit two bytes, the row as a value does not
      {70000, 4},
  };
  for (const Case& c : cases) {
    LargeList l;
    l.AddRow(QString(c.titleLength, QLatin1Char('x')));
    const QByteArray state = l.SaveState();
    EXPECT_EQ(state[0], c.width) << c.titleLength;
    LargeListTestList back;
    back.LoadState(state);
    ASSERT_EQ(back.ListCount(), 1);
    EXPECT_EQ(back.rows.Title.At(0).size(), c.titleLength);
  }
}

TEST_F(LargeListState, TheSavedSelectionIsLimitedToTheRestoredRowsWithoutAnEvent) {
  struct Case {
    int saved, rows, restored;
  } cases[] = {{99, 3, 2}, {-1, 3, -1}, {1, 3, 1}, {4, 0, -1}};
  for (const Case& c : cases) {
    KeyList state;
    state.BinaryFormat = true;
    state.OptimizeBinaryLengthData = true;
    state.AddItem("li", c.saved);
    for (int i = 0; i < c.rows; ++i) {
      KeyList row;
      row.BinaryFormat = true;
      row.OptimizeBinaryLengthData = true;
      row.AddItem("n", QStringLiteral("row %1").arg(i));
      state.AddItem("item", row.GetData());
    }
    LargeListTestList l;
    l.OpenControl();
    l.LoadState(state.GetData());
    EXPECT_EQ(l.ListCount(), c.rows);
    EXPECT_EQ(l.ListIndex(), c.restored) << c.saved;
    EXPECT_FALSE(l.log.contains(QStringLiteral("SelectionChanged")));
    // Settings the state does not hold read as empty text: nothing, zero, not the emptied list's values.
    EXPECT_EQ(l.Scale, 0.0);
    EXPECT_EQ(l.Progress, 0);
  }
}

TEST_F(LargeListState, TheSavedScrollPositionHoldsOverTheSelectionsScroll) {
  list.AddRows(3);
  list.SetListIndex(2, false, false);
  list.SetScrollPosition(0.2);
  restored.scrollOnSelect = 0.9;  // bringing row 2 into view would scroll elsewhere
  restored.LoadState(list.SaveState());
  EXPECT_EQ(restored.ScrollPosition(), 0.2);
}

TEST_F(LargeListState, WhileDeletingIsPreventedRestoredRowsFollowThoseThere) {
  list.AddRow(QStringLiteral("saved"));
  restored.AddRow(QStringLiteral("there"));
  restored.PreventDeleteAllRows = true;
  restored.LoadState(list.SaveState());
  ASSERT_EQ(restored.ListCount(), 2);
  EXPECT_EQ(restored.rows.Title[0], "there");
  EXPECT_EQ(restored.rows.Title[1], "saved");
}

// The view's settings against another list's.
void ExpectViewAlike(const LargeList& b, const LargeList& a) {
  EXPECT_EQ(b.ListIndex(), a.ListIndex());
  EXPECT_EQ(b.ScrollPosition(), a.ScrollPosition());
  EXPECT_EQ(b.Scale, a.Scale);
  EXPECT_EQ(b.AlternatingRows, a.AlternatingRows);
  EXPECT_EQ(b.AutofitRows, a.AutofitRows);
  EXPECT_EQ(b.EmptyMessage(), a.EmptyMessage());
  EXPECT_EQ(b.EmptyMessageSub, a.EmptyMessageSub);
  EXPECT_EQ(b.Progress, a.Progress);
}

// The history holds the rows themselves. Whatever the list holds, a state taken (the list left) or
// kept (the list stays) brings back what the stored form of the same list brings back, and the
// list then stores the very bytes the list it came from stored.
TEST_F(LargeListState, AStateHoldingTheRowsBringsBackWhatTheStoredFormBringsBack) {
  for (const FillCase& c : FillCases()) {
    for (const bool take : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (take ? ", taken" : ", kept"));
      LargeListTestList source;
      source.OpenControl();
      c.fill(source);
      const QByteArray stored = source.SaveState();
      LargeListTestList fromStored;
      fromStored.OpenControl();
      fromStored.LoadState(stored);

      const quint64 generation = source.RowsGeneration();
      ::LargeListState state = take ? source.TakeState() : source.KeepState();
      EXPECT_EQ(state.RowCount(), fromStored.ListCount());
      EXPECT_EQ(state.ScrollPosition(), fromStored.ScrollPosition());
      if (take) {
        // Left as DeleteAllRows leaves it: row numbers taken before name no row now.
        EXPECT_EQ(source.ListCount(), 0);
        EXPECT_EQ(source.ListIndex(), -1);
        EXPECT_NE(source.RowsGeneration(), generation);
        EXPECT_EQ(source.log, QStringList{"DeletedAllRows"});
      } else {
        EXPECT_EQ(source.SaveState(), stored);
        EXPECT_TRUE(source.log.isEmpty());
      }

      LargeListTestList back;
      back.OpenControl();
      back.AddRows(3);  // whatever was there goes
      back.LoadState(std::move(state));
      ExpectRowsSaved(back.rows, fromStored.rows);
      ExpectViewAlike(back, fromStored);
      EXPECT_EQ(back.LastIndex, fromStored.LastIndex);
      EXPECT_EQ(back.SaveState(), stored);
      EXPECT_FALSE(back.log.contains(QStringLiteral("SelectionChanged")));
    }
  }
}

// A row's check mark stays with it; what the stored form does not keep starts afresh: the
// pictures (a level kept in the history holds none: shown again, a row takes its picture from the
// owner's icon cache as it is drawn, or is loaded again), the loaded flag (the row loader reads the
// row again: a rating changed meanwhile shows) and the place on the screen.
TEST_F(LargeListState, ATakenRowLetsItsPictureGoAndTakesItFromTheCacheWhenShownAgain) {
  Fill(list);
  const PicturePtr cover = Picture::Create(8, 8);
  icons.insert(list.rows.IconID[0] + "|level", cover);  // the owner's cache still holds this one
  list.rows.pIcon[0] = cover;
  list.rows.pIconCache[0] = Picture::Create(4, 4);
  std::weak_ptr<Picture> uncached = Picture::Create(8, 8);
  list.rows.pIcon[1] = uncached.lock();
  list.rows.Loaded[1] = true;
  list.rows.RowOnScreen[0] = true;
  list.rows.RowBottom[0] = 40;
  list.rows.RowMaxX[0] = 90;
  list.rows.ColumnRow[0] = 2;

  const ::LargeListState copy = list.KeepState();
  EXPECT_EQ(list.Icon(0), cover);  // the list showing the rows keeps what it shows
  ::LargeListState state = list.TakeState();
  EXPECT_TRUE(uncached.expired());  // neither the state nor its copy holds a picture
  restored.LoadState(std::move(state));
  ASSERT_EQ(restored.ListCount(), 3);
  EXPECT_EQ(restored.rows.RowChecked[0], true);
  EXPECT_EQ(restored.rows.RowChecked[1], false);
  EXPECT_EQ(restored.rows.RowChecked[2], std::nullopt);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(restored.Icon(i), nullptr);
    EXPECT_EQ(restored.rows.pIconCache[size_t(i)], nullptr);
    EXPECT_FALSE(restored.rows.Loaded[size_t(i)]);
    EXPECT_FALSE(restored.rows.RowOnScreen[size_t(i)]);
    EXPECT_EQ(restored.rows.RowBottom[size_t(i)], -1);
    EXPECT_EQ(restored.rows.RowMaxX[size_t(i)], -1);
    EXPECT_EQ(restored.rows.ColumnRow[size_t(i)], 0);
  }
  // As the rows are drawn: the cached picture comes back, the other row waits for the loader.
  restored.TakeCachedIcon(0);
  restored.TakeCachedIcon(1);
  EXPECT_EQ(restored.Icon(0), cover);
  EXPECT_EQ(restored.Icon(1), nullptr);
}

// Copies share the rows: restoring one leaves the others as they were, however often and in
// whatever order they are restored, and the last one left hands its rows over.
TEST_F(LargeListState, CopiesOfAStateEachBringBackTheSameRows) {
  Fill(list);
  const QByteArray stored = list.SaveState();
  ::LargeListState state = list.TakeState();
  ::LargeListState copy = state;
  for (::LargeListState* s : {&copy, &state, &copy, &state}) {
    LargeListTestList back;
    back.LoadState(*s);
    EXPECT_EQ(back.SaveState(), stored);
  }
  LargeListTestList first, last;
  first.LoadState(std::move(state));
  last.LoadState(std::move(copy));
  EXPECT_EQ(first.SaveState(), stored);
  EXPECT_EQ(last.SaveState(), stored);
}

// While deleting is prevented the list keeps its rows: taking its state copies them, and a
// restored state's rows follow those there, as with the stored form.
TEST_F(LargeListState, WhileDeletingIsPreventedATakenStateCopiesTheRows) {
  list.AddRow(QStringLiteral("saved"));
  list.PreventDeleteAllRows = true;
  ::LargeListState state = list.TakeState();
  EXPECT_EQ(list.ListCount(), 1);
  EXPECT_TRUE(list.log.isEmpty());
  restored.AddRow(QStringLiteral("there"));
  restored.PreventDeleteAllRows = true;
  restored.LoadState(std::move(state));
  ASSERT_EQ(restored.ListCount(), 2);
  EXPECT_EQ(restored.rows.Title[0], "there");
  EXPECT_EQ(restored.rows.Title[1], "saved");
  EXPECT_EQ(restored.LastIndex, 1);
}

TEST_F(LargeListState, AnEmptyStateChangesNothing) {
  restored.AddRows(2);
  restored.Progress = 9;
  restored.ClearRecords();
  restored.LoadState(::LargeListState());
  EXPECT_EQ(restored.ListCount(), 2);
  EXPECT_EQ(restored.Progress, 9);
  EXPECT_TRUE(restored.log.isEmpty());
  // An emptied list's state is no empty state: it brings back the messages of the empty list.
  list.SetEmptyMessage(QStringLiteral("No songs"));
  restored.LoadState(list.TakeState());
  EXPECT_EQ(restored.ListCount(), 0);
  EXPECT_EQ(restored.EmptyMessage(), "No songs");
}

}  // namespace
