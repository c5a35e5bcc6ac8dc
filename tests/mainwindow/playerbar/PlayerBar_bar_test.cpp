// The control bar on a real window with a fake player: the layout applied to the controls, the
// floating position bar, the pictures and their rebuilding, seeking from the position bar, the
// volume drop-down and the window's contextual menu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include "airplay/winVolume.h"
#include "core/BrowserPreferences.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/playerbar/PlayerBarFixture.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/shared/PositionBarView.h"
#include "mainwindow/shared/PositionUpdate.h"
#include "platform/Graphics.h"
#include "platform/PointerKeys.h"

// Where the track view last drew its artwork, set as a paint would leave it.
struct TrackInfoDisplayTestAccess {
  static void SetArt(TrackInfoDisplay& view, int x, int y, int width, int height) {
    view.iArtX = x;
    view.iArtY = y;
    view.iArtW = width;
    view.iArtH = height;
  }
};

namespace {

class ControlBar : public PlayerBarTest {
 protected:
  void SetUp() override {
    PlayerBarTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    window->tmrCheckID()->SetMode(Timer::ModeOff);
    saved = {Preferences::ViewShuffleLoop, Preferences::ViewBrowser,   Preferences::ViewInfo,
             Preferences::ViewLinks,       Preferences::ViewTunemarks, Preferences::ViewRecent,
             Preferences::AlwaysShowTime,  Preferences::ShowPosition,  Preferences::ShowInfo};
    savedScale = Preferences::UIScale;
    for (bool* toggle : Toggles()) *toggle = true;
    Preferences::AlwaysShowTime = Preferences::ShowPosition = Preferences::ShowInfo = false;
    Preferences::UIScale = 100;
    GlobalModule::BrowserOpen = false;
    track().sCurrentTrackID = QStringLiteral("4711");
    SetSize(600, 400);
  }
  void TearDown() override {
    const std::vector<bool*> all = {
        &Preferences::ViewShuffleLoop, &Preferences::ViewBrowser,   &Preferences::ViewInfo,
        &Preferences::ViewLinks,       &Preferences::ViewTunemarks, &Preferences::ViewRecent,
        &Preferences::AlwaysShowTime,  &Preferences::ShowPosition,  &Preferences::ShowInfo};
    for (size_t i = 0; i < all.size(); ++i) *all[i] = saved[i];
    Preferences::UIScale = savedScale;
    GlobalModule::BrowserOpen = false;
    FramePointer::PositionOverride = nullptr;
    FramePointer::ButtonDownOverride = nullptr;
    PlayerBarTest::TearDown();
    // Opening the browser pane also stores it for the next start.
    BrowserPreferences::OpenOnStartup = savedOpenOnStartup;
  }
  static std::vector<bool*> Toggles() {
    return {&Preferences::ViewShuffleLoop, &Preferences::ViewBrowser,   &Preferences::ViewInfo,
            &Preferences::ViewLinks,       &Preferences::ViewTunemarks, &Preferences::ViewRecent};
  }
  void SetSize(int width, int height) {
    window->Content()->resize(width, height);
    auto& frame = PartTestAccess::State(window->frame());
    frame.myWidth = width;
    frame.myHeight = height;
  }
  void ShowAutoHideItems(bool shown) { window->frame().SetShowAutoHideItems(shown); }
  QRect At(const QWidget* control) const { return ControlDesign::WindowRect(control, window->Content()); }
  // The pointer at a point of the window.
  void PointerAt(QPoint windowPoint) {
    const QPoint global = window->Content()->mapToGlobal(windowPoint);
    FramePointer::PositionOverride = [global] { return global; };
  }
  // The colour of the first fully opaque pixel of a picture.
  static QRgb InkOf(const PicturePtr& picture) {
    const QImage image = picture->Composite().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) == 255) return image.pixel(x, y) | 0xFF000000;
      }
    }
    return 0;
  }
  // A button's background painted over white.
  QRgb PaintedBackground(cImageButton* button) {
    PicturePtr target = Picture::Create(button->width(), button->height());
    Q_EMIT button->PaintBackground(target->Surface(), 0, 0, button->width(), button->height());
    target->Surface().End();
    return target->Pixel(button->width() / 2, button->height() / 2).ToQRgb();
  }

  std::vector<bool> saved;
  double savedScale = 100;
  bool savedOpenOnStartup = BrowserPreferences::OpenOnStartup;
};

TEST_F(ControlBar, LayoutIsAppliedToTheControlsAndFitsTheView) {
  bar().UpdatePlayer(false);
  EXPECT_EQ(At(window->cPlaybackControls()), QRect(0, 370, 600, 30));
  EXPECT_EQ(At(window->cVolumeButton()), QRect(0, 370, 30, 30));
  EXPECT_EQ(At(window->cShuffleButton()), QRect(30, 370, 30, 30));
  EXPECT_EQ(At(window->cRecentMenu()), QRect(450, 370, 30, 30));
  EXPECT_EQ(At(window->btnPausePlay()), QRect(118, 372, 26, 26));
  EXPECT_EQ(At(window->cPlayer()), QRect(173, 370, 277, 30));
  EXPECT_TRUE(window->cGeniusButton()->isHidden());
  EXPECT_TRUE(window->cContextualMenu()->isHidden());
  // The view ends on the bar; the pictures follow 1 ms later.
  EXPECT_EQ(At(window->view()).bottom() + 1, 370);
  EXPECT_EQ(window->tmrUpdatePlayer_CheckImages()->Mode(), Timer::ModeSingle);

  // A second pass, with either argument, leaves every control where and as it was.
  QList<QRect> before;
  for (QObject* o : window->Controls()) {
    if (auto* widget = qobject_cast<QWidget*>(o)) before << At(widget);
  }
  bar().UpdatePlayer(true);
  QList<QRect> after;
  for (QObject* o : window->Controls()) {
    if (auto* widget = qobject_cast<QWidget*>(o)) after << At(widget);
  }
  EXPECT_EQ(before, after);
}

TEST_F(ControlBar, HiddenBarFloatsThePositionBarAndDocksItAgain) {
  Preferences::AlwaysShowTime = true;
  bar().UpdatePlayer(false);
  ShowAutoHideItems(false);
  bar().UpdatePlayer(true);
  PlayerPosition* player = window->cPlayer();
  EXPECT_TRUE(window->cPlaybackControls()->isHidden());
  EXPECT_FALSE(window->cPlaybackControls()->isEnabled());
  EXPECT_EQ(player->parentWidget(), window->Content());
  EXPECT_FALSE(player->isEnabled());
  EXPECT_FALSE(player->isHidden());
  EXPECT_EQ(At(player), QRect(2, 368, window->frame().ViewWidth() - 4, 30));
  // The view ends on the floating bar.
  EXPECT_EQ(At(window->view()).bottom() + 1, 368);

  ShowAutoHideItems(true);
  bar().UpdatePlayer(true);
  EXPECT_EQ(player->parentWidget(), window->cPlaybackControls());
  EXPECT_TRUE(player->isEnabled());
  EXPECT_EQ(At(player), QRect(173, 370, 277, 30));
}

TEST_F(ControlBar, KioskModeTakesTheMenuButtonOutOfTheBarForGood) {
  ShellState::KioskMode = true;
  SetSize(1024, 768);
  bar().UpdatePlayer(false);
  cImageButton* menu = window->cContextualMenu();
  EXPECT_EQ(menu->parentWidget(), window->Content());
  EXPECT_EQ(At(menu), QRect(0, 733, 35, 35));
  EXPECT_FALSE(menu->isHidden());
  // Without controls allowed: no volume or transport; the position bar starts after the button.
  EXPECT_TRUE(window->cVolumeButton()->isHidden());
  EXPECT_TRUE(window->btnPausePlay()->isHidden());
  EXPECT_EQ(At(window->cPlayer()), QRect(37, 733, 989 - 37, 35));
  // Out of the bar it still hides and shows with the bar.
  ShowAutoHideItems(false);
  bar().UpdatePlayer(true);
  EXPECT_TRUE(menu->isHidden());
  ShellState::KioskMode = false;
  ShowAutoHideItems(true);
  bar().UpdatePlayer(true);
  EXPECT_EQ(menu->parentWidget(), window->Content());
  EXPECT_TRUE(menu->isHidden());
}

TEST_F(ControlBar, PlayerGoneDisablesShuffleRepeatAndVolumeAndGreysThem) {
  ProcessServices::SetPlayerProbeForTest([] { return false; });
  bar().UpdatePlayer(false);
  for (cImageButton* button : {window->cVolumeButton(), window->cShuffleButton(), window->cLoopButton()}) {
    EXPECT_FALSE(button->isHidden());
    EXPECT_FALSE(button->isEnabled());
  }
  barState().bShuffleMode = true;
  barState().iLoopMode = 1;
  bar().UpdatePlayer_CheckImages(false);
  const QRgb grey = qRgb(158, 158, 158);
  EXPECT_EQ(InkOf(window->cShuffleButton()->Image()), grey);
  EXPECT_EQ(InkOf(window->cLoopButton()->Image()), grey);
  EXPECT_EQ(InkOf(window->cVolumeButton()->Image()), grey);
  // Disabled toggles never show their shade, even with the mode on; the info button keeps the
  // title colour while disabled.
  EXPECT_EQ(PaintedBackground(window->cShuffleButton()), PaintedBackground(window->cVolumeButton()));
  window->cInfoButton()->setEnabled(false);
  window->cInfoButton()->SetImage(nullptr);
  bar().UpdatePlayer_CheckImages(false);
  EXPECT_EQ(InkOf(window->cInfoButton()->Image()), ColorScheme::Title.ToQRgb() | 0xFF000000);
}

TEST_F(ControlBar, ShadeShowsOnlyForAnEnabledToggleThatIsOn) {
  bar().UpdatePlayer(false);
  // The bar's gradient must exist for the slices.
  PicturePtr barPicture = Picture::Create(600, 30);
  Q_EMIT window->cPlaybackControls()->Paint(barPicture->Surface(), {});
  barPicture->Surface().End();
  const QRgb plain = PaintedBackground(window->cLoopButton());
  barState().iLoopMode = 2;
  const QRgb shaded = PaintedBackground(window->cLoopButton());
  EXPECT_LT(qRed(shaded), qRed(plain));
  barState().iLoopMode = 0;
  EXPECT_EQ(PaintedBackground(window->cLoopButton()), plain);
}

TEST_F(ControlBar, VolumeButtonKeepsItsPictureWithinABand) {
  bar().UpdatePlayer(false);
  cScalingSlider* slider = window->cVolumeSlider();
  struct Step {
    int volume;
    qint64 band;
    bool newPicture;
  } steps[] = {{90, 100, true}, {60, 100, false}, {40, 50, true}, {0, 0, true}, {60, 100, true}, {55, 100, false}};
  PicturePtr last;
  for (const Step& s : steps) {
    slider->SetValue(100 - s.volume);
    bar().UpdatePlayer_CheckImages(false);
    EXPECT_EQ(barState().iVolumeButtonImage, s.band) << s.volume;
    EXPECT_EQ(window->cVolumeButton()->Image() != last, s.newPicture) << s.volume;
    last = window->cVolumeButton()->Image();
  }
  // While hidden the band is not followed and no picture is built.
  window->cVolumeButton()->setVisible(false);
  window->cVolumeButton()->SetImage(nullptr);
  slider->SetValue(100);
  bar().UpdatePlayer_CheckImages(false);
  EXPECT_EQ(barState().iVolumeButtonImage, 100);
  EXPECT_EQ(window->cVolumeButton()->Image(), nullptr);
}

TEST_F(ControlBar, PlayPausePictureFollowsPlayingAndSeeking) {
  const auto iconWidth = [&] { return window->btnPausePlay()->Icon()->Width(); };
  track().isPlaying = false;
  bar().UpdatePlayPauseIcon(false);
  const int play = iconWidth();
  track().isPlaying = true;
  window->cPlayer()->SetAllowPositionChange(true);
  bar().UpdatePlayPauseIcon(false);
  const int pause = iconWidth();
  window->cPlayer()->SetAllowPositionChange(false);
  bar().UpdatePlayPauseIcon(false);
  const int stop = iconWidth();
  // Play is 40 wider than its glyph, pause and play get a margin of 6, stop none.
  EXPECT_EQ(play, pause + 40);
  EXPECT_EQ(pause, stop + 12);
}

// While the bar is hidden its position bar floats, not enabled, which reads as "no seeking": a
// picture chosen then would be Stop on a seekable track. Whatever happens while the bar is hidden
// (the player paused or played from outside, the colours switched), the bar comes back with Pause
// on a playing seekable track and Play on a paused one.
TEST_F(ControlBar, ThePlayButtonComesBackFromAutoHideWithThePictureOfThePlayingState) {
  Preferences::AlwaysShowTime = true;
  window->cPlayer()->SetAllowPositionChange(true);
  bar().UpdatePlayer(false);
  const auto widthFor = [&](bool playing) {
    track().isPlaying = playing;
    bar().UpdatePlayPauseIcon(false);
    return window->btnPausePlay()->Icon()->Width();
  };
  const int play = widthFor(false), pause = widthFor(true);
  ASSERT_NE(play, pause);
  const auto status = [](const char* state) {
    return QStringLiteral("<trackid>4711</trackid><state>%1</state><class>file track</class>")
        .arg(QLatin1String(state));
  };
  struct Step {
    const char* whileHidden;
    std::function<void()> act;
    bool playingAfter;
  };
  const Step steps[] = {
      {"paused from outside", [&] { window->nowPlaying().CheckID_Step2(status("pause")); }, false},
      {"played from outside", [&] { window->nowPlaying().CheckID_Step2(status("play")); }, true},
      {"colours switched", [&] { window->frame().UpdateToColorScheme(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.whileHidden);
    window->tmrHideCursor()->Action(window->tmrHideCursor());
    ASSERT_FALSE(window->cPlaybackControls()->isEnabled());
    step.act();
    ASSERT_EQ(track().isPlaying, step.playingAfter);
    window->frame().DoMouseMoveUpdate();
    ASSERT_TRUE(window->cPlaybackControls()->isEnabled());
    // The picture check that follows the layout.
    window->tmrUpdatePlayer_CheckImages()->Action(window->tmrUpdatePlayer_CheckImages());
    ASSERT_TRUE(window->btnPausePlay()->Icon());
    EXPECT_EQ(window->btnPausePlay()->Icon()->Width(), step.playingAfter ? pause : play);
  }
}

// The colour-scheme switch drops the twelve button pictures and builds them at once in the new
// title colour.
TEST_F(ControlBar, ColourSchemeSwitchRebuildsTheTwelveButtonPictures) {
  bar().UpdatePlayer(false);
  bar().UpdatePlayer_CheckImages(false);
  const auto pictures = [&] {
    return QList<PicturePtr>{
        window->btnBack()->Icon(),          window->btnNext()->Icon(),         window->btnPausePlay()->Icon(),
        window->cContextualMenu()->Image(), window->cVolumeButton()->Image(),  window->cShuffleButton()->Image(),
        window->cLoopButton()->Image(),     window->cBrowserButton()->Image(), window->cInfoButton()->Image(),
        window->cLinkMenu()->Image(),       window->cTunemarkMenu()->Image(),  window->cRecentMenu()->Image()};
  };
  const QList<PicturePtr> before = pictures();
  const Color savedTitle = ColorScheme::Title;
  ColorScheme::Title = Color::Rgb(200, 30, 40);
  window->frame().UpdateToColorScheme();
  const QList<PicturePtr> after = pictures();
  ColorScheme::Title = savedTitle;
  ASSERT_EQ(after.size(), 12);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(after[i]) << i;
    EXPECT_NE(after[i], before[i]) << i;
    EXPECT_EQ(InkOf(after[i]), qRgb(200, 30, 40)) << i;
  }
  EXPECT_EQ(barState().pPlaybackControlsBackdrop, nullptr);
}

// ---- Seeking.

class Seeking : public ControlBar {
 protected:
  void SetUp() override {
    ControlBar::SetUp();
    bar().UpdatePlayer(false);
    PlayerPosition* player = window->cPlayer();
    player->Duration = 200;
    player->Position = 0;
    player->SetAllowPositionChange(true);
    player->SliderMinX = 40;
    player->SliderMaxX = 240;
    player->DurationTimeX = 250;
    player->DurationTimeY = 12;
    FramePointer::ButtonDownOverride = [] { return true; };
  }
  // A press at x in the bar, at a height in the bar, with the pointer there.
  void PressAt(int x, int y) {
    PointerAt(At(window->cPlayer()).topLeft() + QPoint(x, y));
    window->cPlayer()->MouseDown(x, y);
  }
  QStringList Seeks() const { return CallsOf(QStringLiteral("SetPlaybackPosition")); }
};

TEST_F(Seeking, LowerHalfSeeksOnceAndTheDragFollowsBySeconds) {
  const int half = window->cPlayer()->height() / 2;  // 15 of 30
  PressAt(140, half);                                // exactly half way down: nothing
  EXPECT_TRUE(Seeks().isEmpty());
  track().iCurrentSongStartOffset = 30;
  PressAt(140, half + 1);  // one pixel lower seeks, to the middle of the slider: 100 s + offset
  EXPECT_EQ(Seeks(), QStringList{"130"});
  EXPECT_EQ(window->cPlayer()->Position, 100);
  EXPECT_TRUE(window->cPlayer()->ThumbPressed);
  EXPECT_EQ(track().sLastPositionData, QStringLiteral("[used]"));
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeMultiple);
  // Holding still, then moving by less than a second's worth, sends nothing more.
  bar().MouseDrag_PlayerPosition();
  EXPECT_EQ(Seeks().size(), 1);
  // Left of the slider's start seeks to 0, right of its end to the whole duration.
  PointerAt(At(window->cPlayer()).topLeft() + QPoint(0, 20));
  bar().MouseDrag_PlayerPosition();
  PointerAt(At(window->cPlayer()).topLeft() + QPoint(400, 20));
  bar().MouseDrag_PlayerPosition();
  EXPECT_EQ(Seeks(), (QStringList{"130", "30", "230"}));
}

TEST_F(Seeking, RefusedSeeksAndAZeroWidthSliderSendNothing) {
  PlayerPosition* player = window->cPlayer();
  // A zero-width slider: nothing to point at, no seek and no crash.
  player->SliderMaxX = player->SliderMinX;
  PressAt(140, 25);
  EXPECT_TRUE(Seeks().isEmpty());

  player->SetAllowPositionChange(false);
  track().iTrackKind = 1;
  PressAt(140, 25);
  EXPECT_EQ(barState().iBezelKind, 18);
  track().iTrackKind = 0;
  PressAt(140, 25);
  EXPECT_EQ(barState().iBezelKind, 11);
  // Nothing loaded: no bezel at all.
  bar().ShowBezel(0, -1);
  player->Duration = player->Position = 0;
  PressAt(140, 25);
  EXPECT_EQ(barState().iBezelKind, 0);
  EXPECT_TRUE(Seeks().isEmpty());

  // The player gone during a drag: the alert, the bar not moved.
  player->SetAllowPositionChange(true);
  player->SliderMaxX = 240;
  player->Duration = 200;
  ProcessServices::SetPlayerProbeForTest([] { return false; });
  const int beeps = Beeps();
  PressAt(140, 25);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(player->Position, 0);
  EXPECT_TRUE(Seeks().isEmpty());
}

// The now-playing part tells the bar only what it learnt: a field the update leaves empty keeps
// what the bar had, and the view read back shows what the bar now holds.
TEST_F(Seeking, AnUpdateChangesOnlyTheFieldsItCarries) {
  struct Case {
    const char* name;
    PositionUpdate update;
    double position;
    double duration;
    bool allowed;
  };
  const Case cases[] = {
      {"position only", {.position = 50}, 50, 200, true},
      {"length only", {.duration = 90}, 0, 90, true},
      {"seeking refused only", {.allowChange = false}, 0, 200, false},
      {"all three", {.position = 10, .duration = 20, .allowChange = false}, 10, 20, false},
      {"a redraw alone", {.redraw = PositionUpdate::Redraw::Now}, 0, 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPosition* player = window->cPlayer();
    player->Duration = 200;
    player->Position = 0;
    player->SetAllowPositionChange(true);
    bar().PositionChanged(c.update);
    EXPECT_EQ(player->Position, c.position);
    EXPECT_EQ(player->Duration, c.duration);
    const PositionBarView view = bar().PositionBar();
    EXPECT_EQ(view.duration, c.duration);
    EXPECT_EQ(view.changeAllowed, c.allowed);
  }
}

TEST_F(Seeking, TimeTextClickSwitchesBetweenDurationAndRemaining) {
  const bool saved = Preferences::ShowDurationAsRemains;
  window->cPlayer()->DurationAsRemaining = false;
  PressAt(260, 5);
  EXPECT_TRUE(window->cPlayer()->DurationAsRemaining);
  EXPECT_TRUE(Preferences::ShowDurationAsRemains);
  PressAt(260, 5);
  EXPECT_FALSE(window->cPlayer()->DurationAsRemaining);
  EXPECT_FALSE(Preferences::ShowDurationAsRemains);
  EXPECT_TRUE(Seeks().isEmpty());
  Preferences::ShowDurationAsRemains = saved;
}

TEST_F(ControlBar, TrackCountAsksThePlayerBySetting) {
  const qint64 saved = Preferences::TrackCountType;
  Reply(QStringLiteral("iTunesCountAlbum"), "0 of 0");
  Reply(QStringLiteral("iTunesCountPlaylist"), "4 - 9");
  struct Case {
    qint64 type;
    qint64 kind;
    const char* text;
  } cases[] = {{1, 1, "Stream"}, {1, 0, "Single"}, {2, 0, "4 9"}, {0, 0, ""}};
  for (const Case& c : cases) {
    Preferences::TrackCountType = c.type;
    track().iTrackKind = c.kind;
    bar().GetTrackCountInfo();
    EXPECT_EQ(track().que.trackCount, QString::fromLatin1(c.text)) << c.type;
  }
  GlobalModule::iTunesResponsive = false;
  Preferences::TrackCountType = 1;
  bar().GetTrackCountInfo();
  EXPECT_EQ(track().que.trackCount, QStringLiteral("--"));
  Preferences::TrackCountType = saved;
}

// ---- The volume drop-down.

TEST_F(ControlBar, DropDownOpensAboveItsButtonAndClosesOnAClickOutside) {
  window->show();  // a hidden window holds its controls' resize events back
  QWidget* panel = window->airplayMenuContainer1();
  cImageButton* button = window->cVolumeButton();
  window->frame().SetWindowRect(button, 100, 300, 30, 30);
  panel->resize(252, 103);
  const bool dark = ColorScheme::ThemeIsDark;
  ColorScheme::ThemeIsDark = false;
  button->MouseDown(5, 5);
  EXPECT_TRUE(panel->isVisibleTo(window));
  EXPECT_TRUE(window->cnvAirPlayMenuBackClick()->isVisibleTo(window));
  EXPECT_TRUE(button->Pressed);
  EXPECT_EQ(At(panel), QRect(100, 197, 252, 103));
  // A panel that grows keeps its bottom on the button.
  panel->resize(252, 153);
  EXPECT_EQ(At(panel).top(), 147);

  // The right edge itself counts as inside; one pixel further is outside.
  PointerAt(QPoint(100 + 252, 200));
  window->cnvAirPlayMenuBackClick()->MouseDown(0, 0);
  EXPECT_TRUE(panel->isVisibleTo(window));
  PointerAt(QPoint(100 + 253, 200));
  window->cnvAirPlayMenuBackClick()->MouseDown(0, 0);
  EXPECT_FALSE(panel->isVisibleTo(window));
  EXPECT_FALSE(window->cnvAirPlayMenuBackClick()->isVisibleTo(window));
  EXPECT_FALSE(button->Pressed);

  // At the window's left edge the light scheme keeps one pixel of margin, the dark none.
  window->frame().SetWindowRect(button, 0, 300, 30, 30);
  bar().AlignAirPlayMenu();
  EXPECT_EQ(At(panel).left(), 1);
  ColorScheme::ThemeIsDark = true;
  bar().AlignAirPlayMenu();
  EXPECT_EQ(At(panel).left(), 0);
  ColorScheme::ThemeIsDark = dark;
}

TEST_F(ControlBar, RefusedAccessReleasesTheButtonAndHidingTheBarClosesTheDropDown) {
  GlobalModule::iTunesResponsive = false;
  window->cVolumeButton()->MouseDown(5, 5);
  EXPECT_FALSE(window->airplayMenuContainer1()->isVisibleTo(window));
  EXPECT_FALSE(window->cVolumeButton()->Pressed);

  GlobalModule::iTunesResponsive = true;
  bar().UpdatePlayer(false);
  window->cVolumeButton()->MouseDown(5, 5);
  ASSERT_TRUE(window->airplayMenuContainer1()->isVisibleTo(window));
  ShowAutoHideItems(false);
  bar().UpdatePlayer(true);
  EXPECT_FALSE(window->airplayMenuContainer1()->isVisibleTo(window));
  EXPECT_FALSE(window->cVolumeButton()->Pressed);
}

// ---- The contextual menu.

class ContextualMenu : public ControlBar {
 protected:
  void SetUp() override {
    ControlBar::SetUp();
    bar().ExecMenu = [this](QMenu& menu, const QPoint& at) -> QAction* {
      shownAt = at;
      for (QAction* action : menu.actions()) shown << action->text();
      for (QAction* action : menu.actions()) {
        if (action->text() == choose) return action;
      }
      return nullptr;
    };
  }
  QString choose;
  QStringList shown;
  QPoint shownAt;
};

TEST_F(ContextualMenu, PopsUpAtThePointWithMinusOneForThePointer) {
  FramePointer::PositionOverride = [] { return QPoint(321, 654); };
  bar().OpenCMM(100, -1);
  EXPECT_EQ(shownAt, QPoint(100, 654));
  bar().OpenCMM(-1, -1);
  EXPECT_EQ(shownAt, QPoint(321, 654));
  // Dismissed: nothing runs.
  EXPECT_FALSE(GlobalModule::BrowserOpen);
}

// From the bar's button the menu hangs below the button, or, when it does not fit below, stands on
// it, as the bar's other menus do, rather than being pushed up over it; in full screen it opens
// beside the button.
TEST_F(ContextualMenu, TheBarsButtonOpensItBelowOrAboveWhenItDoesNotFitBelow) {
  window->show();
  cImageButton* control = window->cContextualMenu();
  const QRect button =
      ControlDesign::WindowRect(control, window->Content()).translated(window->Content()->mapToGlobal(QPoint()));
  int menuHeight = 0;
  bar().ExecMenu = [&](QMenu& menu, const QPoint& at) -> QAction* {
    shownAt = at;
    menuHeight = menu.sizeHint().height();
    return nullptr;
  };
  const auto openWithRoomBelow = [&](int room) {
    const int screenBottom = button.top() + button.height() + room;
    GlobalModule::ScreensOverride = [screenBottom] {
      return QList<QRect>{QRect(-4000, -4000, 8000, screenBottom + 4000)};
    };
    bar().cContextualMenu_Action(control);
    GlobalModule::ScreensOverride = nullptr;
  };
  openWithRoomBelow(4000);
  ASSERT_GT(menuHeight, 100);
  EXPECT_EQ(shownAt, QPoint(button.left(), button.top() + button.height())) << "room for it";
  struct Case {
    const char* name;
    int room;
    bool upwards;
  };
  for (const Case& c : {Case{"just enough room", menuHeight, false}, Case{"a pixel short", menuHeight - 1, true},
                        Case{"at the screen's foot", 10, true}}) {
    openWithRoomBelow(c.room);
    EXPECT_EQ(shownAt, c.upwards ? QPoint(button.left(), button.top() - menuHeight)
                                 : QPoint(button.left(), button.top() + button.height()))
        << c.name;
  }
  Preferences::Fullscreen = true;
  openWithRoomBelow(10);
  Preferences::Fullscreen = false;
  EXPECT_EQ(shownAt, QPoint(button.left() + button.width(), button.top())) << "full screen";
}

TEST_F(ContextualMenu, ShowBrowserOpensTheBrowserPane) {
  choose = QStringLiteral("Show Browser");
  bar().OpenCMM(0, 0);
  EXPECT_TRUE(GlobalModule::BrowserOpen);
}

TEST_F(ContextualMenu, QuitGoesThroughTheNormalQuitAfterTheMenuHasReturned) {
  choose = QStringLiteral("Quit");
  bar().OpenCMM(0, 0);
  EXPECT_EQ(shown.last(), QStringLiteral("Quit"));
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return quits == 1; }, 3000));
}

// ---- A click on the window itself.

// The artwork's hit test is asked in the view's own coordinates.
TEST_F(ContextualMenu, WindowClickOnTheArtworkOpensTheArtMenu) {
  TrackInfoDisplay* view = window->trackView();
  window->frame().SetWindowRect(view, 50, 40, 300, 200);
  TrackInfoDisplayTestAccess::SetArt(*view, 10, 10, 100, 100);
  track().bCanExportArtwork = false;
  // (15, 15) lies inside the artwork's own rectangle but left of and above the view: no menu.
  window->Event_MouseDown(15, 15);
  EXPECT_TRUE(shown.isEmpty());
  window->Event_MouseDown(70, 60);
  // A library track: locate it first, then the song's links, then the artwork's own item.
  ASSERT_GE(shown.size(), 4);
  EXPECT_EQ(shown.mid(0, 2), (QStringList{"Locate Track", ""}));
  EXPECT_TRUE(shown.contains(QStringLiteral("Share...")));
  EXPECT_EQ(shown.last(), QStringLiteral("Export Artwork..."));
  // A stream starts with its links; no track at all shows one disabled item.
  shown.clear();
  track().iTrackKind = 1;
  window->Event_MouseDown(70, 60);
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_FALSE(shown.contains(QStringLiteral("Locate Track")));
  EXPECT_EQ(shown.first(), QStringLiteral("Share..."));
  EXPECT_EQ(shown.last(), QStringLiteral("Export Artwork..."));
  shown.clear();
  track().sCurrentTrackID.clear();
  window->Event_MouseDown(70, 60);
  EXPECT_EQ(shown, (QStringList{"Play a Song to See Links"}));
}

// The bar's own background and the position bar take no click for themselves: a press there is the
// window's too, so a contextual one opens the window's menu as on the rest of the window, and a
// plain one opens nothing.
TEST_F(ContextualMenu, AClickOnTheBarsBackgroundOrPositionBarIsTheWindows) {
  ShowAutoHideItems(true);
  bar().UpdatePlayer(true);
  window->show();
  TrackInfoDisplayTestAccess::SetArt(*window->trackView(), 0, 0, 0, 0);
  Canvas* background = window->cPlaybackControls();
  ASSERT_TRUE(background->isVisible());
  QPoint free(-1, -1);
  for (int x = 0; x < background->width() && free.x() < 0; ++x) {
    if (!background->childAt(x, 2)) free = QPoint(x, 2);
  }
  ASSERT_GE(free.x(), 0) << "no spot of the bar without a control";
  PlayerPosition* position = window->cPlayer();
  ASSERT_TRUE(position->isVisible());
  ASSERT_EQ(position->parentWidget(), background);
  auto press = [&](QWidget* control, QPoint at, Qt::KeyboardModifiers held) {
    PointerKeys::SetHeldModifiersForTest(held);
    const QPointF global = control->mapToGlobal(QPointF(at));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, held);
    QApplication::sendEvent(control, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, held);
    QApplication::sendEvent(control, &up);
    PointerKeys::SetHeldModifiersForTest(std::nullopt);
  };
  const struct {
    const char* what;
    QWidget* control;
    QPoint at;
  } places[] = {{"the bar's background", background, free}, {"the position bar's times", position, QPoint(2, 2)}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.what);
    shown.clear();
    press(place.control, place.at, Qt::MetaModifier);  // the contextual click of a one-button mouse
    EXPECT_TRUE(shown.contains(QStringLiteral("Enter Fullscreen"))) << shown.join(QLatin1Char('|')).toStdString();
    shown.clear();
    press(place.control, place.at, Qt::NoModifier);
    EXPECT_TRUE(shown.isEmpty());
  }
}

TEST_F(ControlBar, WindowClickAtTheFootOfAHiddenBarBringsTheItemsBack) {
  Preferences::AlwaysShowTime = true;
  ShowAutoHideItems(false);
  bar().UpdatePlayer(true);
  window->show();
  ASSERT_TRUE(window->cPlayer()->isVisible());
  // Over the artwork too: the strip wins.
  TrackInfoDisplay* view = window->trackView();
  TrackInfoDisplayTestAccess::SetArt(*view, -1000, -1000, 3000, 3000);
  window->Event_MouseDown(50, 380);
  EXPECT_TRUE(window->frame().state().bShowAutoHideItems);
}

TEST_F(ControlBar, WindowClickWhileADragRunsDoesNothing) {
  window->tmrMouseDrag()->SetMode(Timer::ModeMultiple);
  window->list()->setFocus();
  QWidget* focus = window->focusWidget();
  window->Event_MouseDown(10, 10);
  EXPECT_EQ(window->focusWidget(), focus);
  window->tmrMouseDrag()->SetMode(Timer::ModeOff);
}

// Going to or from full screen with the volume button pressed hides the floating volume window
// only when there is one: it is not made for that, so no volume is read and the button is not
// pinned pressed by a hidden window.
TEST_F(ControlBar, GoingFullScreenWithTheButtonPressedMakesNoVolumeWindow) {
  window->cVolumeButton()->Pressed = true;
  window->frame().UpdateForFullscreen(false);
  EXPECT_EQ(winVolume::Existing(), nullptr);
  EXPECT_TRUE(CallsOf(QStringLiteral("DoGetVolume")).isEmpty());
}

}  // namespace
