// The keyboard given back when a window closes. On a real X server without a window manager (the
// virtual display's run of this test) nobody else does it: a closed dialog would leave the keyboard
// on the root window, and the main window's shortcuts would reach nothing until a click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <memory>

#include "platform/KeyboardHandBack.h"
#include "support/TestEnvironment.h"

namespace {

class KeyboardHandBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = std::make_unique<QWidget>();
    main->setWindowTitle(QStringLiteral("main"));
    main->setGeometry(100, 100, 300, 200);
    KeyboardHandBack::Instance().Follow([this] { return main.get(); });
  }
  void TearDown() override {
    KeyboardHandBack::Instance().Follow(nullptr);
    main.reset();
  }
  bool Active(QWidget* w) {
    return TestEnvironment::WaitUntil([&] { return QApplication::activeWindow() == w; }, 5000);
  }
  std::unique_ptr<QWidget> main;
};

TEST_F(KeyboardHandBackTest, TheWindowLeftInFrontIsTheHeir) {
  main->show();
  QWidget other;
  other.setGeometry(450, 100, 200, 200);
  other.show();
  QDialog overOther(&other);
  overOther.show();
  QDialog alone;
  alone.show();
  KeyboardHandBack& back = KeyboardHandBack::Instance();
  EXPECT_EQ(back.Heir(&overOther), &other) << "the window it stood over";
  EXPECT_EQ(back.Heir(&alone), main.get());
  EXPECT_EQ(back.Heir(nullptr), main.get()) << "a window already deleted";
  EXPECT_EQ(back.Heir(main.get()), nullptr) << "the main window hands on nothing";
  QDialog modal;
  modal.setModal(true);
  modal.show();
  EXPECT_EQ(back.Heir(&alone), &modal) << "an open modal window holds the keyboard";
  modal.hide();
  other.hide();
  EXPECT_EQ(back.Heir(&overOther), main.get()) << "the window it stood over is closed too";
  main->hide();
  EXPECT_EQ(back.Heir(&alone), nullptr);
}

// Escape on a dialog, or its close box: the keyboard goes back to the main window.
TEST_F(KeyboardHandBackTest, AClosedDialogGivesTheKeyboardBackToTheMainWindow) {
  main->show();
  main->activateWindow();
  ASSERT_TRUE(Active(main.get()));
  for (bool deleteOnClose : {false, true}) {
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    dialog->setGeometry(150, 150, 200, 100);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(Active(dialog)) << deleteOnClose;
    dialog->close();
    EXPECT_TRUE(Active(main.get())) << "deleted on close: " << deleteOnClose;
    if (!deleteOnClose) delete dialog;
  }
}

}  // namespace
