// A modal window that keys typed ahead are meant for. The toolkit drops a key addressed to a window
// that a modal one blocks before any event filter sees it, and a key typed as the modal window comes
// is addressed to the window that still has the keyboard. Showing the window through the wait, the
// key is read only once the modal window has the keyboard, and goes to it. On a real X server (the
// virtual display's run of this test) the keys are sent by the X server itself, as typed keys are.
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/ModalKeyboardWait.h"
#include "support/TestEnvironment.h"

namespace {

// Counts the key presses any object of the application is sent.
class KeyCounter : public QObject {
 public:
  KeyCounter() { qApp->installEventFilter(this); }
  ~KeyCounter() override { qApp->removeEventFilter(this); }
  int presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++presses;
    return false;
  }
};

// Runs `act` when `window` is shown, before anything else happens.
class OnShow : public QObject {
 public:
  OnShow(QWidget& window, std::function<void()> act) : act_(std::move(act)) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && act_) std::exchange(act_, nullptr)();
    return false;
  }

 private:
  std::function<void()> act_;
};

class ModalKeyboardWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main.setGeometry(100, 100, 400, 200);
    behind = new QLineEdit(&main);
    new QVBoxLayout(&main);
    main.layout()->addWidget(behind);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return QApplication::activeWindow() == &main; }));
    behind->setFocus();
    modal.setWindowModality(Qt::ApplicationModal);
    modal.setGeometry(150, 150, 300, 80);
    field = new QLineEdit(&modal);
    new QVBoxLayout(&modal);
    modal.layout()->addWidget(field);
    field->setFocus();
  }

  QWidget main;
  QLineEdit* behind = nullptr;
  QDialog modal;
  QLineEdit* field = nullptr;
};

// The cause, on any platform: once the modal window shows, a key addressed to the window behind
// reaches no object at all, not even an application-wide filter.
TEST_F(ModalKeyboardWaitTest, AKeyForAWindowAModalOneBlocksReachesNoFilter) {
  KeyCounter counter;
  modal.show();
  QTest::keyClick(main.windowHandle(), Qt::Key_A);
  EXPECT_EQ(counter.presses, 0);
  EXPECT_EQ(behind->text(), QString());
  QTest::keyClick(modal.windowHandle(), Qt::Key_B);
  EXPECT_GT(counter.presses, 0) << "a key for the modal window itself does arrive";
}

// Sends the keys of `text` (lower-case letters) to `window` through the X server, as typed there.
void SendKeysThroughTheServer(xcb_connection_t* connection, xcb_window_t window, const char* text) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
      connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
  ASSERT_NE(mapping, nullptr);
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
  const auto keycode = [&](char c) -> xcb_keycode_t {
    for (int i = 0; i < count; ++i) {
      if (symbols[i * mapping->keysyms_per_keycode] == xcb_keysym_t(c)) return xcb_keycode_t(setup->min_keycode + i);
    }
    return 0;
  };
  for (const char* c = text; *c; ++c) {
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
      xcb_key_press_event_t key;
      std::memset(&key, 0, sizeof key);
      key.response_type = type;
      key.detail = keycode(*c);
      key.root = xcb_setup_roots_iterator(setup).data->root;
      key.event = window;
      key.same_screen = 1;
      ASSERT_NE(key.detail, 0) << *c;
      xcb_send_event(connection, 0, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                     reinterpret_cast<const char*>(&key));
    }
  }
  xcb_flush(connection);
  free(mapping);
}

// On X: keys the server sends the window behind as the modal window shows, before it has the
// keyboard. Shown as usual they are lost; shown through the wait they go to the modal window.
TEST_F(ModalKeyboardWaitTest, KeysTypedAsTheModalWindowShowsGoToIt) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) {
    GTEST_SKIP() << "needs an X server";
  }
  struct Case {
    const char* how;
    bool wait;
    const char* arrives;
  } cases[] = {
      {"shown as usual", false, ""},
      {"shown through the wait", true, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    main.activateWindow();
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return QApplication::activeWindow() == &main; }));
    field->clear();
    const OnShow typing(modal, [&] { SendKeysThroughTheServer(x11->connection(), xcb_window_t(main.winId()), "abc"); });
    if (c.wait) {
      EXPECT_TRUE(ModalKeyboardWait::ShowAndWait(modal));
    } else {
      modal.show();
    }
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return QGuiApplication::focusWindow() == modal.windowHandle(); }));
    // Whatever was on its way has arrived once a key sent now has.
    SendKeysThroughTheServer(x11->connection(), xcb_window_t(modal.winId()), "z");
    ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return field->text().endsWith(QLatin1Char('z')); }));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.arrives) + QLatin1Char('z'));
    EXPECT_EQ(behind->text(), QString());
    modal.hide();
  }
}

// The wait ends without the keyboard when the window closes, or when it never gets the keyboard
// (a tool tip never takes it).
TEST_F(ModalKeyboardWaitTest, TheWaitEndsWhenTheWindowClosesOrAfterItsLongest) {
  QWidget tip(nullptr, Qt::ToolTip);
  tip.resize(40, 20);
  EXPECT_FALSE(ModalKeyboardWait::ShowAndWait(tip, 50));
  tip.hide();
  const OnShow closing(tip, [&] { QTimer::singleShot(0, &tip, &QWidget::hide); });
  EXPECT_FALSE(ModalKeyboardWait::ShowAndWait(tip, 600000)) << "waited on a closed window";
  EXPECT_TRUE(ModalKeyboardWait::ShowAndWait(modal));
  EXPECT_EQ(QGuiApplication::focusWindow(), modal.windowHandle());
}

}  // namespace
