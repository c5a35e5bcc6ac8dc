// Keys typed while a kiosk request is under way: kept from the window behind (its fields and its
// shortcuts), typed into the password window once it has the keyboard, and dropped when they were
// typed ahead of another question or another program, or when the request ends without a
// password window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "core/Preferences.h"
#include "kiosk/KioskKeyGuard.h"
#include "kiosk/KioskPasswordRules.h"
#include "kiosk/PasswordDialog.h"
#include "kiosk/winPassword.h"
#include "platform/TextField.h"
#include "support/TestEnvironment.h"

namespace {

// Types `keys` into `window` as the window system does, to the window and on to its control with
// the keyboard; a tab stands for Tab and a new line for Return.
void TypeInto(QWidget* window, const QString& keys) {
  for (const QChar c : keys) {
    if (c == QLatin1Char('\t')) {
      QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    } else if (c == QLatin1Char('\n')) {
      QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    } else {
      QTest::keyClick(window->windowHandle(), c.toLatin1());
    }
  }
}

class KioskKeyGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    main.setGeometry(100, 100, 400, 200);
    auto* layout = new QVBoxLayout(&main);
    search = new QLineEdit(&main);
    layout->addWidget(search);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Return), &main), &QShortcut::activated, [this] { ++played; });
    main.show();
    Activate(&main);
    search->setFocus();
  }
  void TearDown() override {
    password.reset();
    QFile::remove(Preferences::GetPrefFile(false));
    hold.reset();
    ASSERT_FALSE(KioskKeyGuard::Instance().Holding());
  }
  static void Activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
  }
  // The password window of a set-up request, shown and given the keyboard.
  winPassword& OpenPasswordWindow() {
    request.NewPassword = true;
    password.emplace();
    password->Setup(request);
    Activate(&*password);
    return *password;
  }
  // Until the kept keys have been typed (or dropped).
  static bool KeptKeysGone() {
    return TestEnvironment::WaitUntil([] { return KioskKeyGuard::Instance().KeptKeys() == 0; }, 5000);
  }

  QWidget main;
  QLineEdit* search = nullptr;
  int played = 0;
  std::optional<KioskKeyGuard::Hold> hold;
  PasswordDialog request;
  std::optional<winPassword> password;
};

TEST_F(KioskKeyGuardTest, KeysForTheWindowBehindReachNeitherItsFieldsNorItsShortcuts) {
  hold.emplace();
  TypeInto(&main, QStringLiteral("blue song \n"));
  EXPECT_EQ(search->text(), QString()) << "a password typed ahead became a search";
  EXPECT_EQ(played, 0) << "a shortcut of the window behind acted on a key typed ahead";
  EXPECT_GT(KioskKeyGuard::Instance().KeptKeys(), 0);

  // A hold within the request (the password dialog's own) ends without letting anything through.
  { const KioskKeyGuard::Hold inner; }
  TypeInto(&main, QStringLiteral("x"));
  EXPECT_EQ(search->text(), QString());

  // The request over without a password window: what was kept is dropped, never handed to the
  // window behind, and its keys are its own again.
  hold.reset();
  EXPECT_EQ(KioskKeyGuard::Instance().KeptKeys(), 0);
  EXPECT_EQ(search->text(), QString());
  TypeInto(&main, QStringLiteral("a\n"));
  EXPECT_EQ(search->text(), QStringLiteral("a"));
  EXPECT_EQ(played, 1);
}

TEST_F(KioskKeyGuardTest, KeptKeysAreTypedIntoThePasswordWindowBeforeTheKeysTypedThere) {
  struct Case {
    const char* ahead;  // typed while the window behind has the keyboard
    const char* after;  // typed into the password window before the kept keys came
    const char* password;
    const char* confirmation;
  } cases[] = {
      {"open", " sesame", "open sesame", ""},
      {"open sesame\topen", " sesame", "open sesame", "open sesame"},
      {"open sesame\t", "open sesame", "open sesame", "open sesame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    hold.emplace();
    Activate(&main);
    search->setFocus();
    TypeInto(&main, QString::fromLatin1(c.ahead));
    winPassword& window = OpenPasswordWindow();
    TypeInto(&window, QString::fromLatin1(c.after));
    ASSERT_TRUE(KeptKeysGone());
    EXPECT_EQ(window.editPass()->Text(), QString::fromLatin1(c.password));
    EXPECT_EQ(window.editPassConfirm()->Text(), QString::fromLatin1(c.confirmation));
    EXPECT_EQ(search->text(), QString());
    // Once they are typed, keys go to the window as they come.
    TypeInto(&window, QStringLiteral("!"));
    EXPECT_TRUE(window.editPass()->Text().endsWith(QLatin1Char('!')) ||
                window.editPassConfirm()->Text().endsWith(QLatin1Char('!')));
    password.reset();
    hold.reset();
  }
  EXPECT_EQ(played, 0);
}

// A Return typed ahead that the window takes as OK ends it; what came after the Return is not
// typed anywhere.
TEST_F(KioskKeyGuardTest, AReturnTypedAheadEndsThePasswordWindowAndNothingFollowsIt) {
  hold.emplace();
  TypeInto(&main, QStringLiteral("open sesame\topen sesame\nmore"));
  winPassword& window = OpenPasswordWindow();
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return !window.isVisible(); }, 5000)) << "OK was not pressed";
  EXPECT_TRUE(request.WasSuccessful);
  EXPECT_EQ(window.editPassConfirm()->Text(), QStringLiteral("open sesame"));
  hold.reset();
  EXPECT_EQ(search->text(), QString());
  EXPECT_EQ(KioskKeyGuard::Instance().KeptKeys(), 0);
}

// Keys typed before another question, or before another program took the keyboard (the system's
// own prompt), were not typed for the password: they are dropped, and the password window starts
// empty.
TEST_F(KioskKeyGuardTest, KeysTypedAheadOfAnotherQuestionOrProgramAreDropped) {
  struct Case {
    const char* what;
    std::function<void()> interrupt;
  } cases[] = {
      {"another question",
       [] {
         QDialog alert;
         auto* field = new QLineEdit(&alert);
         field->setFocus();
         Activate(&alert);
       }},
      {"another program",
       [] {
         QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
         QCoreApplication::sendEvent(qApp, &inactive);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold.emplace();
    Activate(&main);
    search->setFocus();
    TypeInto(&main, QStringLiteral("admin"));
    ASSERT_GT(KioskKeyGuard::Instance().KeptKeys(), 0);
    c.interrupt();
    EXPECT_EQ(KioskKeyGuard::Instance().KeptKeys(), 0);
    winPassword& window = OpenPasswordWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.editPass()->Text(), QString());
    EXPECT_EQ(search->text(), QString());
    password.reset();
    hold.reset();
  }
}

// Keys still queued behind the answer to a question reach the question once it has closed: they were
// typed on for the password, and wait for it with the keys typed at the window behind.
TEST_F(KioskKeyGuardTest, KeysQueuedBehindAnAnsweredQuestionWaitForThePasswordWindow) {
  hold.emplace();
  QDialog alert;
  auto* field = new QLineEdit(&alert);
  field->setFocus();
  Activate(&alert);
  alert.hide();
  TypeInto(&alert, QStringLiteral("open"));
  EXPECT_EQ(field->text(), QString());
  Activate(&main);
  search->setFocus();
  TypeInto(&main, QStringLiteral(" sesame"));
  winPassword& window = OpenPasswordWindow();
  ASSERT_TRUE(KeptKeysGone());
  EXPECT_EQ(window.editPass()->Text(), QStringLiteral("open sesame"));
  EXPECT_EQ(search->text(), QString());
}

// A request for the password holds the keys from its first window until its last has closed.
TEST_F(KioskKeyGuardTest, APasswordRequestHoldsTheKeysWhileItsWindowsAreOpen) {
  Preferences::KioskPassword = KioskPasswordRules::StoredForm(QStringLiteral("secret"), Preferences::KioskPasswordSalt);
  bool heldInTheWindow = false;
  PasswordDialog::RunWindow = [&](winPassword&) { heldInTheWindow = KioskKeyGuard::Instance().Holding(); };
  PasswordDialog entry;
  entry.Show();
  PasswordDialog::RunWindow = nullptr;
  EXPECT_TRUE(heldInTheWindow);
  EXPECT_FALSE(KioskKeyGuard::Instance().Holding());
}

}  // namespace
