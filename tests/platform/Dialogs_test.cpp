/*
 * Drives the program's message, question, file and colour dialogs without a person at the screen.
 * Messages, beeps and questions go to hooks that record them, and a test that swaps a hook puts
 * the earlier one back, since hooks outlive the test. The rest checks what happens with no hook,
 * which folder a file dialog starts in, and which button Return presses on a real message box.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Dialogs.h"
#include "platform/QuestionBox.h"
#include "support/TestEnvironment.h"

namespace {

TEST(Dialogs, MessagesBeepsAndQuestionsAreRecordedNotShown) {
  TestEnvironment::ClearRecordedDialogs();
  Dialogs::MsgBox(QStringLiteral("Critical err: Input Format unknown: 60"));
  Dialogs::Beep();
  // Sets the button index the next question gets as its answer; the question's text joins the same
  // list as the messages, in call order.
  TestEnvironment::SetQuestionAnswer(1);
  const int answer = Dialogs::Ask({.message = QStringLiteral("Open iTunes?"),
                                   .buttons = {QStringLiteral("Open"), QStringLiteral("Cancel")},
                                   .cancelIndex = 1});
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(TestEnvironment::RecordedMessages(),
            QStringList({QStringLiteral("Critical err: Input Format unknown: 60"), QStringLiteral("Open iTunes?")}));
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1);
  TestEnvironment::SetQuestionAnswer(0);
}

TEST(Dialogs, WithoutAHookAHeadlessRunNeverBlocks) {
  // An empty hook takes the current one out, and the setter hands back the old one for the restore
  // below.
  auto savedMessage = Dialogs::SetMessageHook({});
  auto savedQuestion = Dialogs::SetQuestionHook({});
  Dialogs::MsgBox(QStringLiteral("nobody sees this"));  // offscreen: logged, returns at once
  // With nobody to answer, the cancel index comes back: 1, not the first button's 0.
  EXPECT_EQ(
      Dialogs::Ask(
          {.message = QStringLiteral("?"), .buttons = {QStringLiteral("OK"), QStringLiteral("No")}, .cancelIndex = 1}),
      1);
  Dialogs::SetMessageHook(savedMessage);
  Dialogs::SetQuestionHook(savedQuestion);
}

// A file dialog never opens in the folder the program was started from: without a folder, or
// with one that is gone, it opens in the home folder.
TEST(Dialogs, AFileDialogOpensInItsFolderOrElseTheHomeFolder) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const QString start = QDir::currentPath();
  // The current folder differs from home, so a fallback to it would show up in the first two
  // cases.
  QDir::setCurrent(elsewhere.path());
  const struct {
    QString folder;
    QString expected;
  } cases[] = {
      {QString(), QDir::homePath()},
      {elsewhere.filePath(QStringLiteral("gone")), QDir::homePath()},
      {elsewhere.path(), elsewhere.path()},
  };
  for (const auto& c : cases) {
    Dialogs::FileChoice choice;
    choice.save = true;
    choice.folder = c.folder;
    EXPECT_EQ(Dialogs::StartFolder(choice), c.expected) << c.folder.toStdString();
  }
  // Moves out before the temporary folder is deleted at the end of the scope.
  QDir::setCurrent(start);
}

TEST(Dialogs, TheColourDialogAnswersThroughItsHookAndCancelsWithoutAScreen) {
  Color colour = Color::FromHex(0x112233);
  EXPECT_FALSE(Dialogs::SelectColor(colour, QStringLiteral("Pick")));  // offscreen, no hook: cancelled
  EXPECT_EQ(colour, Color::FromHex(0x112233));
  QString prompt;
  // The hook writes its pick through the reference; true means accepted.
  auto saved = Dialogs::SetColorHook([&](Color& c, const QString& p) {
    prompt = p;
    c = Color::FromHex(0xABCDEF);
    return true;
  });
  EXPECT_TRUE(Dialogs::SelectColor(colour, QStringLiteral("Select a new color")));
  EXPECT_EQ(colour, Color::FromHex(0xABCDEF));
  EXPECT_EQ(prompt, QStringLiteral("Select a new color"));
  // The hook holds a reference to the local prompt, so it must go before the test returns.
  Dialogs::SetColorHook(saved);
}

// Return presses the question's default button; a question without one (a destructive action
// the user must click) ignores Return.
TEST(Dialogs, ReturnPressesOnlyADefaultButton) {
  for (const int defaultIndex : {0, -1}) {
    SCOPED_TRACE(defaultIndex);
    QMessageBox box;
    const Dialogs::Question question{.message = QStringLiteral("Delete all?"),
                                     .buttons = {QStringLiteral("Delete All"), QStringLiteral("Cancel")},
                                     .cancelIndex = 1,
                                     .defaultIndex = defaultIndex};
    const QList<QAbstractButton*> buttons = Dialogs::AddQuestionButtons(box, question);
    ASSERT_EQ(buttons.size(), 2);
    box.show();
    QTest::keyClick(&box, Qt::Key_Return);
    // With -1 neither button may count as clicked, though a Qt dialog can let an auto-default
    // button take Return.
    EXPECT_EQ(box.clickedButton(), defaultIndex < 0 ? nullptr : buttons[defaultIndex]);
  }
}

}  // namespace
