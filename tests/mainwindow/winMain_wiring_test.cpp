// Every connection of the main window delivers its event to its handler, and the handlers that
// already do their work do it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>

#include <QCoreApplication>

#include "bridge/iTunesAccessManager.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/PartTestAccess.h"
#include "mainwindow/SignalEmitter.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

using Wiring = MainWindowTest;

TEST_F(Wiring, EveryEventReachesItsHandler) {
  // The player buttons' actions may ask to start the player: nothing is started from this test.
  const auto savedLaunch = iTunesAccessManager::LaunchOverride;
  iTunesAccessManager::LaunchOverride = [](const QString&) { return false; };
  // The menu buttons pop up their menus and wait in them: each one that shows is closed at once.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  closer.start(10);
  const int count = window->Connections().size();
  ASSERT_EQ(count, 117);
  for (int i = 0; i < count; ++i) {
    const ControlDesign::Connection c = window->Connections()[i];
    QObject* control = window->Control(c.control.toStdString());
    ASSERT_NE(control, nullptr) << c.control;
    if (c.event == "Run") {
      auto* thread = qobject_cast<CooperativeThread*>(control);
      ASSERT_NE(thread, nullptr) << c.control;
      thread->Run();
    } else {
      ASSERT_TRUE(EmitWithDefaults(control, c.event) || CallHookWithDefaults(control, c.event))
          << c.control << "." << c.event;
    }
    EXPECT_EQ(window->Connections()[i].calls, c.calls + 1) << c.handler;
  }
  iTunesAccessManager::LaunchOverride = savedLaunch;
}

TEST_F(Wiring, EventsAnswerWithTheirHandlersResult) {
  // The lyrics pane refuses drops and edits for anything but a library file (and drops while no
  // track is on display).
  PartTestAccess::State(window->nowPlaying()).sCurrentTrackID = QStringLiteral("42");
  PartTestAccess::State(window->nowPlaying()).iTrackKind = 0;
  EXPECT_FALSE(window->cLyrics()->DropText());
  EXPECT_FALSE(window->cLyrics()->PreventEdit());
  PartTestAccess::State(window->nowPlaying()).iTrackKind = 1;
  EXPECT_TRUE(window->cLyrics()->DropText());
  EXPECT_TRUE(window->cLyrics()->PreventEdit());
  // A stream whose rating comes from its station's feed may be rated.
  PartTestAccess::State(window->nowPlaying()).que.ratingCalculated = true;
  EXPECT_TRUE(window->cRating()->AllowChange());
  PartTestAccess::State(window->nowPlaying()).que.ratingCalculated = false;
  EXPECT_FALSE(window->cRating()->AllowChange());
  // Splitter presses: the browser's is taken, the lyrics' is not; both start following the drag.
  EXPECT_TRUE(window->cBrowserResize()->MouseDown(1, 1));
  EXPECT_FALSE(window->cLyricsResize()->MouseDown(1, 1));
  EXPECT_TRUE(window->cBrowser()->MouseDown(1, 1));
  EXPECT_TRUE(window->list()->KeyDown(QStringLiteral("x")));
}

// Once the user's own placeholder loads, the generic art recorded as shown is forgotten.
TEST_F(Wiring, LoadingTheCustomPlaceholderForgetsTheGenericArt) {
  PartTestAccess::State(window->nowPlaying()).sLastArtGeneric = QStringLiteral("generic");
  Q_EMIT window->trackView()->CustomArtLoaded();
  EXPECT_TRUE(window->nowPlaying().state().sLastArtGeneric.isEmpty());
}

TEST_F(Wiring, SplitterPressFollowsTheDragUntilTheButtonIsUp) {
  window->cBrowserResize()->MouseDown(3, 4);
  EXPECT_EQ(window->frame().state().cMouseDragControl, window->cBrowserResize());
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeMultiple);
  // No button is down in the test: the next tick ends the drag.
  Q_EMIT window->tmrMouseDrag()->Action(window->tmrMouseDrag());
  EXPECT_EQ(window->frame().state().cMouseDragControl, nullptr);
  EXPECT_EQ(window->tmrMouseDrag()->Mode(), Timer::ModeOff);
}

TEST_F(Wiring, OnScreenKeyboardTypesIntoTheSearchField) {
  TextField* search = window->editSearch();
  search->SetText(QString());
  struct Step {
    const char* key;
    const char* text;
  };
  const Step steps[] = {{"a", "a"}, {"b", "ab"}, {"\b", "a"}, {"c", "ac"}, {"CLEAR", ""}, {"\b", ""}};
  for (const auto& s : steps) {
    Q_EMIT window->vKeyboard()->KeyDown(QString::fromLatin1(s.key));
    EXPECT_EQ(search->Text(), QString::fromLatin1(s.text)) << "after " << s.key;
  }
}

TEST_F(Wiring, SearchFieldFocusSwapsThePlaceholderAndTheBarsSearchBox) {
  TextField* search = window->editSearch();
  Q_EMIT search->GotFocus();
  EXPECT_EQ(search->Text(), "");
  EXPECT_EQ(search->TextColor(), Color::Rgb(0, 0, 0));
  EXPECT_EQ(window->nav()->SearchField, 2);
  // Typing real text now starts the delayed search.
  search->SetText(QStringLiteral("abba"));
  EXPECT_EQ(window->tmrSearchDelay()->Mode(), Timer::ModeSingle);
  Q_EMIT search->LostFocus();
  EXPECT_EQ(window->nav()->SearchField, 1);
  EXPECT_EQ(window->tmrSearchlostFocus()->Mode(), Timer::ModeSingle);
}

TEST_F(Wiring, PlaceholderTextStartsNoSearch) {
  window->editSearch()->SetText(QStringLiteral("Search"));
  EXPECT_EQ(window->tmrSearchDelay()->Mode(), Timer::ModeOff);
}

TEST_F(Wiring, RowLoaderStartsOrStartsOver) {
  // The thread ends at once for now, so a second start finds it idle again.
  Q_EMIT window->tmrDelayLoadThread()->Action(window->tmrDelayLoadThread());
  EXPECT_EQ(Calls("thdLoadRows_Run"), 1);
  EXPECT_EQ(window->thdLoadRows()->Priority(), 10);
}

}  // namespace
