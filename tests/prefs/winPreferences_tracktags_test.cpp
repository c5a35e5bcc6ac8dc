// The Track Tags section: the rows each line offers, the grey labels, Solid Tags previewed at
// once, and OK writing the changed lines with one status check.
#include "core/TrackDisplayModule.h"
#include "prefs/PrefsFrameFixture.h"
#include "prefs/TrackTagLines.h"
#include "support/QtPrinters.h"

namespace {

// Runs the four track line popups and the Solid Tags box from filling to OK or Cancel. Four
// different tags are stored before the window opens, because the popups take their rows from them
// when the sections are filled. The tests then work the window's controls and read the outcome
// from the stored lines, the preferences and the host's list of calls.
class TrackTags : public PrefsFrameTest {
 protected:
  void SetUp() override {
    PrefsFrameTest::SetUp();
    panes.reset();  // the panes' own steps
    TrackDisplayModule::sTrackLine1 = "nam";
    TrackDisplayModule::sTrackLine2 = "art";
    TrackDisplayModule::sTrackLine3 = "alm";
    TrackDisplayModule::sTrackLine4 = "yer";
  }
  // Opens on the Presentation pane with its sections filled.
  void OpenSections() {
    Open(1);
    window->bvlTogglePresentationMore()->click();
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    ASSERT_EQ(window->iLoadedList, (QList<int>{21, 31}));
  }
  QStringList Rows(int member) const { return window->popTrackInfo(member)->InitialValue(); }
  int RowOf(int member, const QString& text) const { return window->popTrackInfo(member)->findText(text); }
  QList<quint32> LabelColours() const {
    QList<quint32> out;
    // The mask drops the alpha byte, so colours compare as plain 0xRRGGBB.
    for (Label* l : {window->stTag1(), window->stTag2(), window->stTag3(), window->stTag4()})
      out << (l->TextColor().ToQRgb() & 0xFFFFFF);
    return out;
  }
};

TEST_F(TrackTags, EachLineOffersItsTagsAndShowsTheStoredOne) {
  OpenSections();
  const QStringList common = {"Title", "Artist", "Album", "Year", "-", "Album Artist", "Composer"};
  EXPECT_EQ(Rows(0), common);
  EXPECT_EQ(Rows(1), (common + QStringList{"-", "(Empty)"}));
  EXPECT_EQ(Rows(2), (common + QStringList{"-", "(Empty)"}));
  EXPECT_EQ(Rows(3), (common + QStringList{"-", "Track / Album", "Track / Playlist", "-", "(Empty)"}));
  // SetUp stores the codes of the first four common rows in row order, so line m stands on row m.
  for (int m = 0; m < 4; ++m) EXPECT_EQ(window->popTrackInfo(m)->ListIndex(), m) << m;
  EXPECT_EQ(window->popTrackInfo(3)->itemData(8).toString(), "num_alb");
  EXPECT_TRUE(window->popTrackInfo(3)->IsSeparator(10));
}

TEST_F(TrackTags, PopulatingSelectsTheLastRowOfTheCodeAndNoneWhenAbsent) {
  PopupMenu menu;
  struct Case {
    const char* current;
    int selected;
  } cases[] = {{"art", 4}, {"ART", 4}, {"cmt", -1}, {"none", -1}, {"zzz", -1}};
  for (const Case& c : cases) {
    // An unknown code takes a separator row just as an empty one does, so "alm" stays at row 3.
    winPreferences::PopulateTrackPopup(&menu, QString::fromLatin1(c.current), {"nam", "art", "", "alm", "bogus"});
    EXPECT_EQ(menu.InitialValue(), (QStringList{"Title", "Artist", "-", "Album", "-"}));
    EXPECT_EQ(menu.itemData(3).toString(), "alm");
    // The same menu is filled again, so the old rows must go first. "art" now has rows 2 and 4,
    // and the later one wins; letter case does not matter.
    winPreferences::PopulateTrackPopup(&menu, QString::fromLatin1(c.current), {"nam", "alm", "art", "", "art"});
    EXPECT_EQ(menu.ListIndex(), c.selected) << c.current;
  }
}

TEST_F(TrackTags, LabelsShowTheBrightnessOfEachLine) {
  const QList<quint32> grey = {0x000000, 0x7F7F7F, 0x7F7F7F, 0xBFBFBF};
  const QList<quint32> black = {0, 0, 0, 0};
  Preferences::SolidTags = false;
  OpenSections();
  // Filled from the setting, before the user touches anything; nothing previewed.
  EXPECT_FALSE(window->chkSolidTags()->Value());
  EXPECT_EQ(LabelColours(), grey);
  EXPECT_EQ(host.Count("RedrawDisplay"), 0);

  window->chkSolidTags()->SetValue(true);
  EXPECT_EQ(LabelColours(), black);
  EXPECT_TRUE(Preferences::SolidTags);
  // Only the last two calls count here: the buffer must be marked stale before the redraw, or the
  // old brightness could be drawn again.
  EXPECT_EQ(host.calls.mid(host.calls.size() - 2), (QStringList{"DisplayBufferNeedsUpdate", "RedrawDisplay"}));

  // Cancel brings back the brightness the display had.
  window->btnCancel()->click();
  EXPECT_FALSE(Preferences::SolidTags);
}

TEST_F(TrackTags, OkWritesTheChangedLinesAndChecksTheTrackOnceLast) {
  OpenSections();
  host.calls.clear();
  window->btnOK()->click();
  // With no line changed, OK must not ask for a track check.
  EXPECT_FALSE(host.calls.contains("CheckID(true)"));

  OpenSections();
  window->popTrackInfo(1)->SetListIndex(RowOf(1, "Year"));
  window->popTrackInfo(3)->SetListIndex(RowOf(3, "Track / Playlist"));
  host.calls.clear();
  window->btnOK()->click();
  EXPECT_EQ(TrackDisplayModule::sTrackLine1, "nam");
  EXPECT_EQ(TrackDisplayModule::sTrackLine2, "yer");
  EXPECT_EQ(TrackDisplayModule::sTrackLine4, "num_list");
  // Two lines changed, yet they share one check, which comes after everything else OK does.
  EXPECT_EQ(host.Count("CheckID(true)"), 1);
  EXPECT_EQ(host.calls.last(), "CheckID(true)");
}

TEST_F(TrackTags, ALineWithoutItsStoredTagKeepsIt) {
  TrackDisplayModule::sTrackLine1 = "none";
  TrackDisplayModule::sTrackLine2 = "cmt";
  OpenSections();
  // Neither code has a row in its popup, so nothing is selected. OK has to take -1 as "leave the
  // line alone", or the stored tag would be lost.
  EXPECT_EQ(window->popTrackInfo(0)->ListIndex(), -1);
  EXPECT_EQ(window->popTrackInfo(1)->ListIndex(), -1);
  window->btnOK()->click();
  EXPECT_EQ(TrackDisplayModule::sTrackLine1, "none");
  EXPECT_EQ(TrackDisplayModule::sTrackLine2, "cmt");
  EXPECT_EQ(host.Count("CheckID(true)"), 0);
}

}  // namespace
