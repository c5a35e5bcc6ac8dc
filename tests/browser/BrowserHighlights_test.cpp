// The marks on the rows that lead to the playing track.
#include "BrowserLibraryFixture.h"
#include "browser/BrowserHighlightIndex.h"
#include "browser/BrowserHistorySnapshot.h"
#include "controls/ScreenSurface.h"

namespace {

class BrowserHighlights : public BrowserLibraryFixture {
 protected:
  void Rows(std::initializer_list<std::array<const char*, 4>> rows) {  // title, tag, tag2, kind
    list->DeleteAllRows();
    for (const auto& r : rows) {
      list->AddRow(r[0], r[1], r[3], false, nullptr);
      list->rows.Tag2.back() = r[2];
    }
  }
  QStringList Marked() const { return Where(list->rows.Highlighted); }
};

TEST_F(BrowserHighlights, MarksTheLowestPlaylistOnThePathAndTheSongByItsEntry) {
  Playing().sCurrentPlaylistID = "M";  // inside the folder F
  Playing().sCurrentTrackID = "2";
  Playing().sCurrentTrackIndex = "8";
  Rows({{"Mixes", "F", "", "pls"},
        {"Morning Mix", "M", "", "pls"},
        {"Road Trip", "R", "", "pls"},
        {"B once", "2", "5", "sng"},
        {"B twice", "2", "8", "sng"},
        {"Other", "3", "8", "sng"}});
  Browser::UpdateHighlights(false, 0);
  EXPECT_EQ(Marked(), (QStringList{"Morning Mix", "B twice"}));

  // The playlist not shown: its folder is marked. No track on display: no song is marked.
  Playing().sCurrentTrackID.clear();
  Rows({{"Mixes", "F", "", "pls"}, {"B", "2", "8", "sng"}});
  Browser::UpdateHighlights(false, 0);
  EXPECT_EQ(Marked(), QStringList{"Mixes"});

  // Nothing known of the playlist: songs are still compared.
  Playing().sCurrentPlaylistID.clear();
  Playing().sCurrentTrackID = "2";
  Browser::UpdateHighlights(false, 0);
  EXPECT_EQ(Marked(), QStringList{"B"});
}

TEST_F(BrowserHighlights, InsideAPodcastOnThePathEveryEntryOfTheTrackAndItsShowAreMarked) {
  Playing().sCurrentPlaylistID = "POD";
  Playing().sCurrentTrackID = "2";
  Playing().sCurrentTrackIndex = "1";
  Playing().que.album = "Show";
  Browser::sHistoryTarget.last() = "POD";
  Rows({{"Show", "", "", "alm"}, {"Other show", "", "", "alm"}, {"e1", "2", "5", "sng"}, {"e2", "2", "6", "sng"}});
  Browser::UpdateHighlights(false, 0);
  EXPECT_EQ(Marked(), (QStringList{"Show", "e1", "e2"}));
}

TEST_F(BrowserHighlights, ScrollsAndRedrawsOnlyAsAsked) {
  list->resize(200, 100);
  Playing().sCurrentTrackID = "30";
  Playing().sCurrentTrackIndex = "8";
  Rows({});
  for (int i = 0; i < 40; ++i) list->AddRow(QString::number(i), QString::number(i), "sng", false, nullptr);
  list->rows.Tag2[30] = "8";
  ScreenSurface s(200, 100, 1);
  list->Draw(s.g, -1, -1, -1, -1);      // the layout the scrolling reads
  Browser::UpdateHighlights(false, 1);  // a change: scrolls to the mark
  const double scrolled = list->ScrollPosition();
  EXPECT_GT(scrolled, 0);
  list->SetScrollPosition(0);
  Browser::UpdateHighlights(false, 1);  // no change: stays
  EXPECT_EQ(list->ScrollPosition(), 0);
  Browser::UpdateHighlights(false, 2);  // always scrolls to a mark
  EXPECT_EQ(list->ScrollPosition(), scrolled);
  list->DeleteAllRows();
  Browser::UpdateHighlights(true, 2);  // an empty list: nothing at all
  EXPECT_EQ(list->ListCount(), 0);
}

}  // namespace

namespace {

// The rows of a level built elsewhere and indexed there, then put into the list behind the list's
// own rows, as a fill does: the marks through the index are those a walk over every row gives,
// from one track change to the next.
class BrowserHighlightsIndexed : public BrowserHighlights {
 protected:
  static LargeListRows Built() {
    LargeListRows rows;
    const auto add = [&](const char* title, const char* tag, const char* tag2, const char* kind) {
      const int row = rows.Append(LargeListRows::NewRow{title, tag, QVariant(QString(kind))});
      rows.Tag2[size_t(row)] = tag2;
    };
    add("Show", "", "", "alm");
    add("A", "2", "5", "sng");
    add("A again", "2", "8", "sng");
    add("Word key", "abc", "1", "sng");
    add("Padded key", "007", "1", "sng");
    add("Seven", "7", "1", "sng");
    add("Road Trip", "R", "", "pls");
    return rows;
  }
  // The list's own rows, then the built ones (one of them marked already, when asked); indexed when
  // asked.
  void Fill(bool indexed, int markedBuiltRow = -1) {
    Rows({{"Mixes", "F", "", "pls"}, {"Morning Mix", "M", "", "pls"}});
    LargeListRows built = Built();
    if (markedBuiltRow >= 0) built.Highlighted[size_t(markedBuiltRow)] = true;
    auto index = std::make_shared<BrowserHighlightIndex>(BrowserHighlightIndex::Of(built));
    list->AppendRows(std::move(built));
    if (indexed) Browser::TakeHighlightIndex(list.get(), index, 2, 2);
  }
  struct Case {
    const char* playlist;
    const char* track;
    const char* entry;
    const char* album;
    bool podcastOnPath;
  };
  void Play(const Case& c) {
    Playing().sCurrentPlaylistID = c.playlist;
    Playing().sCurrentTrackID = c.track;
    Playing().sCurrentTrackIndex = c.entry;
    Playing().que.album = c.album;
    Browser::sHistoryTarget.last() = c.podcastOnPath ? c.playlist : "";
  }
};

TEST_F(BrowserHighlightsIndexed, MarkTheRowsAWalkMarksFromChangeToChange) {
  const std::vector<Case> cases = {
      {"M", "2", "8", "", false},       // the playlist and the song by its entry
      {"R", "2", "5", "", false},       // another entry, a playlist among the built rows
      {"F", "ABC", "1", "", false},     // a word key, letter case aside
      {"", "007", "1", "", false},      // a key kept as written, not as its number
      {"", "7", "1", "", false},        // the number, not the padded key
      {"POD", "2", "1", "Show", true},  // a podcast on the path: its show and every entry
      {"", "", "", "", false},          // nothing playing: every mark goes
      {"M", "2", "8", "", false},
  };
  std::vector<QStringList> walked;
  for (const Case& c : cases) {
    Play(c);
    Fill(false);
    Browser::UpdateHighlights(false, 0);
    walked.push_back(Marked());
  }
  Play(cases[0]);
  Fill(true, 3);  // a row marked as it was built is unmarked through the index
  for (size_t i = 0; i < cases.size(); ++i) {
    Play(cases[i]);
    Browser::UpdateHighlights(false, 0);
    EXPECT_EQ(Marked(), walked[i]) << "case " << i;
  }
  EXPECT_FALSE(walked[0].isEmpty());
  EXPECT_EQ(walked[5], (QStringList{"Show", "A", "A again"}));
}

TEST_F(BrowserHighlightsIndexed, MarksComeBackWithTheRowsFromTheHistory) {
  const Case first{"M", "2", "8", "", false}, second{"R", "2", "5", "", false};
  const auto walk = [this](const Case& c) {
    Play(c);
    Fill(false);
    Browser::UpdateHighlights(false, 0);
    return Marked();
  };
  const QStringList firstMarks = walk(first), secondMarks = walk(second);
  ASSERT_NE(firstMarks, secondMarks);

  Play(first);
  Browser::LeaveHistoryLevel();
  Fill(true);
  Browser::AddHistory("Level", "pls", "X");
  const int level = Browser::iHistoryPosition;
  Browser::UpdateHighlights(false, 0);
  EXPECT_EQ(Marked(), firstMarks);
  // Away and back: the marks come back with the rows and follow the next change.
  Browser::HistoryJumpTo(0);
  const BrowserHistorySnapshot copy = BrowserHistorySnapshot::Take();  // shares the level's rows
  Browser::HistoryJumpTo(level);
  EXPECT_EQ(Marked(), firstMarks);
  Play(second);
  Browser::UpdateHighlights(false, 0);
  EXPECT_EQ(Marked(), secondMarks);
  // The copy's rows, still marked for the first track, come back marked for the second.
  Browser::HistoryJumpTo(0);
  copy.Restore();
  Browser::HistoryJumpTo(level);
  EXPECT_EQ(Marked(), secondMarks);
}

TEST_F(BrowserHighlightsIndexed, RowsAddedSinceTheIndexAreMarkedToo) {
  Play({"", "9", "1", "", false});
  Fill(true);
  Browser::UpdateHighlights(false, 0);
  EXPECT_TRUE(Marked().isEmpty());
  list->AddRow("Nine", "9", "sng", false, nullptr);
  list->rows.Tag2.back() = "1";
  Browser::UpdateHighlights(false, 0);
  EXPECT_EQ(Marked(), QStringList{"Nine"});
  // Refilled: the index of the rows before is not used for the new ones.
  Fill(false);
  list->AddRow("Nine", "9", "sng", false, nullptr);
  list->rows.Tag2.back() = "1";
  Browser::UpdateHighlights(false, 0);
  EXPECT_EQ(Marked(), QStringList{"Nine"});
}

}  // namespace
