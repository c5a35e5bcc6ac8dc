// The marks on the rows that lead to the playing track.
#include "BrowserLibraryFixture.h"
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
