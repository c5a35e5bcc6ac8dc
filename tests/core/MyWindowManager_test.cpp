/*
 * Checks how window bounds are stored under a key, turned into text and back, and applied again to
 * a window within its size limits and the attached screens. The tests drive the static functions
 * of MyWindowManager, whose table is shared by the whole program, so the fixture empties it and
 * replaces the screen list around each test. Most tests fill the table from text or from a window,
 * restore a QWidget by key and compare its geometry. The last ones show real windows, so they
 * depend on the desktop for a frame and wait for results.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <limits>

#include "core/GlobalModule_System.h"
#include "core/MyWindowManager.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/WindowBoundsTable.h"

namespace {

// Stands in for the main window: it declares the layout size the restore sets.
class LayoutWindow : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qint64 myWidth MEMBER myWidth)
  Q_PROPERTY(qint64 myHeight MEMBER myHeight)
 public:
  // Both start at 0, a value the restore test doesn't expect, so a restore that skips these
  // properties is noticed.
  qint64 myWidth = 0;
  qint64 myHeight = 0;
};

// The fixed screens make the expected numbers independent of the machine. Screen 0's usable area
// covers x 0 to 1919 and y 25 to 1079; screen 1's covers x 1920 to 3199 and y 0 to 959.
class MyWindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearWindowBoundsTable();
    // Screen 0 with a 25-point menu bar, screen 1 to its right, 1280 x 1024, with a dock below.
    GlobalModule::ScreensOverride = [] { return QList<QRect>{QRect(0, 25, 1920, 1055), QRect(1920, 0, 1280, 960)}; };
  }
  void TearDown() override {
    // The override is global and would otherwise stay in force for later tests in the same
    // program.
    GlobalModule::ScreensOverride = nullptr;
    ClearWindowBoundsTable();
  }
  // The caller owns the returned widget. The limits are set before the geometry because QWidget
  // fits a new size into them: with the defaults, a requested width of 50 becomes 100.
  static QWidget* Window(QRect geometry, QSize minimum = {100, 100}, QSize maximum = {3000, 3000}) {
    auto* w = new QWidget;
    w->setMinimumSize(minimum);
    w->setMaximumSize(maximum);
    w->setGeometry(geometry);
    return w;
  }
};

TEST_F(MyWindowManagerTest, StoringReplacesByKeyWithBlanksAsUnderscoresAndCaseIgnored) {
  std::unique_ptr<QWidget> w(Window({100, 100, 400, 300}));
  MyWindowManager::StoreBounds(w.get(), "my window");
  w->setGeometry(200, 150, 500, 350);
  MyWindowManager::StoreBounds(w.get(), "MY_WINDOW");
  EXPECT_EQ(MyWindowManager::WindowBoundsString(), "my_window 200 150 500 350");

  // Moves the window away first, so the next check passes only if the lookup finds the entry under
  // a third spelling of the key.
  w->setGeometry(10, 60, 200, 200);
  MyWindowManager::GetBounds(w.get(), "My Window", false);
  EXPECT_EQ(w->geometry(), QRect(200, 150, 500, 350));

  // A null window is accepted by all three calls and adds no entry: the table still holds just the
  // one stored above.
  MyWindowManager::StoreBounds(nullptr, "x");
  MyWindowManager::GetBounds(nullptr, "x", true);
  MyWindowManager::CheckWindowBounds(nullptr);
  EXPECT_EQ(MyWindowManager::sKey.size(), 1);
}

TEST_F(MyWindowManagerTest, TextFormRoundTrips) {
  struct Case {
    // In the fifth case "x7" is no number and reads as 0, "12.9" loses its fraction, and the
    // missing fourth number becomes 0. Repeated keys are kept as separate entries.
    QString text, written;
  } cases[] = {
      {"", ""},
      {"a 1 2 3 4,b 5 6 7 8", "a 1 2 3 4,b 5 6 7 8"},
      {"winMain 120 80 1180 760", "winMain 120 80 1180 760"},
      {"x", "x 0 0 0 0"},
      {"w -20 x7 12.9 ", "w -20 0 12 0"},
      {"a 1 1 1 1,a 2 2 2 2", "a 1 1 1 1,a 2 2 2 2"},
  };
  for (const Case& c : cases) {
    ClearWindowBoundsTable();
    MyWindowManager::WindowBoundsFromString(c.text);
    EXPECT_EQ(MyWindowManager::WindowBoundsString(), c.written) << c.text;
  }
  // Of two entries with one key, lookups find the first.
  std::unique_ptr<QWidget> w(Window({300, 300, 100, 100}, {1, 1}));
  MyWindowManager::GetBounds(w.get(), "a", false);
  // The left edge of 1 comes from the first entry; the second would give 2. The top of 1 is raised
  // to 47: the usable area starts at 25, plus 22 for the title bar.
  EXPECT_EQ(w->geometry().topLeft(), QPoint(1, 47));  // then kept below the title bar
}

TEST_F(MyWindowManagerTest, RestoreKeepsWithinSizeLimits) {
  struct Case {
    QSize stored, minimum, maximum, restored;
  } cases[] = {
      {{50, 60}, {200, 150}, {1000, 800}, {200, 150}},
      {{1500, 900}, {200, 150}, {1000, 800}, {1000, 800}},
      {{500, 400}, {200, 150}, {1000, 800}, {500, 400}},
  };
  for (const Case& c : cases) {
    ClearWindowBoundsTable();
    MyWindowManager::WindowBoundsFromString(
        QStringLiteral("k 100 100 %1 %2").arg(c.stored.width()).arg(c.stored.height()));
    std::unique_ptr<QWidget> w(new QWidget);
    // 300 x 300 lies within the limits set next and equals none of the expected sizes, so a
    // restore that did nothing would fail every case.
    w->setGeometry(100, 100, 300, 300);
    w->setMinimumSize(c.minimum);
    w->setMaximumSize(c.maximum);
    MyWindowManager::GetBounds(w.get(), "k", false);
    EXPECT_EQ(w->size(), c.restored) << c.stored.width();
  }
}

TEST_F(MyWindowManagerTest, RestoreKeepsTheWindowOnAScreen) {
  struct Case {
    const char* name;
    // The detached-screen case is pulled back to screen 0's far corner: 1920 - 800 = 1120 and 1080
    // - 600 = 480. The too-tall case keeps the room from 47 down to 1080, which is 1033.
    QRect stored, restored;
  } cases[] = {
      {"on screen 0", {100, 100, 800, 600}, {100, 100, 800, 600}},
      {"on screen 1", {2000, 100, 800, 600}, {2000, 100, 800, 600}},
      {"on a screen no longer attached", {5000, 3000, 800, 600}, {1120, 480, 800, 600}},
      {"above the menu bar", {100, 10, 800, 600}, {100, 47, 800, 600}},
      {"taller than the usable height", {100, 100, 800, 1200}, {100, 47, 800, 1033}},
      {"wider than screen 1", {2000, 100, 1500, 600}, {1920, 100, 1280, 600}},
      {"off the left edge", {-300, 200, 800, 600}, {0, 200, 800, 600}},
  };
  for (const Case& c : cases) {
    ClearWindowBoundsTable();
    std::unique_ptr<QWidget> w(Window({0, 0, 400, 300}));
    // StoreBounds reads the size the widget really has, so a case larger than the 3000 x 3000
    // maximum from Window() would be stored already cut down.
    w->setGeometry(c.stored);
    MyWindowManager::StoreBounds(w.get(), "winMain");
    // Neither this position nor this size is expected by any case, so leftover geometry can't pass
    // for a restored one.
    w->setGeometry(10, 50, 400, 300);
    MyWindowManager::GetBounds(w.get(), "winMain", false);
    EXPECT_EQ(w->geometry(), c.restored) << c.name;
  }
  // Damaged text: zeros, so the window opens at its minimum size at the top-left of the usable area.
  ClearWindowBoundsTable();
  MyWindowManager::WindowBoundsFromString("winMain");
  std::unique_ptr<QWidget> w(Window({500, 500, 400, 300}, {320, 240}));
  MyWindowManager::GetBounds(w.get(), "winMain", false);
  EXPECT_EQ(w->geometry(), QRect(0, 47, 320, 240));
}

// Numbers from a damaged file, up to the 64-bit limits: no window size or position that overflows
// when its edges are computed, and the window still lands on a screen.
TEST_F(MyWindowManagerTest, WildNumbersAreKeptWithinReach) {
  MyWindowManager::WindowBoundsFromString(
      "huge 9223372036854775807 9223372036854775807 9223372036854775807 9223372036854775807,"
      "tiny -9223372036854775808 -9223372036854775808 -9223372036854775808 -9223372036854775808,"
      "edge 2147483647 2147483647 2147483647 2147483647");
  // Positions are limited to 16777216 either way and sizes to 0 through 16777215, Qt's largest
  // widget size. The largest right edge is then about 33.5 million, far inside a 32-bit int,
  // whereas 2147483647 plus any width would overflow.
  EXPECT_EQ(MyWindowManager::WindowBoundsString(),
            "huge 16777216 16777216 16777215 16777215,tiny -16777216 -16777216 0 0,"
            "edge 16777216 16777216 16777215 16777215");
  // Even when the table is filled directly.
  MyWindowManager::sKey.append("direct");
  // One entry is one index across the five lists, so each must get a value. This bypasses the
  // limits applied when text is read, leaving the restore to cope with the raw numbers.
  MyWindowManager::iLeft.append(std::numeric_limits<qint64>::max());
  MyWindowManager::iTop.append(std::numeric_limits<qint64>::min());
  MyWindowManager::iWidth.append(std::numeric_limits<qint64>::max());
  MyWindowManager::iHeight.append(-1);

  for (const char* key : {"huge", "tiny", "edge", "direct"}) {
    // The widest maximum Qt allows leaves the screen as the only upper limit on the restored size.
    std::unique_ptr<QWidget> w(Window({10, 50, 400, 300}, {100, 100}, {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}));
    MyWindowManager::GetBounds(w.get(), key, false);
    const QRect g = w->geometry();
    EXPECT_TRUE(QRect(0, 25, 1920, 1055).contains(g) || QRect(1920, 0, 1280, 960).contains(g))
        << key << " at " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    // Stored widths of zero must still end at the window's minimum of 100.
    EXPECT_GE(g.width(), 100) << key;
  }
}

TEST_F(MyWindowManagerTest, MainWindowLearnsItsLayoutSizeBeforeMoving) {
  LayoutWindow w;
  w.setMinimumSize(640, 480);
  w.setGeometry(0, 100, 700, 500);
  MyWindowManager::WindowBoundsFromString("winMain 60 90 500 900");
  MyWindowManager::GetBounds(&w, "winMain", false);
  // The stored width of 500 is below the minimum of 640, so the layout gets the corrected width,
  // matching the final geometry, not the number in the text.
  EXPECT_EQ(w.myWidth, 640);
  EXPECT_EQ(w.myHeight, 900);
  EXPECT_EQ(w.geometry(), QRect(60, 90, 640, 900));
}

TEST_F(MyWindowManagerTest, SmoothRestoreAnimatesOnlyVisibleWindows) {
  MyWindowManager::WindowBoundsFromString("k 300 200 640 480");
  std::unique_ptr<QWidget> hidden(Window({100, 100, 400, 300}));
  MyWindowManager::GetBounds(hidden.get(), "k", true);
  // Checked without running the event loop, so the hidden window must have its final geometry when
  // GetBounds returns, although a smooth move was requested.
  EXPECT_EQ(hidden->geometry(), QRect(300, 200, 640, 480));  // at once

  std::unique_ptr<QWidget> shown(Window({100, 100, 400, 300}));
  shown->show();
  MyWindowManager::GetBounds(shown.get(), "k", true);
  // A visible window may still be moving after the call, so only its final geometry is checked,
  // within a time limit.
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return shown->geometry() == QRect(300, 200, 640, 480); }, 3000))
      << shown->geometry().x() << "," << shown->geometry().y();
}

// A shown window is kept on the usable area with its whole frame, as the desktop draws it: borders
// and title bar, not only its content, so no edge of it is cut off by the screen's.
TEST_F(MyWindowManagerTest, AShownWindowIsKeptOnTheUsableAreaWithItsWholeFrame) {
  const QRect area(0, 25, 1920, 1055);
  std::unique_ptr<QWidget> w(Window({100, 100, 400, 300}));
  w->show();
  // The desktop adds the frame some time after show(). Without one, frameGeometry() equals
  // geometry() and the checks below would prove nothing about borders.
  ASSERT_TRUE(TestEnvironment::WaitUntil([&] { return w->frameGeometry() != w->geometry(); }, 3000))
      << "the window has no frame to keep on the screen";
  struct Case {
    const char* name;
    QRect stored;
  } cases[] = {
      {"at the bottom edge", {100, 1080 - 300, 400, 300}},
      {"at the right edge", {1920 - 400, 200, 400, 300}},
      {"at the left edge", {0, 200, 400, 300}},
      {"taller than the usable area", {100, 100, 400, 2000}},
      {"wider than the usable area", {-50, 100, 2500, 300}},
  };
  for (const Case& c : cases) {
    ClearWindowBoundsTable();
    // The numbers go in as text so that neither the widget's limits nor the desktop can alter them
    // first. At the bottom edge, 780 + 300 = 1080 puts the content flush with the area's end, so
    // any lower border would hang over unless the window moves up.
    MyWindowManager::WindowBoundsFromString(QStringLiteral("k %1 %2 %3 %4")
                                                .arg(c.stored.x())
                                                .arg(c.stored.y())
                                                .arg(c.stored.width())
                                                .arg(c.stored.height()));
    MyWindowManager::GetBounds(w.get(), "k", false);
    const QRect f = w->frameGeometry();
    EXPECT_TRUE(area.contains(f)) << c.name << ": the frame at " << f.x() << "," << f.y() << " " << f.width() << "x"
                                  << f.height();
    // A lower bound, not an exact value, since the desktop's own title bar may need more room than
    // the constant.
    EXPECT_GE(w->geometry().top() - area.top(), MyWindowManager::kTitleBarHeight) << c.name;
  }
}

}  // namespace

#include "MyWindowManager_test.moc"
