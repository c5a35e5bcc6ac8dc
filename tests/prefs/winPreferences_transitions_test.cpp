// The Transitions section: the kinds listed by name with their ratings, star clicks and drags,
// type-to-select on the program's clock, Preview's arguments, and what OK writes back.
#include <QCursor>
#include <QTest>

#include "core/Preferences.h"
#include "core/TransitionManager.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "prefs/PrefsFrameFixture.h"
#include "prefs/TransitionChoices.h"
#include "support/QtPrinters.h"

namespace {

// Drives the transition list from its filling to what OK stores: ratings by click and drag,
// selection by typing, and Preview. The rating table, the clock and the browser flag are static,
// so SetUp and TearDown reset them around each test. Ratings and settings must be in place before
// OpenSections, which fills the controls once. Most tests call the window's handlers directly and
// read the list cells, the host's calls and the stored values; two plain tests cover the
// arithmetic alone.
const QStringList kSortedNames = {"Blocky",  "Blur", "Cover",  "Dissolve",  "Fade Out/In",
                                  "Flip",    "Grid", "Reveal", "Slide",     "Spin",
                                  "Stripes", "Wall", "Zoom",   "Zoom Fade", "Zoom Push"};

class TransitionsSection : public PrefsFrameTest {
 protected:
  void SetUp() override {
    PrefsFrameTest::SetUp();
    panes.reset();  // the panes' own steps
    TestEnvironment::ClearRecordedDialogs();
    // Gives every test the same starting table, the one whose ratings are expected below, such as
    // 2 for Cover.
    TransitionManager::Load(QByteArray());
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so a manual clock or an open browser cannot leak
    // into the next test.
    Clock::UseManualClock(false);
    GlobalModule::BrowserOpen = false;
    PrefsFrameTest::TearDown();
    TransitionManager::Load(QByteArray());
  }
  void OpenSections() {
    Open(1);
    window->bvlTogglePresentationMore()->click();
    ASSERT_EQ(window->iLoadedList, (QList<int>{21, 31}));
  }
  Listbox* List() const { return window->listTransition(); }
  QStringList Names() const {
    QStringList names;
    for (int r = 0; r < List()->rowCount(); ++r) names << List()->item(r, 1)->text();
    return names;
  }
  int RowOf(const QString& name) const { return int(Names().indexOf(name)); }
  // The rating lives in the first column's user data, as its text is a single space; the second
  // column's user data holds the kind.
  qint64 Stars(int row) const { return List()->item(row, 0)->data(Qt::UserRole).toLongLong(); }
  QString SelectedName() const {
    const int row = window->SelectedTransitionRow();
    return row < 0 ? QString() : Names()[row];
  }
  // Puts the pointer `offset` pixels right of the list's left edge, over row `overRow`.
  void PointAt(int offset, int overRow) {
    // visualRect answers in viewport coordinates, so the height is mapped to the list first. The
    // offset counts from the list itself and may be negative or beyond the strip.
    const QRect cell = List()->visualRect(List()->model()->index(overRow, 0));
    QCursor::setPos(List()->mapToGlobal(QPoint(offset, List()->viewport()->mapTo(List(), cell.center()).y())));
  }
  void Select(const QString& name) { List()->setCurrentCell(RowOf(name), 1); }
};

TEST(TransitionChoices, StarOffsetsStepEveryFifthOfTheStrip) {
  // W = 63: 0 below W/5 - 8 (4.6), n stars from n x W/5 - 8 on, 5 from W - 8 (55) on.
  struct Case {
    double offset;
    int rating;
  } cases[] = {{-100, 0}, {-8, 0},   {4, 0},    {5, 1},  {17, 1}, {18, 2},
               {29.8, 3}, {42.5, 4}, {54.9, 4}, {55, 5}, {500, 5}};
  // For 63 the edges lie at 4.6, 17.2, 29.8, 42.4 and 55, and an edge belongs to the higher
  // rating. So 17 gives one star, 18 two, 29.8 three and 54.9 still four.
  for (const Case& c : cases) EXPECT_EQ(TransitionChoices::RatingAtOffset(c.offset, 63), c.rating) << c.offset;
  // A strip without width has to be its own case: the formula would put every edge at -8 and give
  // five stars.
  EXPECT_EQ(TransitionChoices::RatingAtOffset(30, 0), 0);
}

TEST(TransitionChoices, StarBandsAndPopupTables) {
  // A picture 66 pixels high holds six bands of 11, one for each rating from 0 to 5; the last runs
  // from 55 to 66.
  for (int r = 0; r <= 5; ++r) EXPECT_EQ(TransitionChoices::StarBandTop(r, 66), 11 * r);
  struct Case {
    double seconds;
    int row;
  } cases[] = {{0.25, 0}, {0.33, 1}, {1.0 / 3, -1}, {0.5, 2}, {1, 3}, {2, 4}, {0.7, -1}};
  // Only the exact stored number finds its row: 0.33 is row 1, but one third is not and gives -1.
  for (const Case& c : cases) EXPECT_EQ(TransitionChoices::RowOfDuration(c.seconds), c.row) << c.seconds;
  EXPECT_EQ(TransitionChoices::DurationOfRow(-1), 0);
  // Either sign of a kind is accepted, and the result is negative in both cases.
  EXPECT_EQ(TransitionChoices::PreviewKind(3), -3);
  EXPECT_EQ(TransitionChoices::PreviewKind(-21), -21);
}

TEST_F(TransitionsSection, ListsEveryKindByNameWithItsRatingAndSelectsTheFirst) {
  // Rated before the sections open, because the list copies the ratings when it is filled.
  TransitionManager::SetRating(-26, 4);  // Blocky
  OpenSections();
  EXPECT_EQ(Names(), kSortedNames);
  EXPECT_EQ(SelectedName(), "Blocky");
  EXPECT_TRUE(window->btnPreview()->isEnabled());
  EXPECT_EQ(List()->item(0, 0)->text(), " ");
  // The list keeps this kind as 3, while Preview passes it on as -3.
  EXPECT_EQ(List()->item(RowOf("Reveal"), 1)->data(Qt::UserRole).toLongLong(), 3);
  EXPECT_EQ(Stars(RowOf("Blocky")), 4);
  EXPECT_EQ(Stars(RowOf("Cover")), 2);  // the first Cover of the table
  EXPECT_EQ(Stars(RowOf("Zoom Fade")), 5);
  EXPECT_EQ(Stars(RowOf("Wall")), 0);  // not in the table
  List()->clearSelection();
  EXPECT_FALSE(window->btnPreview()->isEnabled());
}

TEST_F(TransitionsSection, StarCellsShowTheirRatingsBandInTheTextColour) {
  OpenSections();
  // Counts the cell's pixels drawn in red on white, and any drawn outside the 11-pixel band.
  const auto paint = [&](qint64 rating, int& outside) {
    List()->item(0, 0)->setData(Qt::UserRole, rating);
    PicturePtr cell = Picture::Create(70, 20);
    Graphics& g = cell->Surface();
    g.SetForeColor(Color::FromHex(0xFF0000));
    // True means the handler has painted the cell itself.
    EXPECT_TRUE(window->listTransition_CellTextPaint(List(), g, 0, 0, 0, 0));
    // Drawing has to end before the pixels are read back.
    g.End();
    int red = 0;
    outside = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 70; ++x) {
        const QRgb p = cell->Pixel(x, y).ToQRgb();
        // The 11-pixel band sits in the 20-pixel cell from y 4 to 14. Pale edge pixels fail the
        // colour limits and are not counted.
        if (qRed(p) > 200 && qGreen(p) < 100) (y >= 4 && y < 15 ? red : outside) += 1;
        // Red blended over white lowers green and blue equally, so any other colour would show as
        // a difference between them.
        EXPECT_EQ(qGreen(p), qBlue(p));  // only the text colour, in part or in full
      }
    }
    return red;
  };
  int outside0 = 0, outside5 = 0;
  const int none = paint(0, outside0);
  const int five = paint(5, outside5);
  EXPECT_GT(five, none);
  EXPECT_EQ(outside0 + outside5, 0);
  PicturePtr cell = Picture::Create(70, 20);
  EXPECT_FALSE(window->listTransition_CellTextPaint(List(), cell->Surface(), 0, 1, 0, 0));
}

TEST_F(TransitionsSection, AStarClickRatesItsRowAndADragKeepsRatingThatRow) {
  OpenSections();
  // The window must be on screen for the row positions and the pointer to match.
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const int reveal = RowOf("Reveal");
  ASSERT_EQ(Stars(reveal), 2);
  const QPoint press = List()->visualRect(List()->model()->index(reveal, 0)).center();
  PointAt(2, reveal);
  // The event carries the cell's centre but the pointer stands at offset 2. Zero stars show that
  // the rating follows the pointer, not the event.
  QTest::mousePress(List()->viewport(), Qt::LeftButton, {}, press);
  EXPECT_EQ(SelectedName(), "Reveal");
  EXPECT_EQ(Stars(reveal), 0);
  EXPECT_TRUE(window->bChangedTransitions);
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeMultiple);

  // Held and moved right over another row: the row first pressed takes the stars.
  const int blocky = RowOf("Blocky");
  const qint64 blockyBefore = Stars(blocky);
  PointAt(200, blocky);
  // The timer's action is called by hand, so the test need not wait for it to fire.
  window->tmrMouseDrag_Action(window->tmrMouseDrag());
  EXPECT_EQ(Stars(reveal), 5);
  EXPECT_EQ(Stars(blocky), blockyBefore);
  PointAt(-50, blocky);
  window->tmrMouseDrag_Action(window->tmrMouseDrag());
  EXPECT_EQ(Stars(reveal), 0);

  QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, press);
  // At 200 a live drag would give five stars; the row keeping 0 shows that the drag ended with the
  // release.
  PointAt(200, reveal);
  window->tmrMouseDrag_Action(window->tmrMouseDrag());
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeOff);
  EXPECT_EQ(Stars(reveal), 0);
}

TEST_F(TransitionsSection, ANameClickChangesNoRating) {
  OpenSections();
  EXPECT_FALSE(window->listTransition_CellClick(List(), 3, 1, 5, 5));
  EXPECT_FALSE(window->bChangedTransitions);
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeOff);
}

TEST_F(TransitionsSection, TypingSelectsTheFirstNameThatBeginsWithTheKeysOfOneBurst) {
  // With the clock standing still between steps, each pause is exact to the tick.
  Clock::UseManualClock(true);
  struct Step {
    const char* key;
    qint64 pauseTicks;  // before the key
    bool taken;
    const char* selected;
  };
  // A pause of 60 ticks continues the burst, so "sw" matches nothing and Slide stays; 61 starts a
  // new one, and "w" finds Wall. The space is neither taken nor buffered: after it "p" makes
  // "zoomp", not "zoom p", so Zoom Push is not reached.
  const std::vector<std::vector<Step>> sequences = {
      {{"b", 0, true, "Blocky"}, {"l", 5, true, "Blocky"}, {"u", 5, true, "Blur"}},
      {{"s", 0, true, "Slide"}, {"w", 61, true, "Wall"}},
      {{"s", 0, true, "Slide"}, {"w", 60, true, "Slide"}},
      {{"z", 0, true, "Zoom"},
       {"o", 1, true, "Zoom"},
       {"o", 1, true, "Zoom"},
       {"m", 1, true, "Zoom"},
       {" ", 1, false, "Zoom"},
       {"p", 1, true, "Zoom"}},
      {{"Z", 0, true, "Zoom"}, {"O", 1, true, "Zoom"}, {"o", 1, true, "Zoom"}, {"m", 1, true, "Zoom"}},
      {{"g", 0, true, "Grid"}, {"7", 1, true, "Grid"}},
  };
  OpenSections();
  for (const auto& sequence : sequences) {
    Clock::AdvanceTicks(100);  // each sequence starts a new burst
    Select("Blocky");
    QString keys;
    for (const Step& step : sequence) {
      keys += QString::fromLatin1(step.key);
      Clock::AdvanceTicks(step.pauseTicks);
      EXPECT_EQ(window->listTransition_KeyDown(List(), QString::fromLatin1(step.key)), step.taken)
          << keys.toStdString();
      EXPECT_EQ(SelectedName(), step.selected) << keys.toStdString();
    }
  }
  // An unmatched key stays in the buffer, and the keys of earlier bursts are gone.
  EXPECT_EQ(window->sKeyBuffer, "g7");
  EXPECT_FALSE(window->bChangedTransitions);
}

TEST_F(TransitionsSection, PreviewPlaysTheSelectedKindForTheChosenLength) {
  OpenSections();
  struct Case {
    const char* name;
    int durationRow;
    // The second argument is in whole seconds: 0.25 and 0.5 both arrive as 0.
    const char* call;
  } cases[] = {{"Reveal", 2, "PlayTransition(-3,0)"},
               {"Fade Out/In", 4, "PlayTransition(-21,2)"},
               {"Slide", 3, "PlayTransition(-4,1)"},
               {"Zoom Push", 0, "PlayTransition(-24,0)"}};
  for (const Case& c : cases) {
    host.calls.clear();
    Select(c.name);
    window->popTransitionDuration()->SetListIndex(c.durationRow);
    window->btnPreview()->click();
    EXPECT_EQ(host.calls, QStringList{c.call}) << c.name;
  }
  EXPECT_FALSE(window->bBrowserNeedsShow);
  // Nothing of it is stored.
  EXPECT_EQ(Preferences::TransitionDuration, 0.5);
  EXPECT_FALSE(window->bChangedTransitions);
}

TEST_F(TransitionsSection, PreviewWithoutRoomClosesTheBrowserOrSaysSo) {
  OpenSections();
  host.viewHasRoom = false;
  GlobalModule::BrowserOpen = true;
  window->btnPreview()->click();
  // The sum covers plays and browser closings together, so with the closing counted below no
  // transition was played.
  EXPECT_EQ(host.calls.filter("Transition").size() + host.Count("ToggleBrowser(true)"), 1);
  EXPECT_EQ(host.Count("ToggleBrowser(true)"), 1);
  EXPECT_TRUE(window->bBrowserNeedsShow);
  // The host still reports no room after the browser closes, so the message appears as well.
  EXPECT_EQ(
      TestEnvironment::RecordedMessages(),
      QStringList{"Error occured trying to render transition. Please report this with as much detail as possible."});
}

TEST_F(TransitionsSection, OkWritesRatingsOnlyAfterAStarClick) {
  struct Case {
    const char* what;
    bool click;
  } cases[] = {{"no star click", false}, {"a click that keeps the rating", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransitionManager::Load(QByteArray());
    // The ratings give 3 here, so a 7 that survives shows that OK left the table alone.
    TransitionManager::iCount[0] = 7;  // a count the ratings do not give
    const auto typesBefore = TransitionManager::iType;
    OpenSections();
    if (c.click) {
      window->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
      const int cover = RowOf("Cover");
      PointAt(29, cover);  // 2 stars, as it was
      ASSERT_TRUE(window->listTransition_CellClick(List(), cover, 0, 0, 0));
      EXPECT_EQ(Stars(cover), 2);
    }
    window->btnOK()->click();
    if (c.click) {
      // Every kind now has an entry, and every count follows its rating again.
      EXPECT_EQ(TransitionManager::iType.size(), 8 + 8);  // 7 kinds in the 8 defaults
      EXPECT_EQ(TransitionManager::iCount[0], 3);
      EXPECT_EQ(TransitionManager::Rating(-28), 0);
    } else {
      EXPECT_EQ(TransitionManager::iType, typesBefore);
      EXPECT_EQ(TransitionManager::iCount[0], 7);
    }
    // Runs deletions still queued by deleteLater before the next case opens its window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(TransitionsSection, StoredLengthAndIntervalPickTheirRowsAndOkWritesThemBack) {
  struct Case {
    double duration;
    int durationRow;
    double durationAfter;
    qint64 delay;
    QString flipRow;
    qint64 delayAfter;
    QStringList calls;
  } cases[] = {
      {1, 3, 1, 300, "5 minutes", 300, {}},
      {0.7, 0, 0.25, 45, "30 seconds", 30, {"SetAutoFlipPeriod(30000)"}},
      {2, 4, 2, 15, "15 seconds", 15, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    Preferences::TransitionDuration = c.duration;
    Preferences::AutoFlipDelay = c.delay;
    OpenSections();
    // A length without a row, such as 0.7, falls to row 0, and OK then stores 0.25 though nobody
    // touched the popup. Likewise 45 shows as 30 seconds and is stored as 30.
    EXPECT_EQ(window->popTransitionDuration()->ListIndex(), c.durationRow);
    EXPECT_EQ(window->popFlip()->currentText(), c.flipRow);
    EXPECT_EQ(window->popFlip()->count(), 6);
    EXPECT_FALSE(window->popFlip()->isEnabled());
    host.calls.clear();
    window->btnOK()->click();
    EXPECT_EQ(Preferences::TransitionDuration, c.durationAfter);
    EXPECT_EQ(Preferences::AutoFlipDelay, c.delayAfter);
    // The period is set, in milliseconds, only when the stored delay changes: 45 to 30 gives
    // 30000, while 300 and 15 give no call.
    EXPECT_EQ(host.calls.filter("SetAutoFlipPeriod"), c.calls);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
