/*
 * Drives the shortcuts overlay through its accessors and checks its layout, colours, keys and
 * countdown without waiting for real seconds. The fixture gives each test a shown 800 by 600 host
 * and puts the global colour scheme back afterwards, because the scheme and the single overlay
 * instance outlive a test body. Tests open the overlay with ShowOver, then read it or act on it by
 * calling the timer's action, sending keys or clicking OK, and ask HasInstance whether it has
 * closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/ColorScheme.h"
#include "platform/Timer.h"
#include "windows/winShortcuts.h"

namespace {

// A stand-in for the main window the overlay drops over.
class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(800, 600);
    host.show();
    savedBackground = ColorScheme::Background;
    savedTitle = ColorScheme::Title;
  }
  void TearDown() override {
    // The check comes first so that a test which already closed its overlay is left alone. This
    // also runs after a failed ASSERT, so no open overlay is carried into the next test.
    if (winShortcuts::HasInstance()) winShortcuts::Instance(&host)->close();
    ColorScheme::Background = savedBackground;
    ColorScheme::Title = savedTitle;
  }
  // Changes only the globals, so a test calls this before ShowOver. Background and title are set
  // as opposites, black on white or white on black.
  void Scheme(bool dark) {
    ColorScheme::Background = dark ? Color::Rgb(0, 0, 0) : Color::Rgb(255, 255, 255);
    ColorScheme::Title = dark ? Color::Rgb(255, 255, 255) : Color::Rgb(0, 0, 0);
  }
  static QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

  QWidget host;
  Color savedBackground, savedTitle;
};

// The event can live on the stack because sendEvent delivers it before returning and takes no
// ownership. Callers can therefore check the outcome on the very next line.
void ShortcutsSendKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(w, &e);
}

TEST_F(OverlayTest, TheFooterCountsDownAndTheOverlayClosesAtThirty) {
  winShortcuts* overlay = winShortcuts::ShowOver(&host);
  EXPECT_EQ(overlay->tmrAutoClose()->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(overlay->tmrAutoClose()->Period(), 1000);
  // The hint stays through tick 15; from 16 on the footer shows 30 minus the count, so 16 gives 14
  // and 29 gives 1.
  struct Tick {
    int n;
    const char* footer;
  } ticks[] = {{1, "These don't apply when using the Browser."},
               {15, "These don't apply when using the Browser."},
               {16, "Closing in 14 seconds..."},
               {17, "Closing in 13 seconds..."},
               {29, "Closing in 1 seconds..."}};
  // Carries on from row to row instead of restarting, so the rows must stay in ascending order of
  // n: going from 17 to 29 makes twelve ticks.
  int at = 0;
  for (const Tick& t : ticks) {
    while (at < t.n) overlay->tmrAutoClose_Action(), ++at;
    EXPECT_EQ(overlay->iCloseCountdown(), t.n);
    EXPECT_EQ(overlay->st()->text(), t.footer) << t.n;
    EXPECT_TRUE(winShortcuts::HasInstance()) << t.n;
  }
  // Tick 30. The overlay is still read after it closes, so the object has to outlive its closing:
  // a false HasInstance means no current overlay, not a deleted one.
  overlay->tmrAutoClose_Action();
  EXPECT_EQ(overlay->st()->text(), "Closing in 0 seconds...");
  EXPECT_FALSE(winShortcuts::HasInstance());  // in the same tick
  EXPECT_EQ(overlay->tmrAutoClose()->Mode(), Timer::ModeOff);
}

TEST_F(OverlayTest, DesignAndPlace) {
  winShortcuts* overlay = winShortcuts::ShowOver(&host);
  EXPECT_EQ(overlay->parentWidget(), &host);
  // Centred on the host's top edge: 419 / 2 is 209 in integer arithmetic, leaving 210 on the
  // right.
  EXPECT_EQ(overlay->geometry(), QRect((800 - 381) / 2, 0, 381, 310));
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->StaticText1()->text(), "Keyboard Shortcuts");
  EXPECT_EQ(overlay->StaticText1()->geometry(), QRect(20, 14, 341, 26));
  EXPECT_TRUE(overlay->StaticText1()->font().bold());
  EXPECT_EQ(overlay->StaticText1()->font().pixelSize(), 18);
  EXPECT_EQ(overlay->StaticText3()->geometry(), QRect(53, 52, 54, 202));
  EXPECT_EQ(overlay->StaticText3()->font().pixelSize(), 17);
  EXPECT_EQ(overlay->StaticText2()->geometry(), QRect(119, 52, 208, 202));
  EXPECT_EQ(overlay->st()->geometry(), QRect(20, 271, 248, 20));
  EXPECT_EQ(overlay->btnOK()->geometry(), QRect(281, 270, 80, 20));
  EXPECT_EQ(overlay->btnOK()->text(), "OK");
  EXPECT_EQ(winShortcuts::KeysColumn(), QString::fromUtf8("⇢\r⇠\r⇡\r⇣\rSpace\r\rH/?\rS/B\rI"));
  EXPECT_EQ(winShortcuts::DescriptionsColumn(),
            "Next track\rPrevious track\rIncrease volume\rReduce volume\rPause/Play\r\rShow this menu\r"
            "Toggle Search/Browser\rToggle Info");
  // The column strings use carriage returns, but the label is split at line feeds. The blank
  // separator row counts too: 5 + 1 + 3 = 9.
  EXPECT_EQ(overlay->StaticText2()->text().split(u'\n').size(), 9);  // one line each, level with the keys
  // The keys column's face has the dashed arrows.
  EXPECT_TRUE(QFontMetrics(overlay->StaticText3()->font()).inFont(QChar(0x21E2)));
  auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(overlay->graphicsEffect());
  ASSERT_NE(opacity, nullptr);
  EXPECT_DOUBLE_EQ(opacity->opacity(), 0.85);
}

TEST_F(OverlayTest, ColoursFollowTheScheme) {
  struct Case {
    bool dark;
    bool ownBackground;
    QColor text;
  } cases[] = {{false, false, Qt::black}, {true, true, Qt::white}};
  for (const Case& c : cases) {
    Scheme(c.dark);
    winShortcuts* overlay = winShortcuts::ShowOver(&host);
    EXPECT_EQ(overlay->HasOwnBackground(), c.ownBackground);
    const QColor background = c.ownBackground ? QColor(Qt::black) : QApplication::palette().color(QPalette::Window);
    EXPECT_EQ(overlay->palette().color(QPalette::Window), background);
    for (const QLabel* label : {overlay->StaticText1(), overlay->StaticText2(), overlay->StaticText3()}) {
      EXPECT_EQ(TextColour(label), c.text) << c.dark;
    }
    EXPECT_EQ(TextColour(overlay->st()), QColor(127, 127, 127));
    // Without this the next ShowOver would return the overlay already open, and the dark row would
    // be checked against one created under the light scheme.
    overlay->close();
  }
}

TEST_F(OverlayTest, ReturnAndEnterCloseEscapeDoesNot) {
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    winShortcuts* overlay = winShortcuts::ShowOver(&host);
    ShortcutsSendKey(overlay, Qt::Key_Escape);
    EXPECT_TRUE(winShortcuts::HasInstance());
    // Qt marks the keypad's Enter with KeypadModifier, so each key is sent as a real keyboard
    // would report it.
    ShortcutsSendKey(overlay->btnOK(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_FALSE(winShortcuts::HasInstance()) << key;
  }
}

TEST_F(OverlayTest, ASecondShowKeepsTheOneOverlayAndItsCount) {
  winShortcuts* overlay = winShortcuts::ShowOver(&host);
  for (int i = 0; i < 20; ++i) overlay->tmrAutoClose_Action();
  // The second show must neither reset the count nor add a sibling, hence the checks on pointer,
  // count and children; 20 ticks leave 30 - 20 = 10 seconds.
  EXPECT_EQ(winShortcuts::ShowOver(&host), overlay);
  EXPECT_EQ(overlay->iCloseCountdown(), 20);
  EXPECT_EQ(overlay->st()->text(), "Closing in 10 seconds...");
  EXPECT_EQ(host.findChildren<winShortcuts*>().size(), 1);
  overlay->btnOK()->click();
  EXPECT_FALSE(winShortcuts::HasInstance());

  // Shown again after closing: a new overlay that starts over at the hint.
  winShortcuts* again = winShortcuts::ShowOver(&host);
  EXPECT_EQ(again->iCloseCountdown(), 0);
  EXPECT_EQ(again->st()->text(), winShortcuts::Hint());
}

}  // namespace
