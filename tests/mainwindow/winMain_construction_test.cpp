// What the main window is made of: its design values, its controls in creation order with their
// classes, the timers' periods and modes, the threads, and the connections to its handlers.
#include <gtest/gtest.h>

#include <QHash>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

#include "app/MenuBar1.h"
#include "bridge/GlobalModule_iTunes.h"
#include "browser/BrowserPane.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "mainwindow/FakeAppShell.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/transitions/Transitions.h"
#include "mainwindow/winMain_Groups.h"
#include "support/QtPrinters.h"

namespace {

struct ObjectCase {
  const char* name;
  const char* className;
};

// Creation order and class of every object.
const ObjectCase kFirstGroup[] = {
    {"trackView", "TrackInfoDisplay"},
    {"dKioskDialog", "SuicideDialog"},
    {"tmrUpdatePlayerPosition", "Timer"},
    {"tmrMouseDrag", "Timer"},
    {"tmrPullArtworkFromQue", "Timer"},
    {"tmrAutoFlip", "Timer"},
    {"tmrScreenUpdater", "Timer"},
    {"tmrHideCursor", "Timer"},
    {"tmrCheckID", "Timer"},
    {"tmrSpeakTracks", "Timer"},
    {"cBrowser", "Canvas"},
    {"nav", "PathNavigator"},
    {"list", "LargeList"},
    {"editSearch", "TextField"},
    {"vKeyboard", "VirtualKeyboard"},
    {"tmrSleep", "Timer"},
    {"tmrBezelHide", "Timer"},
    {"stStartupInfo", "StartupOverlay"},
    {"thdAmazonLookup", "CooperativeThread"},
    {"tmrSearchDelay", "Timer"},
    {"tmrSearchlostFocus", "Timer"},
    {"tmrBrowserOpenDelay", "Timer"},
    {"tmrResizeUpdate", "Timer"},
    {"thdLoadRows", "CooperativeThread"},
    {"tmrDelayLoadThread", "Timer"},
    {"tmrMouseIn", "Timer"},
    {"cBezel", "cDisplayCanvas"},
    {"tmrDownloadProgress", "Timer"},
    {"tmrBrowserTimeout", "Timer"},
    {"cRating", "RateControl"},
};

const ObjectCase kSecondGroup[] = {
    {"cPlaybackControls", "Canvas"},
    {"btnBack", "cButtonBlack"},
    {"btnPausePlay", "cButtonBlack"},
    {"btnNext", "cButtonBlack"},
    {"cContextualMenu", "cImageButton"},
    {"cLinkMenu", "cImageButton"},
    {"cVolumeButton", "cImageButton"},
    {"cBrowserButton", "cImageButton"},
    {"cShuffleButton", "cImageButton"},
    {"cLoopButton", "cImageButton"},
    {"cTunemarkMenu", "cImageButton"},
    {"cRecentMenu", "cImageButton"},
    {"cPlayer", "PlayerPosition"},
    {"cInfoButton", "cImageButton"},
    {"cGeniusButton", "cImageButton"},
    {"cMessage", "MessageOverlay"},
    {"tmrCheckArt", "Timer"},
    {"tmrLocalArtLookup", "Timer"},
    {"tmrToolbarHideRefreshGrowHandle", "Timer"},
    {"cLyrics", "cLyricsView"},
    {"cBrowserResize", "Canvas"},
    {"cLyricsResize", "Canvas"},
    {"tmrDelayBrowserReload", "Timer"},
    {"tmrUpdatePlayer_CheckImages", "Timer"},
    {"tmrRevealTrackOnStart", "Timer"},
    {"tmrUpdatePlayerProgress", "Timer"},
    {"tmrFinishInit", "Timer"},
    {"cVolumeContainer", "Canvas"},
    {"cVolumeSlider", "cScalingSlider"},
    {"view", "Canvas"},
    {"cnvAirPlayMenuBackClick", "Canvas"},
    {"airplayMenuContainer1", "airplayMenuContainer"},
};

struct TimerCase {
  const char* name;
  int period;
  int mode;
};

// The screen check is never started: its action (following the window onto another screen) has
// nothing to do under this window system, and running it would wake the program every second.
const TimerCase kTimers[] = {
    {"tmrUpdatePlayerPosition", 500, Timer::ModeOff},
    {"tmrMouseDrag", 250, Timer::ModeOff},
    {"tmrPullArtworkFromQue", 100, Timer::ModeOff},
    {"tmrAutoFlip", 30000, Timer::ModeMultiple},
    {"tmrScreenUpdater", 1000, Timer::ModeOff},
    {"tmrHideCursor", 4000, Timer::ModeSingle},
    {"tmrCheckID", 1000, Timer::ModeOff},
    {"tmrSpeakTracks", 2200, Timer::ModeOff},
    {"tmrSleep", 0, Timer::ModeOff},
    {"tmrBezelHide", 2000, Timer::ModeOff},
    {"tmrSearchDelay", 250, Timer::ModeOff},
    {"tmrSearchlostFocus", 10, Timer::ModeOff},
    {"tmrBrowserOpenDelay", 500, Timer::ModeOff},
    {"tmrResizeUpdate", 100, Timer::ModeOff},
    {"tmrDelayLoadThread", 100, Timer::ModeOff},
    {"tmrMouseIn", 500, Timer::ModeOff},
    {"tmrDownloadProgress", 250, Timer::ModeOff},
    {"tmrBrowserTimeout", 10, Timer::ModeOff},
    {"tmrCheckArt", 1000, Timer::ModeOff},
    {"tmrLocalArtLookup", 1000, Timer::ModeOff},
    {"tmrToolbarHideRefreshGrowHandle", 10, Timer::ModeOff},
    {"tmrDelayBrowserReload", 0, Timer::ModeOff},
    {"tmrUpdatePlayer_CheckImages", 1, Timer::ModeOff},
    {"tmrRevealTrackOnStart", 2000, Timer::ModeOff},
    {"tmrUpdatePlayerProgress", 10, Timer::ModeOff},
    {"tmrFinishInit", 1000, Timer::ModeOff},
};

// The events each control's handlers are wired to, in the order the connections are made; a
// timer's Action comes right after the timer is created.
// clang-format off
const char* const kFirstWiring[] = {
    "trackView.PaintPostBuffer", "trackView.OpenLink", "dKioskDialog.Action", "tmrUpdatePlayerPosition.Action",
    "tmrMouseDrag.Action", "tmrPullArtworkFromQue.Action", "tmrAutoFlip.Action", "tmrScreenUpdater.Action",
    "tmrHideCursor.Action", "tmrCheckID.Action", "tmrSpeakTracks.Action", "cBrowser.MouseDown", "cBrowser.KeyDown",
    "cBrowser.Paint", "nav.ActionNext", "nav.ActionBack", "nav.ActionPath", "nav.ActionClose",
    "nav.UpdateSearchBoxPosition", "list.KeyDown", "list.LoadRow", "list.ButtonAction", "list.Action",
    "list.DidDraw", "list.DeletedAllRows", "list.Open", "list.SelectionChanged", "list.GenericIcon",
    "list.SelectionExitTop", "editSearch.TextChange", "editSearch.GotFocus", "editSearch.LostFocus",
    "editSearch.KeyDown", "vKeyboard.KeyDown", "vKeyboard.SelectionExitBottom", "vKeyboard.GotFocus",
    "tmrSleep.Action", "tmrBezelHide.Action", "thdAmazonLookup.Run", "tmrSearchDelay.Action",
    "tmrSearchlostFocus.Action", "tmrBrowserOpenDelay.Action", "tmrResizeUpdate.Action", "thdLoadRows.Run",
    "tmrDelayLoadThread.Action", "cBezel.Paint", "tmrDownloadProgress.Action", "tmrBrowserTimeout.Action",
    "cRating.MouseDown", "cRating.Changed", "cRating.AllowChange", "cRating.MouseEnter", "cRating.NeedsRedraw",
    "cRating.PaintBackground",
};
// clang-format on

const char* const kSecondWiring[] = {
    "cPlaybackControls.MouseDown",
    "cPlaybackControls.Paint",
    "btnBack.Action",
    "btnBack.PaintBackground",
    "btnPausePlay.Action",
    "btnPausePlay.PaintBackground",
    "btnNext.Action",
    "btnNext.PaintBackground",
    "cContextualMenu.PaintBackground",
    "cContextualMenu.Open",
    "cContextualMenu.Action",
    "cLinkMenu.Open",
    "cLinkMenu.Action",
    "cLinkMenu.PaintBackground",
    "cVolumeButton.PaintBackground",
    "cVolumeButton.Open",
    "cVolumeButton.MouseDown",
    "cBrowserButton.PaintBackground",
    "cBrowserButton.Action",
    "cShuffleButton.Open",
    "cShuffleButton.Action",
    "cShuffleButton.PaintBackground",
    "cLoopButton.Action",
    "cLoopButton.PaintBackground",
    "cTunemarkMenu.Action",
    "cTunemarkMenu.Open",
    "cTunemarkMenu.PaintBackground",
    "cRecentMenu.Action",
    "cRecentMenu.Open",
    "cRecentMenu.PaintBackground",
    "cPlayer.Open",
    "cPlayer.MouseDown",
    "cPlayer.PaintBackground",
    "cInfoButton.PaintBackground",
    "cInfoButton.Action",
    "cGeniusButton.Action",
    "cGeniusButton.PaintBackground",
    "cMessage.Open",
    "cMessage.Action",
    "cMessage.PaintBackground",
    "tmrCheckArt.Action",
    "tmrLocalArtLookup.Action",
    "tmrToolbarHideRefreshGrowHandle.Action",
    "cLyrics.ButtonClicked",
    "cLyrics.TextDropped",
    "cLyrics.DropText",
    "cLyrics.PreventButton",
    "cLyrics.PreventEdit",
    "cBrowserResize.MouseDown",
    "cBrowserResize.Paint",
    "cLyricsResize.MouseDown",
    "cLyricsResize.Paint",
    "tmrDelayBrowserReload.Action",
    "tmrUpdatePlayer_CheckImages.Action",
    "tmrRevealTrackOnStart.Action",
    "tmrUpdatePlayerProgress.Action",
    "tmrFinishInit.Action",
    "cVolumeContainer.Paint",
    "cVolumeSlider.ValueChanged",
    "view.Paint",
    "cnvAirPlayMenuBackClick.MouseDown",
    "cnvAirPlayMenuBackClick.Paint",
    "airplayMenuContainer1.Resized",
};

// The Open handlers run once when the window opens; nothing else runs while it is built.
const QStringList kOpenHandlers = {"list_Open",          "cContextualMenu_Open", "cLinkMenu_Open",
                                   "cVolumeButton_Open", "cShuffleButton_Open",  "cTunemarkMenu_Open",
                                   "cRecentMenu_Open",   "cPlayer_Open",         "cMessage_Open"};

// The window as built with the browser pane closed: an earlier test that read the settings (whose
// default opens the pane at start) or left the pane open would show the controls it keeps hidden.
class Construction : public MainWindowTest {
 protected:
  void SetUp() override {
    BrowserPreferences::OpenOnStartup = false;
    GlobalModule::BrowserOpen = false;
    shell.UseTheApplicationsMenuBar();
    MainWindowTest::SetUp();
  }
  FakeAppShell shell;
};

TEST_F(Construction, WindowDesignValues) {
  EXPECT_FALSE(window->isVisible());
  // The design size is the content area's; a menu bar comes on top of it.
  EXPECT_EQ(window->Content()->size(), QSize(600, 400));
  EXPECT_EQ(window->Content()->minimumSize(), QSize(300, 200));
  EXPECT_EQ(window->Content()->maximumSize(), QSize(32000, 32000));
  EXPECT_GE(window->minimumHeight(), 200);
  EXPECT_EQ(window->Content()->window(), window);
  EXPECT_EQ(window->windowTitle(), "Varnolite");
  EXPECT_EQ(window->Content()->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_TRUE(window->Content()->autoFillBackground());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  // One window, reached again through the accessor.
  EXPECT_EQ(winMain::Instance(), window);
}

TEST_F(Construction, MenuBarIsTheApplicationsSharedOneAboveTheContent) {
  auto* bar = qobject_cast<QMenuBar*>(window->layout()->menuBar());
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(MenuBar1::Exists());
  QList<QAction*> shared;
  for (QMenu* m : MenuBar1::Instance().Menus()) shared << m->menuAction();
  EXPECT_EQ(bar->actions(), shared);
  EXPECT_GT(shared.size(), 0);
  // The content area starts below the bar and keeps the design size.
  EXPECT_EQ(window->Content()->y(), bar->sizeHint().height());
  EXPECT_EQ(window->height(), 400 + bar->sizeHint().height());
}

TEST_F(Construction, ObjectsInCreationOrderWithTheirClasses) {
  QStringList expected, actual;
  for (const auto& o : kFirstGroup) expected << QStringLiteral("%1:%2").arg(o.name, o.className);
  for (const auto& o : kSecondGroup) expected << QStringLiteral("%1:%2").arg(o.name, o.className);
  QHash<QString, QString> classOf;
  for (const auto& c : kFirstGroup) classOf[c.name] = c.className;
  for (const auto& c : kSecondGroup) classOf[c.name] = c.className;
  for (QObject* o : window->Controls()) {
    const QString className = classOf.value(o->objectName());
    EXPECT_TRUE(o->inherits(className.toLatin1())) << o->objectName() << " is a " << o->metaObject()->className();
    actual << QStringLiteral("%1:%2").arg(o->objectName(), className);
  }
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(std::size(kFirstGroup), 30u);
  EXPECT_EQ(std::size(kSecondGroup), 32u);
  // Every object is found by its name.
  for (QObject* o : window->Controls()) EXPECT_EQ(window->Control(o->objectName().toStdString()), o);
  EXPECT_EQ(window->Control("nothing"), nullptr);
}

TEST_F(Construction, KindsPerGroup) {
  struct Count {
    int visual = 0, dialog = 0, timers = 0, threads = 0, objects = 0;
  };
  auto count = [](std::initializer_list<const ControlDesign::Group*> groups) {
    Count c;
    for (const auto* g : groups) {
      for (const auto& o : g->objects) {
        ++c.objects;
        c.visual += o.kind == ControlDesign::Kind::Visual;
        c.dialog += o.kind == ControlDesign::Kind::Dialog;
        c.timers += o.kind == ControlDesign::Kind::Timer;
        c.threads += o.kind == ControlDesign::Kind::Thread;
      }
    }
    return c;
  };
  const Count first = count({&winMainGroups::First()});
  EXPECT_EQ(first.objects, 30);
  EXPECT_EQ(first.visual, 9);
  EXPECT_EQ(first.dialog, 1);
  EXPECT_EQ(first.timers, 18);
  EXPECT_EQ(first.threads, 2);
  const Count second = count({&winMainGroups::SecondA(), &winMainGroups::SecondB()});
  EXPECT_EQ(winMainGroups::SecondA().objects.size(), 29u);
  EXPECT_EQ(second.objects, 32);
  EXPECT_EQ(second.visual, 24);
  EXPECT_EQ(second.timers, 8);
  EXPECT_EQ(second.threads, 0);

  // The objects the tables describe are the objects the window has.
  int timers = 0, threads = 0;
  for (QObject* o : window->Controls()) {
    timers += qobject_cast<Timer*>(o) != nullptr;
    threads += qobject_cast<CooperativeThread*>(o) != nullptr;
  }
  EXPECT_EQ(timers, 26);
  EXPECT_EQ(threads, 2);
}

TEST_F(Construction, EveryTimersPeriodAndMode) {
  ASSERT_EQ(std::size(kTimers), 26u);
  QHash<QString, const ControlDesign::TimerRow*> design;
  for (const auto& group : winMain::DesignGroups()) {
    for (const auto& row : group.timers) design[row.name] = &row;
  }
  EXPECT_EQ(design.size(), 26);
  for (const auto& t : kTimers) {
    ASSERT_TRUE(design.contains(t.name)) << t.name;
    EXPECT_EQ(design[t.name]->periodMs, t.period) << t.name;
    EXPECT_EQ(design[t.name]->mode, t.mode) << t.name;
    auto* timer = qobject_cast<Timer*>(window->Control(t.name));
    ASSERT_NE(timer, nullptr) << t.name;
    if (t.name == QLatin1String("tmrFinishInit")) continue;  // opening arms it, below
    // The opening's bar layout asks for the bar's pictures once.
    if (t.name == QLatin1String("tmrUpdatePlayer_CheckImages")) {
      EXPECT_EQ(timer->Mode(), Timer::ModeSingle);
      continue;
    }
    // Opening sets the flip period from the settings (the frame's tests check it).
    if (t.name != QLatin1String("tmrAutoFlip")) {
      EXPECT_EQ(timer->Period(), t.period) << t.name;
    }
    EXPECT_EQ(timer->Mode(), t.mode) << t.name;
    EXPECT_EQ(timer->IsRunning(), t.mode != Timer::ModeOff) << t.name;
  }
  // Opening the window arms its first show.
  EXPECT_EQ(window->tmrFinishInit()->Period(), 10);
  EXPECT_EQ(window->tmrFinishInit()->Mode(), Timer::ModeSingle);
}

TEST_F(Construction, TimersWithEqualDesignValuesAreIndependent) {
  window->tmrUpdatePlayerPosition()->SetPeriod(123);
  window->tmrMouseDrag()->SetMode(Timer::ModeMultiple);
  EXPECT_EQ(window->tmrBrowserOpenDelay()->Period(), 500);
  EXPECT_EQ(window->tmrMouseIn()->Period(), 500);
  EXPECT_EQ(window->tmrSearchDelay()->Mode(), Timer::ModeOff);
  EXPECT_EQ(window->tmrDownloadProgress()->Mode(), Timer::ModeOff);
}

TEST_F(Construction, Threads) {
  EXPECT_EQ(window->thdAmazonLookup()->Priority(), 5);
  EXPECT_EQ(window->thdAmazonLookup()->StackSize(), 0);
  EXPECT_EQ(window->thdLoadRows()->Priority(), 10);
  EXPECT_EQ(window->thdLoadRows()->StackSize(), 512000);
  EXPECT_EQ(window->thdLoadRows()->State(), CooperativeThread::NotRunning);
  EXPECT_EQ(window->thdAmazonLookup()->State(), CooperativeThread::NotRunning);
}

TEST_F(Construction, ConnectionsInOrderEachToTheMethodNamedAfterControlAndEvent) {
  QStringList expected, actual;
  for (const char* w : kFirstWiring) expected << w;
  for (const char* w : kSecondWiring) expected << w;
  for (const auto& c : window->Connections()) {
    actual << c.control + "." + c.event;
    EXPECT_EQ(c.handler, c.control + "_" + c.event);
  }
  EXPECT_EQ(actual, expected);
  // tmrMouseIn is built with its design values but never started: nothing handles it.
  EXPECT_EQ(std::size(kFirstWiring), 54u);   // 35 events, 17 of the 18 timers, 2 threads
  EXPECT_EQ(std::size(kSecondWiring), 63u);  // 55 events, 8 timers
}

TEST_F(Construction, BuildingReachesNoHandlerButTheOpenEvents) {
  // Design values that raise events (the search text, the slider's value) are applied before
  // anything is connected.
  for (const auto& c : window->Connections()) {
    EXPECT_EQ(c.calls, kOpenHandlers.contains(c.handler) ? 1 : 0) << c.handler.toStdString();
  }
}

TEST_F(Construction, OpenHandlersSetTheirControlsUp) {
  for (cImageButton* b : {window->cContextualMenu(), window->cLinkMenu(), window->cTunemarkMenu(),
                          window->cRecentMenu(), window->cVolumeButton()}) {
    EXPECT_TRUE(b->HasMenu) << b->objectName();
  }
  EXPECT_TRUE(window->cVolumeButton()->ManualSwitchPressed);
  EXPECT_FALSE(window->cShuffleButton()->ManualSwitchPressed);
  EXPECT_FALSE(window->cLoopButton()->HasMenu);
  EXPECT_EQ(window->cMessage()->Message, "iTunes needs your attention.");
  EXPECT_EQ(window->cMessage()->ActionText, "Switch to iTunes");
  EXPECT_EQ(window->cMessage()->ActionTextShort, "iTunes");
  EXPECT_EQ(window->list()->EmptyMessage(), "Loading...");
  // Opening gives every drawn control a pixel multiple; the lyrics pane draws through a buffer.
  EXPECT_EQ(window->trackView()->retinaMultiple, 1);
  EXPECT_EQ(window->btnBack()->retinaMultiple, 1);
  EXPECT_TRUE(window->cLyrics()->useRetinaBuffer);
  EXPECT_FALSE(window->trackView()->useRetinaBuffer);
}

TEST_F(Construction, ClassDesignValues) {
  TextField* search = window->editSearch();
  EXPECT_EQ(search->Text(), "Search");
  EXPECT_EQ(search->TextColor(), Color::FromHex(0x7F7F7F));
  EXPECT_EQ(search->BackColor(), Color::FromHex(0xFFFEFE));
  EXPECT_EQ(search->TextFont(), "System");
  EXPECT_FALSE(search->Border());
  EXPECT_EQ(window->cLyrics()->NavHeight, 30);
  EXPECT_EQ(window->cVolumeSlider()->Maximum(), 100);
  EXPECT_EQ(window->cVolumeSlider()->Minimum(), 0);
  EXPECT_EQ(window->cVolumeSlider()->Value(), 0);
  EXPECT_EQ(window->airplayMenuContainer1()->BackColor, Color::FromHex(0xFFFFFF));
  EXPECT_FALSE(window->airplayMenuContainer1()->HasBackColor);
  EXPECT_EQ(window->cRating()->cBufferColor, Color::FromHex(0x000000));
  EXPECT_EQ(window->list()->Scale, 1.0);  // the design's 0, then the list's opening value
  EXPECT_EQ(window->cPlayer()->Progress, 0.0);
  EXPECT_TRUE(window->cBezel()->AllowPaint);
}

TEST_F(Construction, GeometryInWindowCoordinatesAndParents) {
  struct Case {
    QWidget* control;
    QWidget* parent;
    QRect windowRect;
  };
  // The opening's layout moves the track view and the rating (the frame's tests check where); the
  // browser pane's controls keep their design bounds while the pane is closed.
  const Case cases[] = {
      {window->nav(), window->cBrowser(), {-306, -37, 100, 32}},
      {window->editSearch(), window->cBrowser(), {-258, -37, 79, 22}},
      {window->vKeyboard(), window->cBrowser(), {-306, -3, 155, 46}},
      {window->airplayMenuContainer1(), window->Content(), {-263, 239, 252, 103}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.control->parentWidget(), c.parent) << c.control->objectName();
    EXPECT_EQ(ControlDesign::WindowRect(c.control, window->Content()), c.windowRect) << c.control->objectName();
  }
  // The bar's layout moves its controls (the player bar's tests check where) but keeps them in the
  // bar, and the volume slider in its panel.
  EXPECT_EQ(window->btnBack()->parentWidget(), window->cPlaybackControls());
  EXPECT_EQ(window->cPlayer()->parentWidget(), window->cPlaybackControls());
  EXPECT_EQ(window->cVolumeSlider()->parentWidget(), window->cVolumeContainer());
}

TEST_F(Construction, VisibilityEnablingAndFocus) {
  // Hidden by design, and by the opening's layout: without a sidebar there are no splitters, and
  // without a track there is no rating to show.
  // The control bar's layout hides the contextual-menu and Genius buttons outside kiosk mode and
  // the optional buttons whose Display toggles are off, and disables the volume button while no
  // player runs.
  QStringList hidden = {"cBrowser",
                        "vKeyboard",
                        "cBezel",
                        "cMessage",
                        "cLyrics",
                        "cVolumeContainer",
                        "view",
                        "cnvAirPlayMenuBackClick",
                        "airplayMenuContainer1",
                        "cBrowserResize",
                        "cLyricsResize",
                        "cRating",
                        "cContextualMenu",
                        "cGeniusButton"};
  const std::pair<const char*, bool> optional[] = {{"cShuffleButton", Preferences::ViewShuffleLoop},
                                                   {"cLoopButton", Preferences::ViewShuffleLoop},
                                                   {"cBrowserButton", Preferences::ViewBrowser},
                                                   {"cInfoButton", Preferences::ViewInfo},
                                                   {"cLinkMenu", Preferences::ViewLinks},
                                                   {"cTunemarkMenu", Preferences::ViewTunemarks},
                                                   {"cRecentMenu", Preferences::ViewRecent}};
  for (const auto& [name, shown] : optional) {
    if (!shown) hidden << QString::fromLatin1(name);
  }
  const QStringList disabled = {"cVolumeSlider", "cVolumeButton", "cShuffleButton", "cLoopButton"};
  for (QObject* o : window->Controls()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    EXPECT_EQ(w->isHidden(), hidden.contains(w->objectName())) << w->objectName();
    // Shuffle and repeat are only enabled when the layout places them.
    if (w->objectName() == "cShuffleButton" || w->objectName() == "cLoopButton") continue;
    EXPECT_EQ(w->isEnabled(), !disabled.contains(w->objectName())) << w->objectName();
  }
  for (QWidget* w : {static_cast<QWidget*>(window->list()), static_cast<QWidget*>(window->vKeyboard()),
                     static_cast<QWidget*>(window->cLyrics()), static_cast<QWidget*>(window->view()),
                     static_cast<QWidget*>(window->editSearch())}) {
    EXPECT_NE(w->focusPolicy(), Qt::NoFocus) << w->objectName();
  }
  EXPECT_EQ(window->trackView()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(window->btnPausePlay()->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(window->list()->AcceptTabs());
  // Tab order inside the browser panel follows the design tab index: list, then the search field.
  EXPECT_EQ(window->list()->nextInFocusChain(), window->editSearch());
}

TEST_F(Construction, NonVisualObjectsKnowTheirWindow) {
  for (QObject* o : window->Controls()) {
    auto* owned = dynamic_cast<WindowOwned*>(o);
    const bool nonVisual = qobject_cast<Timer*>(o) || qobject_cast<CooperativeThread*>(o) ||
                           o->objectName() == "dKioskDialog" || o->objectName() == "airplayMenuContainer1";
    ASSERT_EQ(owned != nullptr, nonVisual) << o->objectName();
    if (!owned) continue;
    EXPECT_EQ(owned->Window(), window) << o->objectName();
    EXPECT_EQ(owned->Index(), WindowOwned::kNoIndex) << o->objectName();
  }
}

TEST_F(Construction, TimerForgetsItsWindowOnceTheWindowIsGone) {
  WindowTimer* timer = window->tmrCheckID();
  timer->setParent(nullptr);  // keep the timer beyond the window
  winMain::DestroyInstance();
  EXPECT_EQ(winMain::Instance(), nullptr);
  EXPECT_EQ(timer->Window(), nullptr);
  delete timer;
}

TEST_F(Construction, StartValuesAfterOpening) {
  EXPECT_EQ(window->frame().state().myWidth, 600);
  EXPECT_EQ(window->frame().state().myHeight, 400);
  EXPECT_TRUE(window->frame().state().bShowAutoHideItems);
  EXPECT_EQ(window->frame().state().iOnScreen, -1);
  EXPECT_EQ(window->playerBar().state().iBezelKind, 5);
  EXPECT_EQ(window->playerBar().state().iBezelKindPrevious, 0);
  EXPECT_FALSE(window->nowPlaying().state().isPlaying);
  EXPECT_TRUE(window->nowPlaying().state().sCurrentTrackID.isEmpty());
  EXPECT_EQ(window->frame().state().ClipX, 0);
  EXPECT_EQ(window->frame().state().ClipY, 0);
  EXPECT_EQ(window->frame().state().ClipW, 3);
  EXPECT_EQ(window->frame().state().ClipH, 3);
}

// The parts' records before the window touches them.
TEST(MainWindowState, InitialValues) {
  const PlayerBarState bar;
  const TransitionsState transition;
  const NowPlayingState track;
  const BrowserPaneState browser;
  const FrameState frame;
  // The first player-bar update always sets the volume picture.
  EXPECT_EQ(bar.iVolumeButtonImage, -1);
  EXPECT_EQ(bar.pBezel, nullptr);
  EXPECT_TRUE(transition.FlipRB_xBlocks.isEmpty());
  EXPECT_TRUE(transition.FlipRB_yBlocks.isEmpty());
  EXPECT_TRUE(transition.FlipRB_iBlockIndex.isEmpty());
  EXPECT_FALSE(track.bReadyToLoadFromQue);
  EXPECT_FALSE(track.que.lyrics.isValid());
  EXPECT_FALSE(track.que.isVideo);
  EXPECT_EQ(track.iTrackKind, 0);
  EXPECT_EQ(track.iRadioParadiseTimeStart, 0u);
  EXPECT_TRUE(track.que.artTemp.filePath().isEmpty());
  EXPECT_FALSE(browser.bThreadLoadRowsNeedsRestart);
  EXPECT_EQ(frame.cMouseDragControl, nullptr);
}

}  // namespace
