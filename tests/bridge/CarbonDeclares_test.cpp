/*
 * Checks the process records, the window-raising hooks and the window geometry of CarbonDeclares
 * against fixed expected values. The process tests swap what the system would report for test
 * hooks, which have to be taken out again before other tests run. The geometry tests first check
 * the planning functions, which work on plain numbers, and then real widgets, whose geometry has
 * to come out the same way. Bounds and positions are given top before left, while Qt's QRect takes
 * left before top.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/CarbonDeclares.h"
#include "platform/ProcessServices.h"
#include "support/TestEnvironment.h"

using CarbonDeclares::Bounds;

namespace {

// Fakes the player's liveness for one scope. The destructor clears whichever fake is set, so two
// of these must not overlap: the first to end would remove the other's answer.
struct PlayerProbe {
  explicit PlayerProbe(bool running) {
    ProcessServices::SetPlayerProbeForTest([running] { return running; });
  }
  ~PlayerProbe() { ProcessServices::SetPlayerProbeForTest({}); }
};

TEST(CarbonDeclares, PlayerIsFoundByItsCreatorInMemoryOrder) {
  {
    PlayerProbe running(true);
    EXPECT_TRUE(CarbonDeclares::IsProcessRunning(QStringLiteral("kooh")));
    EXPECT_FALSE(CarbonDeclares::IsProcessRunning(QStringLiteral("hook")));  // the code as usually written
    EXPECT_FALSE(CarbonDeclares::IsProcessRunning(QStringLiteral("KOOH")));
    EXPECT_EQ(CarbonDeclares::GetProcessByCreator(QStringLiteral("kooh")).size(), 8);
  }
  PlayerProbe gone(false);
  EXPECT_FALSE(CarbonDeclares::IsProcessRunning(QStringLiteral("kooh")));
  EXPECT_TRUE(CarbonDeclares::GetProcessByCreator(QStringLiteral("kooh")).isNull());
}

TEST(CarbonDeclares, FrontmostComparesRecordsByteForByte) {
  const QByteArray me = CarbonDeclares::GetCurrentProcess();
  ASSERT_EQ(me.size(), 8);
  EXPECT_NE(me, QByteArray(8, '\0'));
  QByteArray front = me;
  std::vector<QByteArray> raised;
  CarbonDeclares::SetHooksForTest(
      {[&front] { return front; }, [&raised](const QByteArray& psn) { raised.push_back(psn); }});
  EXPECT_TRUE(CarbonDeclares::GetIsAppFrontmost());
  EXPECT_FALSE(CarbonDeclares::GetIsAppFrontmost(QByteArray()));  // no record
  front = QByteArray(8, '\0');
  EXPECT_FALSE(CarbonDeclares::GetIsAppFrontmost());
  // An all-zero record is no special case: it matches once the front record holds the same eight
  // bytes.
  EXPECT_TRUE(CarbonDeclares::GetIsAppFrontmost(QByteArray(8, '\0')));
  CarbonDeclares::BringAllWindowsToFront();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], me);
  // The hooks refer to this test's locals, so they must be gone before it returns.
  CarbonDeclares::SetHooksForTest({});
  EXPECT_GT(CarbonDeclares::GetDoubleClickTime(), 0);
}

TEST(CarbonDeclares, ResizeKeepsTheAnchoredEdgeOrCornerInPlace) {
  // Frame 100,200 to 430,620 (top, left, bottom, right) around content at top 120, left 200,
  // 420 x 310; the content grows to `width` x `height`.
  const Bounds frame{100, 200, 430, 620};
  struct Case {
    int anchor, width, height;
    Bounds expected;
    int top, left;
  } cases[] = {
      {0, 460, 330, {100, 200, 450, 660}, 120, 200},
      {1, 460, 330, {100, 160, 450, 620}, 120, 160},
      {2, 460, 330, {80, 200, 430, 660}, 100, 200},
      {3, 460, 330, {80, 160, 430, 620}, 100, 160},   // grows by 40 x 20 about the bottom-right
      {4, 425, 330, {100, 197, 450, 622}, 120, 197},  // dw = 5: 2.5 truncated each way, 3 left and 2 right
      {5, 460, 335, {87, 200, 442, 660}, 107, 200},   // dh = 25: 12.5 truncated each way
      {6, 425, 330, {80, 197, 430, 622}, 100, 197},
      {7, 460, 335, {87, 160, 442, 620}, 107, 160},
      {9, 460, 330, {100, 200, 430, 620}, 120, 200},  // unknown anchor: nothing moves
      {4, 415, 310, {100, 202, 430, 617}, 120, 202},  // shrinking by 5: 2.5 truncated toward zero
  };
  for (const Case& c : cases) {
    // Truncation applies to the final edge, not to the offset: with anchor 4 and dw = 5, left is
    // 200 - 2.5 = 197.5, so 197, and right is 620 + 2.5 = 622.5, so 622.
    const auto plan = CarbonDeclares::PlanSmoothResize(frame, 120, 200, 420, 310, c.width, c.height, c.anchor);
    EXPECT_EQ(plan.frame, c.expected) << "anchor " << c.anchor;
    EXPECT_EQ(plan.top, c.top) << "anchor " << c.anchor;
    EXPECT_EQ(plan.left, c.left) << "anchor " << c.anchor;
  }
  // Halves truncate toward zero on the negative side of the screen too.
  const auto negative = CarbonDeclares::PlanSmoothResize({-50, -100, 50, 100}, -30, -100, 200, 80, 205, 80, 4);
  // -100 - 2.5 = -102.5 becomes -102; rounding down would give -103.
  EXPECT_EQ(negative.frame.left, -102);
  EXPECT_EQ(negative.frame.right, 102);
  EXPECT_EQ(negative.left, -102);
}

TEST(CarbonDeclares, MovementKeepsTheFramesBorders) {
  // The frame starts 20 above the content and is flush on the other sides, so content at top 50
  // gives a frame top of 30 and a bottom of 50 + 300 = 350.
  EXPECT_EQ(CarbonDeclares::PlanSmoothMovement({100, 200, 430, 620}, 120, 200, 420, 310, 50, 60, 500, 300),
            (Bounds{30, 60, 350, 560}));
}

TEST(CarbonDeclares, WindowsTakeTheirNewGeometry) {
  QWidget hidden;
  hidden.setGeometry(200, 120, 420, 310);
  CarbonDeclares::SmoothResize(&hidden, 460, 330, 3);
  EXPECT_EQ(hidden.geometry(), QRect(160, 100, 460, 330));
  CarbonDeclares::SmoothMovement(&hidden, 10, 20, 300, 200);
  EXPECT_EQ(hidden.geometry(), QRect(20, 10, 300, 200));

  QWidget shown;
  shown.setGeometry(100, 100, 300, 200);
  shown.show();
  CarbonDeclares::SmoothResize(&shown, 340, 220, 0);
  // A visible window may reach its new size only after events have run, so the size is polled.
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return shown.size() == QSize(340, 220); }));
}

}  // namespace
