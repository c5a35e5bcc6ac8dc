// The sliders in step: a master move scales the devices from where they stood at the press, a
// device move puts the master on the loudest device; the send queue keeps one slot per target and
// property; the mouse watch closes only on a press outside once the opening press is over.
#include <gtest/gtest.h>

#include "airplay/AirPlayLinking.h"
#include "airplay/AirPlayMouseWatch.h"
#include "airplay/AirPlaySendQueue.h"

namespace {

TEST(AirPlayLinking, AMasterMoveScalesTheStoredVolumes) {
  const struct {
    int pressed, master;
    std::vector<int> stored, shown;
  } cases[] = {
      {60, 30, {45, 60}, {22, 30}},
      {100, 29, {100}, {28}},  // 29 / 100 * 100 falls just below 29 in double precision
      {100, 57, {100}, {56}},
      {50, 100, {90, 30}, {100, 60}},        // 180 is held at the maximum
      {60, 60, {45, 7, 100}, {45, 7, 100}},  // back at the press: exactly as stored
      {40, 0, {40, 80}, {0, 0}},
  };
  for (const auto& c : cases) {
    const auto shown = AirPlayLinking::Scaled(c.stored, c.master, c.pressed);
    ASSERT_TRUE(shown.has_value()) << c.pressed << " -> " << c.master;
    EXPECT_EQ(*shown, c.shown) << c.pressed << " -> " << c.master;
  }
}

TEST(AirPlayLinking, AMasterPressedAtZeroLeavesTheDevicesAlone) {
  EXPECT_FALSE(AirPlayLinking::Scaled({40, 55}, 30, 0).has_value());
  EXPECT_FALSE(AirPlayLinking::Scaled({40, 55}, 30, -1).has_value());
}

TEST(AirPlayLinking, ADeviceMoveSetsTheMasterToTheLoudestDevice) {
  EXPECT_EQ(AirPlayLinking::Loudest({70, 55, 80}), 80);
  EXPECT_EQ(AirPlayLinking::Loudest({90, 55, 80}), 90);
  EXPECT_EQ(AirPlayLinking::Loudest({}), 0);
}

TEST(AirPlaySendQueue, OneSlotPerTargetAndPropertyFirstInFirstOut) {
  AirPlaySendQueue q;
  q.Put("dev1", "selected", "dev1:selected:True");
  q.Put("dev2", "volume", "dev2:volume:10");
  q.Put("dev2", "volume", "dev2:volume:20");  // the latest value, in the slot's place
  q.Put("master", "volume", "master:volume:5");
  EXPECT_EQ(q.Size(), 3u);
  EXPECT_EQ(q.Front(), QStringLiteral("dev1:selected:True"));
  EXPECT_EQ(q.Take(), QStringLiteral("dev1:selected:True"));
  EXPECT_EQ(q.Take(), QStringLiteral("dev2:volume:20"));
  EXPECT_EQ(q.Take(), QStringLiteral("master:volume:5"));
  EXPECT_FALSE(q.Take().has_value());
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.Front(), QString());
}

TEST(AirPlayMouseWatch, ClosesOnlyOnAPressOutsideOnceTheOpeningPressIsOver) {
  using namespace AirPlayMouseWatch;
  const struct {
    const char* what;
    int state;
    bool down, dragging, inside;
    int next;
    bool endDrag, close;
  } cases[] = {
      {"the opening press is still held", NotSampled, true, false, false, OpeningPressHeld, false, false},
      {"opened without a press", NotSampled, false, false, false, Armed, false, false},
      {"the opening press is let go", OpeningPressHeld, false, false, false, Armed, false, false},
      {"a press outside", Armed, true, false, false, Armed, false, true},
      {"a press inside", Armed, true, false, true, Armed, false, false},
      {"a drag going on outside", Armed, true, true, false, Armed, false, false},
      {"the drag's release outside", Armed, false, true, false, Armed, true, false},
  };
  for (const auto& c : cases) {
    const Outcome out = Step(c.state, c.down, c.dragging, c.inside);
    EXPECT_EQ(out.state, c.next) << c.what;
    EXPECT_EQ(out.endDrag, c.endDrag) << c.what;
    EXPECT_EQ(out.close, c.close) << c.what;
  }
  const QRect r(10, 20, 100, 50);
  EXPECT_TRUE(Inside(r, {110, 70}));  // the right and bottom limits are inside
  EXPECT_TRUE(Inside(r, {10, 20}));
  EXPECT_FALSE(Inside(r, {111, 70}));
  EXPECT_FALSE(Inside(r, {50, 19}));
}

}  // namespace
