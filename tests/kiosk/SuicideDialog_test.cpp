/*
 * Checks a message box that answers itself when nobody does: first its geometry, then its windows.
 * The layout tests hand plain numbers to Compute and compare rectangles. The others share a
 * fixture in which Show opens a window, a click, key, close or run of timer calls answers it, and
 * the Action signal puts the chosen button into answers. The same handler notes whether the window
 * was on screen at that moment, which lets a test check whether hiding came before answering.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "kiosk/SuicideDialog.h"
#include "kiosk/SuicideDialogLayout.h"
#include "kiosk/winSuicideDialog.h"
#include "platform/Label.h"
#include "platform/PushButton.h"

namespace Layout = SuicideDialogLayout;

namespace {

// The message is as tall as its text but at least 64, and the window is 66 taller: a text of 17
// gives 64 and 130, one of 100 gives 100 and 166. The bottom row starts 40 above the window's
// lower edge, so it moves down with a long text.
TEST(SuicideDialogLayout, HeightFollowsTheTextButNeverBelowTheLogo) {
  struct Case {
    int textHeight, windowHeight, messageHeight;
  } cases[] = {{0, 130, 64}, {17, 130, 64}, {64, 130, 64}, {100, 166, 100}, {234, 300, 234}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textHeight);
    const Layout::Result r = Layout::Compute({c.textHeight, {true, 20}, {}, {}});
    EXPECT_EQ(r.windowHeight, c.windowHeight);
    EXPECT_EQ(r.message, QRect(101, 14, 353, c.messageHeight));
    EXPECT_EQ(r.ok.top(), c.windowHeight - 40);
    EXPECT_EQ(r.countDown.top(), c.windowHeight - 40);
  }
}

// A button is its caption's width plus 40: 20 gives 60, which puts OK's left edge at 454 - 60 =
// 394. A Cancel beside it ends 10 further left, at 394 - 10 - 85 = 299. In the last case Cancel is
// hidden but still gets a position, 214 - 10 - 85 = 119.
TEST(SuicideDialogLayout, ButtonsHangFromTheRightEdge) {
  struct Case {
    const char* what;
    Layout::ButtonInput ok, cancel;
    int okLeft, okWidth, cancelLeft, cancelWidth;
  } cases[] = {
      {"both shown: Cancel 10 left of OK", {true, 20}, {true, 45}, 394, 60, 299, 85},
      {"OK hidden: Cancel in its place", {false, 20}, {true, 45}, 394, 60, 369, 85},
      {"a long caption makes a wide button", {true, 200}, {false, 45}, 214, 240, 119, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout::Result r = Layout::Compute({0, c.ok, c.cancel, {true, 30}});
    EXPECT_EQ(r.ok.left(), c.okLeft);
    EXPECT_EQ(r.ok.width(), c.okWidth);
    // QRect::right() is left + width - 1, so the edge itself lies one further.
    EXPECT_EQ(r.ok.right() + 1, 454);
    EXPECT_EQ(r.cancel.left(), c.cancelLeft);
    EXPECT_EQ(r.cancel.width(), c.cancelWidth);
    EXPECT_EQ(r.alternate.left(), 101);
    EXPECT_EQ(r.alternate.width(), 70);
  }
}

class SuicideDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(&dialog, &SuicideDialog::Action, [this](SuicideDialogButton* button) {
      answers.append(button);
      // This runs while the signal is being delivered, so it catches the window's state at the
      // answer itself. Open() passes over hidden windows, so a window hidden beforehand yields
      // false.
      windowVisibleAtAnswer.append(Open().size() == 1 && Open()[0]->isVisible());
    });
  }
  // Runs before the fixture's members are destroyed, so a window left open by a test does not
  // outlive the dialog it refers to. Deletions queued with deleteLater are carried out here too,
  // without waiting for an event loop.
  void TearDown() override {
    for (winSuicideDialog* w : Open()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The dialog's windows still open.
  QList<winSuicideDialog*> Open() {
    QList<winSuicideDialog*> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<winSuicideDialog*>(w);
      // topLevelWidgets() promises no order, so with two windows open the first entry need not be
      // the older one.
      if (window && window->dRef() == &dialog && window->isVisible()) open.append(window);
    }
    return open;
  }
  // Calls the timer's handler directly, so a countdown of a minute takes no real time.
  static void Tick(winSuicideDialog* window, int times) {
    for (int i = 0; i < times; ++i) window->tmrKill_Action();
  }

  SuicideDialog dialog;
  QList<SuicideDialogButton*> answers;
  QList<bool> windowVisibleAtAnswer;
};

TEST_F(SuicideDialogTest, ConstructorMakesTheThreeButtons) {
  EXPECT_EQ(dialog.ActionButton.Caption, QStringLiteral("OK"));
  // OK starts with the Cancel role as well as the Default one; the Escape test depends on this
  // when the Cancel button is hidden.
  EXPECT_TRUE(dialog.ActionButton.Visible && dialog.ActionButton.Default && dialog.ActionButton.Cancel);
  EXPECT_EQ(dialog.AlternateAction.Caption, QStringLiteral("Alternate"));
  EXPECT_FALSE(dialog.AlternateAction.Visible || dialog.AlternateAction.Default || dialog.AlternateAction.Cancel);
  EXPECT_EQ(dialog.CancelButton.Caption, QStringLiteral("Cancel"));
  EXPECT_TRUE(!dialog.CancelButton.Visible && dialog.CancelButton.Cancel && !dialog.CancelButton.Default);
  EXPECT_FALSE(dialog.IsShown());
}

TEST_F(SuicideDialogTest, AShortMessageGivesTheLogoHighWindow) {
  dialog.Message = QStringLiteral("Enter kiosk mode?");
  dialog.Show();
  ASSERT_EQ(Open().size(), 1);
  winSuicideDialog* w = Open()[0];
  EXPECT_EQ(w->height(), 130);
  EXPECT_EQ(w->cMessage()->height(), 64);
  EXPECT_EQ(w->btnOK()->geometry().right() + 1, 454);
  EXPECT_LT(w->btnOK()->width(), 80) << "\"OK\" is narrower than the design's 80 pixels";
  EXPECT_EQ(w->btnOK()->y(), 90);
  dialog.Explanation = QStringLiteral("A long explanation. ").repeated(40);
  dialog.Show();
  const QList<winSuicideDialog*> open = Open();
  ASSERT_EQ(open.size(), 2);
  EXPECT_GT((open[0] == w ? open[1] : open[0])->height(), 130) << "a long explanation makes the window taller";
}

// The first call leaves the display at 60, the sixtieth brings it to 1 and the sixty-first
// answers. That is why the other time-out tests tick 61 times.
TEST_F(SuicideDialogTest, UnansweredItPressesCancelAfterSixtyOneSeconds) {
  dialog.CancelButton.Visible = true;
  dialog.Show();
  winSuicideDialog* w = Open()[0];
  EXPECT_EQ(w->stDisplay()->Text(), QStringLiteral("Canceling in 60"));
  Tick(w, 1);
  EXPECT_EQ(w->stDisplay()->Text(), QStringLiteral("Canceling in 60"));
  Tick(w, 59);
  EXPECT_EQ(w->stDisplay()->Text(), QStringLiteral("Canceling in 1"));
  EXPECT_TRUE(answers.isEmpty());
  EXPECT_TRUE(dialog.IsShown());
  Tick(w, 1);
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0], &dialog.CancelButton);
  EXPECT_TRUE(windowVisibleAtAnswer[0]) << "the Cancel answer comes with the window still on screen";
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_TRUE(Open().isEmpty());
}

// CancelButton stays hidden, as constructed, so the time-out falls to OK. Hiding OK as well does
// not change the answer.
TEST_F(SuicideDialogTest, WithoutCancelTheTimeOutPressesOkEvenWhenHidden) {
  for (const bool okShown : {true, false}) {
    SCOPED_TRACE(okShown ? "OK shown" : "OK hidden");
    answers.clear();
    dialog.ActionButton.Visible = okShown;
    dialog.Show();
    Tick(Open()[0], 61);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0], &dialog.ActionButton);
  }
}

// OK and Alternate answer with the window already gone, while Cancel answers first and closes
// afterwards. The visible column holds that difference, and code handling Action may meet either
// state.
TEST_F(SuicideDialogTest, OkAndAlternateHideTheWindowBeforeAnswering) {
  dialog.AlternateAction.Visible = true;
  dialog.CancelButton.Visible = true;
  struct Case {
    const char* what;
    std::function<PushButton*(winSuicideDialog*)> button;
    SuicideDialogButton* answer;
    bool visible;
  } cases[] = {
      {"OK", [](winSuicideDialog* w) { return w->btnOK(); }, &dialog.ActionButton, false},
      {"Alternate", [](winSuicideDialog* w) { return w->btnAlternate(); }, &dialog.AlternateAction, false},
      {"Cancel", [](winSuicideDialog* w) { return w->btnCancel(); }, &dialog.CancelButton, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    windowVisibleAtAnswer.clear();
    dialog.Show();
    c.button(Open()[0])->click();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0], c.answer);
    EXPECT_EQ(windowVisibleAtAnswer[0], c.visible);
    EXPECT_TRUE(Open().isEmpty());
  }
}

TEST_F(SuicideDialogTest, TwoShowsOpenTwoWindowsWithTwoAnswers) {
  dialog.CancelButton.Visible = true;
  dialog.Show();
  dialog.Show();
  const QList<winSuicideDialog*> open = Open();
  ASSERT_EQ(open.size(), 2);
  // The pointer turns null if answering the first window destroys this one too.
  QPointer<winSuicideDialog> second = open[1];
  open[0]->btnOK()->click();
  EXPECT_FALSE(dialog.IsShown()) << "the first answer clears the flag";
  EXPECT_EQ(Open().size(), 1);
  Tick(second, 61);
  EXPECT_EQ(answers, QList<SuicideDialogButton*>({&dialog.ActionButton, &dialog.CancelButton}));
}

// Escape goes to Cancel when it is shown and otherwise to OK. The close box answers Cancel even
// though that button is hidden.
TEST_F(SuicideDialogTest, EscapeAndTheCloseBoxAnswerCancel) {
  struct Case {
    const char* what;
    bool cancelShown;
    bool closeBox;
    SuicideDialogButton* answer;
  } cases[] = {
      {"Escape with Cancel shown", true, false, &dialog.CancelButton},
      {"Escape with Cancel hidden", false, false, &dialog.ActionButton},
      {"close box", false, true, &dialog.CancelButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    dialog.CancelButton.Visible = c.cancelShown;
    dialog.Show();
    winSuicideDialog* w = Open()[0];
    if (c.closeBox) {
      w->close();
    } else {
      QTest::keyClick(w, Qt::Key_Escape);
    }
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0], c.answer);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(Open().isEmpty());
  }
}

}  // namespace
