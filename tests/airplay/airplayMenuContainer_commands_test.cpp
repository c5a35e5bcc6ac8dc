// What the user changes in the drop-down goes to the player as commands, sent one per tick of the
// send timer; the sliders are kept in step meanwhile.
#include "AirPlayDropDownFixture.h"

namespace {

// The send timer's ticks are driven by hand: a change at 0 ms goes out at once, changes at 20 and
// 40 ms wait for the tick at 100 ms (the latest wins), the tick at 200 ms finds nothing and stops
// the timer, and a change at 250 ms goes out at once again.
TEST_F(AirPlayDropDown, ABurstOfChangesGoesOutFirstAtOnceThenOncePerTick) {
  Load(ThreeSpeakers());
  const struct {
    int ms;
    int master;  // -1: a tick of the send timer
    QStringList sentSoFar;
    bool timerRuns;
  } steps[] = {
      {0, 30, {"master:volume:30"}, true},
      {20, 33, {"master:volume:30"}, true},
      {40, 35, {"master:volume:30"}, true},
      {100, -1, {"master:volume:30", "master:volume:35"}, true},
      {200, -1, {"master:volume:30", "master:volume:35"}, false},
      {250, 20, {"master:volume:30", "master:volume:35", "master:volume:20"}, true},
  };
  for (const auto& s : steps) {
    if (s.master < 0) {
      menu->tmrSendProperty_Action(menu->tmrSendProperty());
    } else {
      menu->sldMasterVolume()->setValue(s.master);
    }
    EXPECT_EQ(sent, s.sentSoFar) << s.ms << " ms";
    EXPECT_EQ(menu->tmrSendProperty()->Mode() != Timer::ModeOff, s.timerRuns) << s.ms << " ms";
  }
  EXPECT_EQ(menu->tmrSendProperty()->Period(), 100);
  EXPECT_GE(idles, 4);  // every change counts as activity
}

// One slot per target and property: a selection is not lost to another device's volume that
// follows it within the same tick.
TEST_F(AirPlayDropDown, ASelectionFollowedByAnotherDevicesVolumeSendsBothInOrder) {
  Load(ThreeSpeakers());
  menu->sldMasterVolume()->setValue(50);  // starts the send timer
  const int readsBefore = reads;
  menu->chkDevice(2)->click();
  EXPECT_TRUE(menu->sldDeviceVolume(2)->isVisibleTo(menu));  // shown at once, before any reply
  EXPECT_EQ(reads, readsBefore + 1);                         // a selection reads the devices again
  menu->sldDeviceVolume(1)->setValue(35);
  Flush();
  EXPECT_EQ(sent, (QStringList{"master:volume:50", "d2:selected:True", "d1:volume:35"}));

  menu->chkDevice(2)->click();
  EXPECT_FALSE(menu->sldDeviceVolume(2)->isVisibleTo(menu));
  EXPECT_EQ(sent.last(), QStringLiteral("d2:selected:False"));
}

TEST_F(AirPlayDropDown, ARefusedOrUnansweredCommandBeepsOnceAndIsNotTriedAgain) {
  Load(ThreeSpeakers());
  for (bool answered : {true, false}) {
    TestEnvironment::ClearRecordedDialogs();
    sent.clear();
    setReply = answered ? QByteArrayLiteral("err") : QByteArray();
    setAnswered = answered;
    menu->sldMasterVolume()->setValue(answered ? 10 : 11);
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1) << answered;
    EXPECT_TRUE(menu->propertiesToSend.isEmpty()) << answered;
    Flush();
    EXPECT_EQ(sent.size(), 1) << answered;
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1) << answered;
  }
  // An empty reply that did come is a success.
  TestEnvironment::ClearRecordedDialogs();
  setReply.clear();
  setAnswered = true;
  menu->sldMasterVolume()->setValue(12);
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 0);
}

TEST_F(AirPlayDropDown, ChangesWhileLoadingSendAndLinkNothing) {
  Load(ThreeSpeakers());
  menu->bLoading = true;
  menu->sldMasterVolume()->setValue(10);
  menu->sldDeviceVolume(1)->setValue(99);
  menu->chkDevice(2)->click();
  menu->bLoading = false;
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(menu->volumeList, (std::vector<int>{40, 55, 80}));
  EXPECT_EQ(menu->sldDeviceVolume(3)->value(), 80);
  EXPECT_EQ(menu->tmrSendProperty()->Mode(), Timer::ModeOff);
}

TEST_F(AirPlayDropDown, TheMasterScalesTheDevicesFromWhereTheyStoodAtThePress) {
  Load(ThreeSpeakers());  // 40, 55, 80; master 60
  EXPECT_FALSE(menu->sldMasterVolume_MouseDown(menu->sldMasterVolume(), 0, 0));
  EXPECT_TRUE(menu->bSliderIsDragging);
  EXPECT_EQ(menu->volumeMaster, 60);
  EXPECT_TRUE(sent.isEmpty());  // a press alone sends nothing
  menu->sldMasterVolume()->setValue(45);
  menu->sldMasterVolume()->setValue(30);
  EXPECT_EQ(RowValues(), (std::vector<int>{20, 27, 40}));
  menu->sldMasterVolume()->setValue(60);
  EXPECT_EQ(RowValues(), (std::vector<int>{40, 55, 80}));
  EXPECT_EQ(menu->volumeList, (std::vector<int>{40, 55, 80}));
  Flush();
  for (const QString& command : sent) EXPECT_TRUE(command.startsWith(QLatin1String("master:volume:"))) << command;
  EXPECT_EQ(sent.last(), QStringLiteral("master:volume:60"));

  // Pressed at 0 there is no factor: the devices keep their values.
  menu->sldMasterVolume()->setValue(0);
  menu->sldMasterVolume_MouseDown(menu->sldMasterVolume(), 0, 0);
  menu->sldMasterVolume()->setValue(50);
  EXPECT_EQ(RowValues(), (std::vector<int>{0, 0, 0}));
  menu->volumeMaster = 0;
  Load(ThreeSpeakers());
  menu->sldMasterVolume()->setValue(90);
  EXPECT_EQ(RowValues(), (std::vector<int>{40, 55, 80}));
}

TEST_F(AirPlayDropDown, ADeviceMovePutsTheMasterOnTheLoudestDevice) {
  Load(ThreeSpeakers());  // the third (80) stays unticked
  menu->chkDevice(3)->SetValue(false);
  sent.clear();
  Flush();
  sent.clear();
  EXPECT_FALSE(menu->sldDeviceVolume_MouseDown(menu->sldDeviceVolume(1), 0, 0));
  EXPECT_TRUE(menu->bSliderIsDragging);
  menu->sldDeviceVolume(1)->setValue(70);
  EXPECT_EQ(menu->sldMasterVolume()->value(), 80);
  menu->sldDeviceVolume(1)->setValue(90);
  EXPECT_EQ(menu->sldMasterVolume()->value(), 90);
  EXPECT_EQ(menu->volumeList, (std::vector<int>{90, 55, 80}));
  Flush();
  EXPECT_EQ(sent, (QStringList{"d1:volume:70", "d1:volume:90"}));
}

TEST_F(AirPlayDropDown, AMasterChangeWithoutRowsSendsTheMasterAlone) {
  Load(QStringLiteral("<masterVolume>50</masterVolume>"));
  menu->sldMasterVolume_MouseDown(menu->sldMasterVolume(), 0, 0);
  menu->sldMasterVolume()->setValue(35);
  EXPECT_EQ(sent, (QStringList{"master:volume:35"}));
}

}  // namespace
