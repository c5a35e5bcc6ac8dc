// The control bar against the stand-in player, with real clicks on the window: the bar lies under
// the track view, a click in the lower half of the position bar at its middle seeks the player to
// half the track, the volume drop-down opens above its button and closes on a click outside, and
// the contextual menu's "Show Browser" opens the browser pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "airplay/AirPlaySlider.h"
#include "airplay/airplayMenuContainer.h"
#include "app/App.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/BrowserPreferences.h"
#include "core/ColorScheme.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/transitions/Transitions.h"
#include "platform/CheckBox.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

class ControlBarWithPlayer : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    GlobalModule::BrowserOpen = false;
    // The bar stays up however long the test takes: the idle timer would hide it.
    savedShowPosition = Preferences::ShowPosition;
    Preferences::ShowPosition = true;
  }
  void TearDown() override {
    Preferences::ShowPosition = savedShowPosition;
    FramePointer::PositionOverride = nullptr;
    GlobalModule::iTunesResponsive = false;
    GlobalModule::BrowserOpen = false;
    MainWindowTest::TearDown();
    // Opening the browser pane also stores it for the next start.
    BrowserPreferences::OpenOnStartup = savedOpenOnStartup;
  }
  StatusReply::Position ReportedPosition() {
    const QString status = QString::fromUtf8(_x_DoGetStatus(ScriptArguments::Status()));
    return StatusReply::ParsePosi(StatusReply::Field(status, QStringLiteral("posi")));
  }
  QRect At(const QWidget* control) const { return ControlDesign::WindowRect(control, window->Content()); }
  // Real clicks do not move the pointer here; the window's pointer queries are told where it is.
  void Click(QWidget* control, QPoint at) {
    const QPoint global = control->mapToGlobal(at);
    FramePointer::PositionOverride = [global] { return global; };
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
  }

  PlayerProcess player;
  bool savedShowPosition = false;
  bool savedOpenOnStartup = BrowserPreferences::OpenOnStartup;
};

TEST_F(ControlBarWithPlayer, SeekVolumeDropDownAndContextualMenu) {
  ASSERT_TRUE(
      player.Start({QStringLiteral("--library"), TestEnvironment::FixturePath(QStringLiteral("library_small.xml"))}));
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());
  window->resize(900, 600);
  window->show();
  _x_iTunesAction(ScriptArguments::Action(1));
  _x_iTunesAction(ScriptArguments::Action(0));  // paused, so the position stays where it is put
  PlayerPosition* bar = window->cPlayer();
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] {
        window->nowPlaying().CheckID(false);
        window->nowPlaying().UpdatePlayerPosition(true);
        return bar->Duration > 10 && bar->AllowPositionChange();
      },
      5000));

  // The bar lies at the window's foot, under the view.
  window->frame().AlignControls();
  const QRect controls = At(window->cPlaybackControls());
  EXPECT_EQ(controls.bottom() + 1, window->Content()->height());
  EXPECT_EQ(At(window->view()).bottom() + 1, controls.top());
  EXPECT_TRUE(bar->isVisible());

  // A click in the lower half at the slider's middle seeks to half the track.
  bar->repaint();
  ASSERT_GT(bar->SliderMaxX, bar->SliderMinX);
  const int middle = bar->SliderMinX + (bar->SliderMaxX - bar->SliderMinX) / 2;
  const double duration = bar->Duration;
  Click(bar, QPoint(middle, bar->height() * 3 / 4));
  EXPECT_TRUE(
      TestEnvironment::WaitUntil([&] { return std::abs(ReportedPosition().position - duration / 2) <= 2; }, 3000))
      << ReportedPosition().position << " of " << duration;
  window->tmrMouseDrag()->SetMode(Timer::ModeOff);

  // The volume drop-down opens above its button and closes on a click elsewhere in the window.
  GlobalModule::iTunesResponsive = true;
  cImageButton* volume = window->cVolumeButton();
  QWidget* panel = window->airplayMenuContainer1();
  Click(volume, QPoint(5, 5));
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(At(panel).bottom() + 1, At(volume).top());
  EXPECT_EQ(At(panel).left(), std::max(At(volume).left(), ColorScheme::ThemeIsDark ? 0 : 1));
  Click(window->cnvAirPlayMenuBackClick(), QPoint(800, 100));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(volume->Pressed);

  // The contextual menu, chosen from as the user would: "Show Browser" opens the browser pane.
  // The menu is looked for until it shows (bounded), so a menu that never appears cannot hang.
  QTimer chooser;
  int tries = 0;
  QObject::connect(&chooser, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      if (++tries > 50) chooser.stop();
      return;
    }
    chooser.stop();
    for (QAction* action : menu->actions()) {
      if (action->text() == QLatin1String("Show Browser")) {
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    }
    menu->close();
  });
  chooser.start(50);
  window->playerBar().OpenCMM(-1, -1);
  EXPECT_TRUE(GlobalModule::BrowserOpen);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return !window->transitions().isDoingAnimation(); }, 5000));
}

// The AirPlay drop-down against the player's speakers: it opens above the volume button with the
// devices that play audio (the unavailable one dimmed), and ticking a device, moving its slider and
// halving the master reach the player, as its own command line shows.
TEST_F(ControlBarWithPlayer, AirPlayDropDownListsAndDrivesThePlayersSpeakers) {
  ASSERT_TRUE(player.Start());
  App app;
  window->resize(900, 600);
  window->show();
  window->frame().AlignControls();
  GlobalModule::iTunesResponsive = true;
  cImageButton* volume = window->cVolumeButton();
  airplayMenuContainer* menu = window->airplayMenuContainer1();
  Click(volume, QPoint(5, 5));
  ASSERT_TRUE(menu->isVisible());
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return menu->ControlCount > 0; }, 30000));
  EXPECT_EQ(At(menu).bottom() + 1, At(volume).top());
  QStringList names;
  for (int k = 1; k <= menu->ControlCount; ++k) names << menu->chkDevice(k)->Caption();
  EXPECT_EQ(names, (QStringList{"Computer", "Living Room", "Kitchen", "Bedroom", "Patio"}));  // no "Office TV"
  EXPECT_FALSE(menu->chkDevice(4)->isEnabled());
  EXPECT_TRUE(menu->chkDevice(2)->isEnabled());
  Screenshot(window, "airplay_dropdown.png");

  CheckBox* living = menu->chkDevice(2);
  Click(living, QPoint(8, living->height() / 2));
  ASSERT_TRUE(living->Value());
  AirPlaySlider* livingVolume = menu->sldDeviceVolume(2);
  ASSERT_TRUE(livingVolume->isVisible());
  menu->sldDeviceVolume_MouseDown(livingVolume, 0, 0);
  livingVolume->setValue(30);  // a device slider reports once, as it is let go
  // The device change put the master slider on the loudest device; the player's own master has not
  // moved, and it scales its devices from there.
  const int master = menu->sldMasterVolume()->value();
  ASSERT_GT(master, 0);
  const int playerMaster =
      PXMLmodule::GetPXML(QString::fromUtf8(_x_GetAirPlayProperties()), QStringLiteral("masterVolume")).toInt();
  ASSERT_GT(playerMaster, 0);
  menu->sldMasterVolume_MouseDown(menu->sldMasterVolume(), 0, 0);
  menu->sldMasterVolume()->setValue(master / 2);
  EXPECT_EQ(livingVolume->value(), int(30 * (double(master / 2) / master)));
  const int scaled = int(30 * (double(master / 2) / playerMaster));

  // The commands go out one per tick of the send timer, each answered before the next; the timer
  // stops once none is left. Only then is the player asked, once: a machine under load may take
  // its time over each step, and nothing here depends on how long.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return menu->tmrSendProperty()->Mode() == Timer::ModeOff; }, 30000));
  QProcess command;
  command.start(PlayerProcess::Executable(), {QStringLiteral("speakers")});
  ASSERT_TRUE(command.waitForFinished(30000));
  const QString listing = QString::fromUtf8(command.readAllStandardOutput());
  EXPECT_TRUE(listing.contains(QStringLiteral("master: %1\n").arg(master / 2))) << listing.toStdString();
  EXPECT_TRUE(listing.contains(QStringLiteral("\tLiving Room\tselected\t%1\n").arg(scaled))) << listing.toStdString();

  Click(window->cnvAirPlayMenuBackClick(), QPoint(800, 100));
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(volume->Pressed);
}

}  // namespace
