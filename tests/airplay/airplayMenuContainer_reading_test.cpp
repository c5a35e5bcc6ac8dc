// Opening the drop-down, reading the speakers, building the rows and closing it on the mouse.
#include <QTest>

#include "AirPlayDropDownFixture.h"
#include "airplay/AirPlayMouseWatch.h"
#include "core/ColorScheme.h"
#include "platform/Label.h"
#include "platform/ProgressWheel.h"

namespace {

TEST_F(AirPlayDropDown, OpeningWithoutAReplySpinsTheWheelReadsAndBuildsTheRows) {
  host.show();
  menu->ShowNow();
  EXPECT_TRUE(menu->isVisible());
  EXPECT_TRUE(menu->prgWheel()->isVisible());
  EXPECT_EQ(menu->prgWheel()->pos(), QPoint(110, 35));
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(menu->tmrUpdate()->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(menu->tmrUpdateToNewAirPlayData()->Mode(), Timer::ModeSingle);  // the reply was empty: stored anyway
  EXPECT_TRUE(menu->airplayData.isEmpty());

  Load(ThreeSpeakers());
  EXPECT_FALSE(menu->prgWheel()->isVisible());
  EXPECT_FALSE(menu->bLoading);
  EXPECT_EQ(menu->ControlCount, 3);
  EXPECT_EQ(menu->idList, (QStringList{"d1", "d2", "d3"}));
  EXPECT_EQ(menu->volumeList, (std::vector<int>{40, 55, 80}));
  EXPECT_EQ(menu->sldMasterVolume()->value(), 60);
  EXPECT_EQ(menu->chkDevice(1)->Caption(), QStringLiteral("Computer"));
  EXPECT_TRUE(menu->chkDevice(1)->Value());
  EXPECT_FALSE(menu->chkDevice(2)->Value());
  EXPECT_FALSE(menu->sldDeviceVolume(2)->isVisible());  // not selected: its volume waits hidden
  EXPECT_EQ(menu->sldDeviceVolume(2)->value(), 55);
  EXPECT_EQ(menu->chkDevice(0), nullptr);
  EXPECT_EQ(menu->chkDevice(4), nullptr);
  EXPECT_EQ(menu->height(), 100);
  EXPECT_TRUE(menu->lblMasterVol()->isVisible());
  EXPECT_TRUE(sent.isEmpty());  // filling the rows sends nothing back

  // Opened again with a reply held: the rows at once, no wheel, no read until the refresh.
  menu->hide();
  menu->ShowNow();
  EXPECT_FALSE(menu->prgWheel()->isVisible());
  EXPECT_EQ(reads, 2);
  menu->tmrUpdate_Action(menu->tmrUpdate());
  EXPECT_EQ(reads, 3);
}

TEST_F(AirPlayDropDown, RepliesReplaceTheRowsAndAnEmptyReplyChangesNothing) {
  Load(ThreeSpeakers());
  Load(QString());
  EXPECT_EQ(menu->ControlCount, 3);
  EXPECT_TRUE(menu->airplayData.isEmpty());

  Load(QStringLiteral(
      "<masterVolume>37.9</masterVolume><idList>x</>y</>z</idList><nameList>X</>Y</>Z</nameList>"
      "<supportsAudioList>true</>false</>true</supportsAudioList>"
      "<availableList>true</>true</>false</availableList><soundVolumeList>10</>20</>30</soundVolumeList>"));
  EXPECT_EQ(menu->dictArray.size(), 3u);
  EXPECT_EQ(menu->ControlCount, 2);
  EXPECT_EQ(menu->idList, (QStringList{"x", "z"}));
  EXPECT_EQ(menu->sldDeviceVolume(3), nullptr);
  EXPECT_EQ(menu->sldMasterVolume()->value(), 37);
  EXPECT_FALSE(menu->chkDevice(2)->isEnabled());  // unavailable: listed, dimmed
  EXPECT_FALSE(menu->sldDeviceVolume(2)->isEnabled());

  // Nothing tagged: the master slider alone.
  Load(QStringLiteral("no tags"));
  EXPECT_EQ(menu->ControlCount, 0);
  EXPECT_TRUE(menu->idList.isEmpty());
  EXPECT_EQ(menu->size(), QSize(112, 25));
  EXPECT_EQ(menu->sldMasterVolume()->pos(), QPoint(6, 5));
  EXPECT_FALSE(menu->lblMasterVol()->isVisibleTo(menu));
  EXPECT_EQ(menu->sldMasterVolume()->value(), 0);
  EXPECT_TRUE(sent.isEmpty());
}

// Requests that arrive while a read waits for the player never start a second read beside it; they
// are kept as one more read once it ends.
TEST_F(AirPlayDropDown, ReadsRequestedDuringAReadBecomeOneMoreRead) {
  reply = ThreeSpeakers();
  duringRead = [this] {
    if (reads > 1) return;
    menu->ReloadList();
    menu->ReloadList();
  };
  menu->ReloadList();
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(menu->airplayData, ThreeSpeakers());
  duringRead = nullptr;
  menu->ReloadList();
  EXPECT_EQ(reads, 3);
}

TEST_F(AirPlayDropDown, RefreshSkipsDragsAndStopsOnceClosed) {
  host.show();
  Load(ThreeSpeakers());
  menu->ShowNow();
  const int before = reads;
  menu->bSliderIsDragging = true;
  menu->tmrUpdate_Action(menu->tmrUpdate());
  EXPECT_EQ(reads, before);
  menu->bSliderIsDragging = false;
  menu->tmrUpdate_Action(menu->tmrUpdate());
  EXPECT_EQ(reads, before + 1);
  menu->hide();
  EXPECT_EQ(menu->tmrUpdate()->Mode(), Timer::ModeOff);
  EXPECT_FALSE(menu->IsWatchingMouse());

  // Nothing runs while it is closed: activation neither reads nor watches the mouse.
  menu->Event_Activate();
  EXPECT_EQ(reads, before + 1);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(menu->IsWatchingMouse());
  // Open, activation reads afresh.
  menu->ShowNow();
  menu->Event_Activate();
  EXPECT_EQ(reads, before + 2);
  EXPECT_TRUE(menu->IsWatchingMouse());
}

TEST_F(AirPlayDropDown, TheWatchClosesOnlyOnAPressOutsideOnceTheOpeningPressIsOver) {
  host.show();
  Load(ThreeSpeakers());
  menu->ShowNow();
  ASSERT_TRUE(menu->IsWatchingMouse());
  const QRect r = menu->geometry();
  auto global = [&](QPoint p) { return host.mapToGlobal(p); };

  // The press that opened it is still held at the first look; only its release arms the watch.
  menu->iVolumeMouseDownState = AirPlayMouseWatch::NotSampled;
  menu->WatchMouse(true, global({5, 5}));
  EXPECT_EQ(closes, 0);
  menu->WatchMouse(false, global({5, 5}));
  EXPECT_EQ(menu->iVolumeMouseDownState, AirPlayMouseWatch::Armed);

  // Real presses through the application: on the right and bottom limits it stays open.
  QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(r.left() + r.width(), r.top() + r.height()));
  QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(r.left() + r.width(), r.top() + r.height()));
  EXPECT_EQ(closes, 0);

  // A slider drag that wanders outside keeps it open; its release reads again.
  const int before = reads;
  menu->bSliderIsDragging = true;
  menu->WatchMouse(true, global({5, 5}));
  menu->WatchMouse(false, global({5, 5}));
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(menu->bSliderIsDragging);
  EXPECT_EQ(reads, before + 1);

  QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(menu->IsWatchingMouse());
  QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(closes, 1);
}

TEST_F(AirPlayDropDown, PressesKeysAndMovesOnThePanelCountAsActivity) {
  host.show();
  Load(ThreeSpeakers());
  menu->ShowNow();
  const QPoint background(menu->width() / 2, menu->height() - 3);
  QTest::mouseClick(menu, Qt::LeftButton, {}, background);
  EXPECT_GE(idles, 1);
  EXPECT_TRUE(menu->isVisible());
  const int afterClick = idles;
  QTest::mouseMove(menu, background - QPoint(4, 0));
  QTest::keyClick(menu, Qt::Key_A);
  EXPECT_GE(idles, afterClick + 1);
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(AirPlayDropDown, ThePanelIsARoundedGreyInEitherTheme) {
  const bool dark = ColorScheme::ThemeIsDark;
  QPalette p = host.palette();
  p.setColor(QPalette::Window, Qt::white);
  host.setPalette(p);
  host.setAutoFillBackground(true);
  host.show();
  Load(QStringLiteral("no tags"));
  menu->show();
  for (bool themeDark : {false, true}) {
    ColorScheme::ThemeIsDark = themeDark;
    menu->update();
    const QImage shot = host.grab().toImage();
    const QPoint origin = menu->pos();
    const int fill = themeDark ? 0xA0 : 0xE7;
    const QColor inside = shot.pixelColor(origin + QPoint(menu->width() - 4, menu->height() / 2));
    EXPECT_NEAR(inside.red(), fill, 8) << themeDark;
    const QColor edge = shot.pixelColor(origin + QPoint(menu->width() / 2, 0));
    EXPECT_NEAR(edge.red(), themeDark ? 0x3F : 0x98, 40) << themeDark;
    EXPECT_EQ(shot.pixelColor(origin).red(), 255) << themeDark;  // outside the rounded corner
  }
  ColorScheme::ThemeIsDark = dark;
}

}  // namespace
