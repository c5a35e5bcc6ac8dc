/*
 * Drives the kiosk password window in its two modes: entering the stored password and choosing a
 * new one. Each test puts a stored form into Preferences or leaves it empty, calls Setup through
 * Open, then types, clicks or moves a manual clock. Results are read from the window's labels,
 * from its finished signal, from the request's WasSuccessful and from the settings file on disk.
 * Preferences, the clock and that file are shared by the whole process, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "core/KeyList.h"
#include "core/Preferences.h"
#include "kiosk/KioskPasswordRules.h"
#include "kiosk/PasswordDialog.h"
#include "kiosk/winPassword.h"
#include "platform/Clock.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "support/TestEnvironment.h"

namespace {

const QString kPasswordSecretStored = QStringLiteral("h8iqY3HTwjKrkH1vTb5ifP==");  // "secret" with the built-in salt

// The settings file's stored kiosk password, or "<none>" without a file.
QByteArray StoredPasswordInFile() {
  QFile file(Preferences::GetPrefFile(false));
  if (!file.open(QIODevice::ReadOnly)) return "<none>";
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(file.readAll());
  return list.GetItem("KioskPassword2");
}

class winPasswordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    TestEnvironment::ClearRecordedDialogs();
    // Saving is refused while this is false; the failing-save test turns it off for that reason.
    Preferences::SettingsLoaded = true;
    QFile::remove(Preferences::GetPrefFile(false));
    // The clock must be manual before Setup starts the count, so that the count moves only through
    // AdvanceTicks.
    Clock::UseManualClock(true);
    QObject::connect(&window, &QDialog::finished, [this](int result) { finishedWith = result; });
  }
  void TearDown() override {
    Clock::UseManualClock(false);
    QFile::remove(Preferences::GetPrefFile(false));
    Preferences::KioskPassword.clear();
  }
  // A window set up for a request of the given mode.
  void Open(bool newPassword) {
    request.NewPassword = newPassword;
    window.Setup(request);
  }
  // Sends real key events rather than setting the text, because the keys also enable OK, clear an
  // error and restart the count.
  void Type(TextField* field, const QString& text) { QTest::keyClicks(field, text); }

  // Differs from QDialog::Rejected (0) and QDialog::Accepted (1), so an unfinished window cannot
  // pass for a closed one.
  static constexpr int kOpen = -1;
  // The window writes WasSuccessful here after Setup has returned, so the request has to outlive
  // it. Declared first, it is destroyed last.
  PasswordDialog request;
  winPassword window;
  int finishedWith = kOpen;  // the window's result once it has closed
};

TEST_F(winPasswordTest, EntryModeIsCompactWithOneRow) {
  Preferences::KioskPassword = kPasswordSecretStored;
  Open(false);
  EXPECT_EQ(window.height(), 133);
  EXPECT_EQ(window.stMessage()->Text(), QStringLiteral("Enter the Kiosk Password"));
  // isHidden() tells whether the widget itself was hidden; isVisible() would also be false for a
  // child of a window that is not on screen.
  EXPECT_TRUE(window.editPassConfirm()->isHidden());
  EXPECT_TRUE(window.stFieldName2()->isHidden());
  EXPECT_EQ(window.editPass()->y(), 56);
  EXPECT_EQ(window.stDesc()->y(), 34);
  EXPECT_EQ(window.btnOK()->y(), 93);
  EXPECT_EQ(window.btnCancel()->y(), 93);
  EXPECT_EQ(window.stGiveUp()->y(), 94);
  EXPECT_TRUE(window.stDesc()->Text().isEmpty());
  EXPECT_FALSE(window.btnOK()->isEnabled());
  Type(window.editPass(), "s");
  EXPECT_TRUE(window.btnOK()->isEnabled());
  EXPECT_TRUE(window.editPass()->Password());
}

// Both passes need the second row, and OK stays disabled until each field has text. Only the
// headline depends on whether a password is already stored.
TEST_F(winPasswordTest, NewPasswordModeShowsBothRowsAndTheTip) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "change" : "set up");
    Preferences::KioskPassword = stored ? kPasswordSecretStored : QString();
    PasswordDialog req;
    req.NewPassword = true;
    winPassword w;
    w.Setup(req);
    EXPECT_EQ(w.height(), 176);
    EXPECT_EQ(w.stMessage()->Text(), KioskPasswordRules::Headline(true, stored));
    EXPECT_FALSE(w.editPassConfirm()->isHidden());
    EXPECT_EQ(w.stDesc()->Text(), KioskPasswordRules::kTip);
    QTest::keyClicks(w.editPass(), "a");
    EXPECT_FALSE(w.btnOK()->isEnabled());
    QTest::keyClicks(w.editPassConfirm(), "a");
    EXPECT_TRUE(w.btnOK()->isEnabled());
  }
}

// The clock runs at 60 ticks a second and the count starts at 3600. After 3540 ticks 60 remain,
// which shows as 1; one tick more leaves 59, less than a second, and the window is rejected.
TEST_F(winPasswordTest, UntouchedItGivesUpAfterSixtySeconds) {
  Preferences::KioskPassword = kPasswordSecretStored;
  Open(false);
  EXPECT_EQ(window.stGiveUp()->Text(), QStringLiteral("Giving up in 60"));
  Clock::AdvanceTicks(60);
  window.tmrGiveUp_Action();
  EXPECT_EQ(window.stGiveUp()->Text(), QStringLiteral("Giving up in 59"));
  // It gives up as soon as less than one whole second is left.
  Clock::AdvanceTicks(3540 - 60);
  window.tmrGiveUp_Action();
  EXPECT_EQ(window.stGiveUp()->Text(), QStringLiteral("Giving up in 1"));
  EXPECT_EQ(finishedWith, kOpen);
  Clock::AdvanceTicks(1);
  window.tmrGiveUp_Action();
  EXPECT_EQ(finishedWith, QDialog::Rejected);
  EXPECT_FALSE(request.WasSuccessful);
}

// Each step lets 1800 ticks pass, gives its input, then lets 3540 more pass. Without a restart the
// 5340 ticks would have closed the window; with one, 60 remain. The steps' order matters, since
// the "x" typed first is what enables OK for the wrong attempt.
TEST_F(winPasswordTest, KeysAndOkRestartTheCount) {
  Preferences::KioskPassword = kPasswordSecretStored;
  Open(false);
  struct Step {
    const char* what;
    std::function<void()> input;
  } steps[] = {
      {"a key in the password", [&] { Type(window.editPass(), "x"); }},
      {"a wrong OK", [&] { window.btnOK()->click(); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Clock::AdvanceTicks(1800);
    s.input();
    Clock::AdvanceTicks(3540);
    window.tmrGiveUp_Action();
    EXPECT_EQ(window.stGiveUp()->Text(), QStringLiteral("Giving up in 1"));
    EXPECT_EQ(finishedWith, kOpen) << "the count started again at the input";
  }
  Clock::AdvanceTicks(1);
  window.tmrGiveUp_Action();
  EXPECT_EQ(finishedWith, QDialog::Rejected);
}

// The key at 3000 ticks starts a new 3600, and 3000 more leave 600, which is 10 seconds. Counted
// from the opening, 6000 ticks would be past the end.
TEST_F(winPasswordTest, ConfirmKeysRestartTheCountToo) {
  Open(true);
  Clock::AdvanceTicks(3000);
  Type(window.editPassConfirm(), "x");
  Clock::AdvanceTicks(3000);
  window.tmrGiveUp_Action();
  EXPECT_EQ(window.stGiveUp()->Text(), QStringLiteral("Giving up in 10"));
}

// One wrong entry differs only in case and the other is one letter short, so neither a caseless
// nor a prefix comparison would pass. A refusal beeps and selects the text, so that typing again
// replaces it.
TEST_F(winPasswordTest, WrongEntryStaysOpenAndRightEntrySavesNothing) {
  Preferences::KioskPassword = kPasswordSecretStored;
  Open(false);
  for (const char* wrong : {"SECRET", "secre"}) {
    SCOPED_TRACE(wrong);
    window.editPass()->clear();
    Type(window.editPass(), wrong);
    const int beeps = TestEnvironment::RecordedBeeps();
    window.btnOK()->click();
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), beeps + 1);
    EXPECT_EQ(window.stDesc()->Text(), KioskPasswordRules::kIncorrect);
    EXPECT_EQ(window.stDesc()->TextColor(), Color::Rgb(128, 0, 0));
    EXPECT_EQ(window.editPass()->selectedText(), QString::fromLatin1(wrong));
    EXPECT_EQ(finishedWith, kOpen);
  }
  Type(window.editPass(), "secret");  // replaces the selection
  EXPECT_TRUE(window.stDesc()->Text().isEmpty()) << "the next key takes the error away";
  window.btnOK()->click();
  EXPECT_EQ(finishedWith, QDialog::Accepted);
  EXPECT_TRUE(request.WasSuccessful);
  EXPECT_EQ(StoredPasswordInFile(), "<none>");
}

// The stored form is compared exactly, so changing the case of its letters makes even the right
// password fail.
TEST_F(winPasswordTest, StoredFormDifferingOnlyInCaseIsRefused) {
  Preferences::KioskPassword = kPasswordSecretStored.toLower();
  Open(false);
  Type(window.editPass(), "secret");
  window.btnOK()->click();
  EXPECT_EQ(finishedWith, kOpen);
  EXPECT_FALSE(request.WasSuccessful);
}

TEST_F(winPasswordTest, NewPasswordIsStoredAndSavedBeforeTheWindowCloses) {
  Open(true);
  Type(window.editPass(), "secret");
  Type(window.editPassConfirm(), "SECRET");
  window.btnOK()->click();
  EXPECT_EQ(window.stDesc()->Text(), KioskPasswordRules::kMismatch);
  // A mismatch must leave the stored password untouched, since it is set only once both rows
  // agree.
  EXPECT_TRUE(Preferences::KioskPassword.isEmpty());
  EXPECT_EQ(finishedWith, kOpen);
  window.editPassConfirm()->clear();
  EXPECT_FALSE(window.btnOK()->isEnabled());
  Type(window.editPassConfirm(), "secret");
  EXPECT_EQ(window.stDesc()->Text(), KioskPasswordRules::kTip) << "the tip replaces the error at the next key";

  QByteArray inFileAtClose;
  // The file is read inside the finished signal, because a check after the click could not tell a
  // save made before closing from one made after it.
  QObject::connect(&window, &QDialog::finished, [&] { inFileAtClose = StoredPasswordInFile(); });
  window.btnOK()->click();
  EXPECT_EQ(finishedWith, QDialog::Accepted);
  EXPECT_TRUE(request.WasSuccessful);
  EXPECT_EQ(Preferences::KioskPassword, kPasswordSecretStored);
  EXPECT_EQ(inFileAtClose, kPasswordSecretStored.toLatin1());
}

// A failed save does not undo the change: the request succeeds and the new password holds in
// memory, with a message telling the user. That message must not reveal what was typed.
TEST_F(winPasswordTest, AFailingSaveIsReportedAndThePasswordHolds) {
  Preferences::SettingsLoaded = false;  // Save refuses to write
  Open(true);
  Type(window.editPass(), "secret");
  Type(window.editPassConfirm(), "secret");
  window.btnOK()->click();
  EXPECT_EQ(finishedWith, QDialog::Accepted);
  EXPECT_TRUE(request.WasSuccessful);
  EXPECT_EQ(Preferences::KioskPassword, kPasswordSecretStored);
  // Stops the test here if there is no message, as last() may not be called on an empty list.
  ASSERT_FALSE(TestEnvironment::RecordedMessages().isEmpty());
  EXPECT_TRUE(TestEnvironment::RecordedMessages().last().contains(QStringLiteral("could not be saved")));
  EXPECT_FALSE(TestEnvironment::RecordedMessages().last().contains(QStringLiteral("secret")));
}

// The right password is already typed, so this shows that Escape rejects without checking the
// field.
TEST_F(winPasswordTest, EscapeCancels) {
  Preferences::KioskPassword = kPasswordSecretStored;
  Open(false);
  Type(window.editPass(), "secret");
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(finishedWith, QDialog::Rejected);
  EXPECT_FALSE(request.WasSuccessful);
}

}  // namespace
