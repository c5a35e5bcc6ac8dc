// The on-screen keyboard as a control: laid out from the start, following the layout setting,
// and every way a key gets pressed, in the order the owner and the screen see it.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWindow>

#include "controls/MouseEvents.h"
#include "controls/ScreenSurface.h"
#include "controls/VirtualKeyboard.h"
#include "core/BrowserPreferences.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace {

const QString kDel = QString(QChar(8));

struct Keyboard : testing::Test {
  QString savedLayout = BrowserPreferences::VirtualKeyboardLayout;
  VirtualKeyboard keyboard;
  QStringList log;  // paints ("paint N", the selection shown) and presses ("key X") in order

  void SetUp() override {
    keyboard.resize(600, 200);
    keyboard.DidPaint = [this](qint64 selected) { log << QStringLiteral("paint %1").arg(selected); };
    QObject::connect(&keyboard, &VirtualKeyboard::KeyDown, [this](const QString& key) { log << "key " + key; });
  }
  void TearDown() override { BrowserPreferences::VirtualKeyboardLayout = savedLayout; }

  // On screen, where a repaint paints at once.
  void Show() {
    keyboard.show();
    ASSERT_TRUE(TestEnvironment::WaitUntil(
        [this] { return keyboard.windowHandle() && keyboard.windowHandle()->isExposed(); }, 2000));
  }
  void Paint(int w = 600, int h = 200) {
    ScreenSurface s(w, h, 1);
    keyboard.Draw(&s.g);
  }
  qint64 IndexOf(const QString& value) const {
    for (const auto& key : keyboard.Keys().keyDict) {
      if (key.key == value) return key.idx;
    }
    return -1;
  }
  QPoint Centre(const QString& value) const {
    const auto& key = keyboard.Keys().keyDict[size_t(IndexOf(value))];
    return QPoint(int(key.x + key.w / 2), int(key.y + key.h / 2));
  }
};

TEST_F(Keyboard, IsLaidOutFromTheStartAndPaintsAtAnySize) {
  // Built in the constructor: a paint before the window opens the control meets 43 keys.
  EXPECT_EQ(keyboard.Keys().keyDict.size(), 43u);
  EXPECT_EQ(keyboard.Selected(), 42);
  for (const QSize size : {QSize(600, 200), QSize(10, 10), QSize(3000, 3)}) {
    Paint(size.width(), size.height());
    EXPECT_GT(keyboard.Keys().keyHeight, 0) << size.width() << " x " << size.height();
  }
  // The empty keyboard of a failed build still paints and ends its fit.
  VirtualKeyboard empty;
  ScreenSurface s(100, 50, 1);
  empty.Draw(&s.g);
}

TEST_F(Keyboard, FollowsTheLayoutSettingOnlyWhenItChanges) {
  keyboard.SetSelected(11);
  keyboard.InitLayout();
  EXPECT_EQ(keyboard.Selected(), 11);
  BrowserPreferences::VirtualKeyboardLayout = QStringLiteral("QWERTY");
  keyboard.InitLayout();
  EXPECT_EQ(keyboard.Keys().keyDict.size(), 43u);
  EXPECT_EQ(keyboard.Keys().keyDict[11].key, QStringLiteral("Q"));
  EXPECT_EQ(keyboard.Selected(), 42);
  // "qwerty" after "QWERTY" is the same setting: keys and selection stay.
  keyboard.SetSelected(5);
  BrowserPreferences::VirtualKeyboardLayout = QStringLiteral("qwerty");
  keyboard.InitLayout();
  EXPECT_EQ(keyboard.Selected(), 5);
  BrowserPreferences::VirtualKeyboardLayout = QStringLiteral("ABC");
  keyboard.InitLayout();
  EXPECT_EQ(keyboard.Keys().keyDict[11].key, QStringLiteral("A"));
  EXPECT_EQ(keyboard.Selected(), 42);
  keyboard.SetSelected(3);
  keyboard.SelectBottomRow();
  EXPECT_EQ(keyboard.Selected(), 42);
}

TEST_F(Keyboard, AMousePressBlinksThenRaisesTheKeysValue) {
  Show();
  Paint();
  struct Case {
    QString value;
  } cases[] = {{"R"}, {" "}, {kDel}, {"CLEAR"}, {"7"}};
  for (const Case& c : cases) {
    log.clear();
    const QPoint at = Centre(c.value);
    MouseEvents::Press(keyboard, at.x(), at.y());
    const QString index = QString::number(IndexOf(c.value));
    EXPECT_EQ(log, (QStringList{"paint -1", "paint " + index, "key " + c.value}));
    EXPECT_EQ(keyboard.Selected(), IndexOf(c.value));
  }
  // On a key's edge, or between keys: nothing, and the press is still the keyboard's.
  log.clear();
  const auto& a = keyboard.Keys().keyDict[size_t(IndexOf("A"))];
  MouseEvents::Press(keyboard, int(a.x), int(a.y + 3));
  MouseEvents::Press(keyboard, int(a.x + a.w), int(a.y + 3));
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(Keyboard, TypedKeysSelectTheirKeyAndPassOnAsTyped) {
  Show();
  Paint();
  struct Case {
    QString typed;
    qint64 selected;  // -2: unchanged
    QStringList raised;
  } cases[] = {
      {"a", IndexOf("A"), {"key a"}},         {QString(QChar(29)), IndexOf("B"), {}},  // right arrow
      {QString(QChar(28)), IndexOf("A"), {}},                                          // left arrow
      {QString(QChar(13)), -2, {"key A"}},  // Return presses the selected key
      {QString(QChar(3)), -2, {"key A"}},   // so does keypad Enter
      {"A", IndexOf("A"), {"key A"}},         {kDel, IndexOf(kDel), {"key " + kDel}}, {"-", -2, {"key -"}},
  };
  for (const Case& c : cases) {
    const qint64 before = keyboard.Selected();
    log.clear();
    keyboard.HandleKeyDown(c.typed);
    log.removeIf([](const QString& line) { return line.startsWith("paint"); });
    EXPECT_EQ(log, c.raised) << int(c.typed.at(0).unicode());
    EXPECT_EQ(keyboard.Selected(), c.selected == -2 ? before : c.selected) << int(c.typed.at(0).unicode());
  }
  // Return with no valid selection, and a key typed into the keyboard itself.
  keyboard.SetSelected(-1);
  log.clear();
  keyboard.HandleKeyDown(QString(QChar(13)));
  EXPECT_TRUE(log.isEmpty());
  EXPECT_TRUE(MouseEvents::Key(keyboard, Qt::Key_Exclam, QStringLiteral("!")));
  EXPECT_EQ(log, QStringList{"key !"});
}

TEST_F(Keyboard, ClickSelectedPressesTheSelectedKeyAgainAndAgain) {
  keyboard.SetSelected(IndexOf(" "));
  keyboard.ClickSelected();
  keyboard.ClickSelected();
  EXPECT_EQ(log, (QStringList{"key  ", "key  "}));
  for (const qint64 none : {-1, 43, 1000}) {
    keyboard.SetSelected(none);
    keyboard.ClickSelected();
  }
  EXPECT_EQ(log.size(), 2);
}

TEST_F(Keyboard, MovingPastTheTopOrBottomRowIsReportedNotMade) {
  Paint();
  QSignalSpy bottom(&keyboard, &VirtualKeyboard::SelectionExitBottom);
  QSignalSpy top(&keyboard, &VirtualKeyboard::SelectionExitTop);
  keyboard.SelectionMove(QStringLiteral("Down"));
  EXPECT_EQ(bottom.count(), 1);
  EXPECT_EQ(keyboard.Selected(), 42);
  keyboard.SetSelected(3);
  keyboard.SelectionMove(QStringLiteral("UP"));
  EXPECT_EQ(top.count(), 1);
  EXPECT_EQ(keyboard.Selected(), 3);
  keyboard.SelectionMove(QStringLiteral("down"));
  EXPECT_EQ(keyboard.Keys().keyDict[size_t(keyboard.Selected())].row, 2);
}

TEST_F(Keyboard, FocusIsFollowedWithoutARepaint) {
  keyboard.show();
  keyboard.activateWindow();
  QSignalSpy got(&keyboard, &VirtualKeyboard::GotFocus);
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(&keyboard, &in);
  EXPECT_TRUE(keyboard.HasFocus());
  EXPECT_EQ(got.count(), 1);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(&keyboard, &out);
  EXPECT_FALSE(keyboard.HasFocus());
}

}  // namespace
