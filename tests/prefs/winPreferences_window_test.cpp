// The preferences window as a window: its frame, the wiring of every event to its handler, the
// keys of its default and cancel buttons, its timers, socket and the controls parked off its frame.
#include <QLayout>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "controls/ToolButton.h"
#include "platform/ControlDesign.h"
#include "prefs/PrefsWindowFixture.h"
#include "prefs/RecordingPrefsHost.h"
#include "support/QtPrinters.h"

namespace {

using Window = PrefsWindowTest;

// The controls kept on the window, hidden and placed outside its frame.
const char* const kParked[] = {
    "cCustomBack",
    "cCustomTitle",
    "cRemoteInfo",
    "Label4",
    "Label5",
    "Label2",
    "Label3",
    "cRemoteImage",
    "cRemoteImage1",
    "Label6",
    "Label1",
    "cRemoteInfoHover",
    "chkRemoteSoundEffects",
    "StaticText9",
    "chkNoHide",
    "chkAllSpaces",
    "chkAppleRemotecapture",
    "Label7",
    "StaticText57",
    "chkListVideoPlaylists",
    "chkVideoFront",
    "StaticText41",
    "chkRadioMultipleBitrates",
    "chkBrowserScrollLongText",
};

// Handlers that run once per instance while the window is built: the controls' Open events.
const QStringList kOpenHandlers = {"cGroupHeader_Open",          "Label9_Open",           "lblWebRemoteAddress_Open",
                                   "cCustomBack_Open",           "cCustomTitle_Open",     "cRemoteImage_Open",
                                   "cRemoteImage1_Open",         "cRemoteInfoHover_Open", "chkAllSpaces_Open",
                                   "chkAppleRemotecapture_Open", "Label7_Open",           "StaticText57_Open"};

TEST_F(Window, FrameValues) {
  EXPECT_FALSE(window->isVisible());
  // The width as designed; the design height gives way to the opened pane's before any showing.
  EXPECT_EQ(window->Content()->width(), 412);
  EXPECT_LT(window->Content()->height(), 602);
  EXPECT_EQ(window->Content()->minimumSize(), window->Content()->maximumSize());
  EXPECT_EQ(window->layout()->sizeConstraint(), QLayout::SetFixedSize);
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("General"));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::Dialog));
  for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowFullscreenButtonHint}) {
    EXPECT_FALSE(flags.testFlag(button)) << button;
  }
  // The toolbar stands above the content area, with the items its opening added.
  EXPECT_EQ(window->layout()->menuBar(), window->ToolbarPrefs1());
  EXPECT_EQ(window->ToolbarPrefs1()->Count(), 7);
  EXPECT_FALSE(window->ToolbarPrefs1()->isHidden());
  EXPECT_EQ(winPreferences::Instance(), window);
}

TEST_F(Window, EveryEventIsWiredToTheMethodNamedAfterIt) {
  QSet<QString> handlers;
  for (const auto& c : window->Connections()) {
    const QString control = c.control.section(QLatin1Char('('), 0, 0);
    EXPECT_EQ(c.handler, control + "_" + c.event);
    handlers << c.handler;
  }
  // 72 handlers; the three group headers share theirs, so 76 connections.
  EXPECT_EQ(handlers.size(), 72);
  EXPECT_EQ(window->Connections().size(), 76);
  for (const auto& c : window->Connections()) {
    const int expected = kOpenHandlers.contains(c.handler) ? 1 : 0;
    EXPECT_EQ(c.calls, expected) << c.control.toStdString() << "." << c.event.toStdString();
  }
}

TEST_F(Window, DesignValuesReachNoHandlerButLaterChangesDo) {
  // Ticked, selected and shown by design, with no handler call.
  ASSERT_TRUE(window->chkSolidTags()->Value());
  EXPECT_EQ(Calls("chkSolidTags_Action"), 0);
  EXPECT_EQ(Calls("chkKioskHasBrowser_Action"), 0);
  EXPECT_EQ(Calls("popBlankArt_Change"), 0);
  EXPECT_EQ(Calls("popTransitionDuration_Change"), 0);
  EXPECT_EQ(Calls("view_Change"), 0);

  window->chkSolidTags()->SetValue(false);
  window->chkKioskHasBrowser()->SetValue(false);
  window->popBlankArt()->SetListIndex(2);
  window->popTransitionDuration()->SetListIndex(3);
  window->view()->SetValue(1);
  for (const char* handler : {"chkSolidTags_Action", "chkKioskHasBrowser_Action", "popBlankArt_Change",
                              "popTransitionDuration_Change", "view_Change"}) {
    EXPECT_EQ(Calls(handler), 1) << handler;
  }
}

TEST_F(Window, EachKindOfEventReachesItsHandler) {
  // The web remote's box starts a server and the label opens addresses: a recording host stands
  // in for both, until the window is gone.
  RecordingPrefsHost host;
  PrefsHost::Use(&host);
  const auto restore = qScopeGuard([] {
    winPreferences::DestroyInstance();
    PrefsHost::Use(nullptr);
  });
  window->show();
  window->UpdateHeight(6);
  window->view()->SetValue(6);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::mouseClick(window->lblWebRemoteAddress(), Qt::LeftButton);
  EXPECT_EQ(Calls("lblWebRemoteAddress_MouseDown"), 1);
  // The press was taken, so MouseUp follows.
  EXPECT_EQ(Calls("lblWebRemoteAddress_MouseUp"), 1);
  QTest::mouseClick(window->chkWebRemote(), Qt::LeftButton);
  EXPECT_EQ(Calls("chkWebRemote_Action"), 1);
  EXPECT_TRUE(host.calls.contains("WebRemoteStart"));

  window->view()->SetValue(1);
  window->cGroupHeader(3)->show();
  window->UpdateHeight(1);
  window->cGroupHeader(3)->repaint();
  EXPECT_GE(Calls("cGroupHeader_Paint"), 1);
  window->listTransition()->setRowCount(2);
  window->listTransition()->viewport()->repaint();
  EXPECT_GE(Calls("listTransition_CellTextPaint"), 2);
  window->listTransition()->setFocus();
  QTest::keyClick(window->listTransition(), Qt::Key_B);
  EXPECT_EQ(Calls("listTransition_KeyDown"), 1);
  window->listTransition()->selectRow(1);
  EXPECT_EQ(Calls("listTransition_Change"), 1);
  QTest::mouseClick(window->bvlTogglePresentationMore(), Qt::LeftButton);
  EXPECT_EQ(Calls("bvlTogglePresentationMore_Action"), 1);
  EXPECT_TRUE(window->bvlTogglePresentationMore()->Value());

  auto* item = new ToolButton(window->ToolbarPrefs1());
  item->SetCaption(QStringLiteral("General"));
  window->ToolbarPrefs1()->Append(item);
  item->trigger();
  EXPECT_EQ(Calls("ToolbarPrefs1_Action"), 1);

  Q_EMIT window->cCustomBack()->Changed();
  EXPECT_EQ(Calls("cCustomBack_Changed"), 1);
  window->tmrSpeechStop()->SetPeriod(1);
  window->tmrSpeechStop()->SetMode(Timer::ModeSingle);
  QSignalSpy tick(window->tmrSpeechStop(), &Timer::Action);
  ASSERT_TRUE(tick.wait(5000));
  EXPECT_EQ(Calls("tmrSpeechStop_Action"), 1);
}

TEST_F(Window, ReturnAndEscapePressTheDefaultAndCancelButtons) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // From controls that do not take these keys themselves.
  QTest::keyClick(window->chkShowPosition(), Qt::Key_Return);
  EXPECT_EQ(Calls("btnOK_Action"), 1);
  QTest::keyClick(window->popAmazonCountry(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Calls("btnOK_Action"), 2);
  QTest::keyClick(window->chkShowPosition(), Qt::Key_Escape);
  EXPECT_EQ(Calls("btnCancel_Action"), 1);
  EXPECT_EQ(Calls("btnOK_Action"), 2);
  // Return on the Cancel button still means OK: no button but the default one takes it.
  QTest::keyClick(window->btnCancel(), Qt::Key_Return);
  EXPECT_EQ(Calls("btnOK_Action"), 3);
  EXPECT_EQ(Calls("btnCancel_Action"), 1);
}

TEST_F(Window, TimersAreOffUntilStartedAndClosingStopsThem) {
  struct Case {
    Timer* timer;
    int period;
  } timers[] = {{window->tmrMouseDrag(), 100}, {window->tmrSpeechStop(), 250}, {window->tmrKioskPlaylist(), 1000}};
  QList<QPointer<Timer>> all;
  for (const Case& c : timers) {
    EXPECT_EQ(c.timer->Period(), c.period);
    EXPECT_EQ(c.timer->Mode(), Timer::ModeOff);
    EXPECT_FALSE(c.timer->IsRunning());
    EXPECT_EQ(static_cast<PrefsTimer*>(c.timer)->Window(), window);
    c.timer->SetMode(Timer::ModeMultiple);
    all << c.timer;
  }
  window->show();
  window->close();
  for (const auto& t : all) {
    ASSERT_FALSE(t.isNull());
    EXPECT_FALSE(t->IsRunning());
  }
  // Closing ends the window: the next request makes a new one.
  EXPECT_FALSE(winPreferences::HasInstance());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const auto& t : all) EXPECT_TRUE(t.isNull());
  window = winPreferences::Instance();
  EXPECT_EQ(window->iLoadedList, QList<int>{0});
}

TEST_F(Window, SocketIsNeverBound) {
  SharingSocket* socket = window->SharingSocket1();
  EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
  EXPECT_EQ(socket->Port(), 0);
  EXPECT_FALSE(socket->SendToSelf());
  EXPECT_EQ(socket->RouterHops(), 32);
  EXPECT_EQ(static_cast<PrefsSocket*>(socket)->Window(), window);
}

TEST_F(Window, ParkedControlsLieOutsideTheFrameAndNeverShow) {
  const QRect frame = window->Content()->rect();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  for (const char* name : kParked) {
    SCOPED_TRACE(name);
    auto* control = qobject_cast<QWidget*>(window->Control(name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(PageOf(control), -1);
    // Label7's Open sets it visible (no infrared remote is ever available); it still lies
    // outside the frame, so nothing of it shows.
    EXPECT_EQ(control->isVisible(), QLatin1String(name) == QLatin1String("Label7"));
    EXPECT_FALSE(frame.intersects(ControlDesign::WindowRect(control, window->Content())));
  }
  // Even shown, a parked control has nothing of it inside the window.
  window->Label7()->show();
  EXPECT_TRUE(window->Label7()->visibleRegion().isEmpty());
  // The frame's own controls: the wheel hidden, the buttons and the line shown.
  EXPECT_TRUE(window->chase()->isHidden());
  for (QWidget* shown :
       std::initializer_list<QWidget*>{window->view(), window->spBottom(), window->btnOK(), window->btnCancel()}) {
    EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
  }
  EXPECT_EQ(window->spBottom()->width(), 412);
}

}  // namespace
