// The stand-in player's speakers: commands cut at their last two colons, the master scaling the
// devices as the drop-down shows it, and the listing the command line prints.
#include <gtest/gtest.h>

#include "player/AirPlaySpeakers.h"

using player::AirPlaySpeakers;

namespace {

// Gives null when no device has the id. The pointer leads into the speakers' own list, so the
// tests look it up afresh after a change instead of keeping it.
const AirPlaySpeakers::Device* Find(const AirPlaySpeakers& s, const QString& id) {
  for (const auto& d : s.Devices()) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

TEST(AirPlaySpeakers, AnIdHoldingColonsIsAddressedWhole) {
  AirPlaySpeakers s;
  const QString id = QStringLiteral("7C:D1:C3:5A:20:06");
  ASSERT_NE(Find(s, id), nullptr);
  EXPECT_TRUE(s.Apply(id + QStringLiteral(":volume:35")));
  EXPECT_TRUE(s.Apply(id + QStringLiteral(":selected:True")));
  EXPECT_EQ(Find(s, id)->soundVolume, 35);
  EXPECT_TRUE(Find(s, id)->selected);
  // Cut at the last two colons, this addresses "7C:D1", which no device has. The next two commands
  // have too few colons to be cut at all.
  EXPECT_FALSE(s.Apply(QStringLiteral("7C:D1:volume:35")));
  EXPECT_FALSE(s.Apply(QStringLiteral(":volume")));
  EXPECT_FALSE(s.Apply(QStringLiteral("volume")));
}

TEST(AirPlaySpeakers, AMasterChangeScalesEveryDeviceByNewOverOld) {
  AirPlaySpeakers s;  // master 80
  // The master goes first, because changing it rescales the devices; their own volumes are set
  // afterwards to known values.
  ASSERT_TRUE(s.Apply(QStringLiteral("master:volume:100")));
  ASSERT_TRUE(s.Apply(QStringLiteral("A8F3C27E10B40002:volume:100")));
  ASSERT_TRUE(s.Apply(QStringLiteral("A8F3C27E10B40003:volume:45")));
  ASSERT_TRUE(s.Apply(QStringLiteral("master:volume:29")));
  EXPECT_EQ(Find(s, QStringLiteral("A8F3C27E10B40002"))->soundVolume, 28);  // 100 * 0.29, truncated
  // 45 * 0.29 is 13.05, truncated to 13.
  EXPECT_EQ(Find(s, QStringLiteral("A8F3C27E10B40003"))->soundVolume, 13);
  EXPECT_EQ(s.MasterVolume(), 29);
  ASSERT_TRUE(s.Apply(QStringLiteral("master:volume:100")));
  // The factor applies to the truncated 28, not to the earlier 100: 28 * 100 / 29 is about 96.55.
  EXPECT_EQ(Find(s, QStringLiteral("A8F3C27E10B40002"))->soundVolume, 96);  // held within 100, truncated
  // From 0 there is no factor: the devices stay.
  ASSERT_TRUE(s.Apply(QStringLiteral("master:volume:0")));
  // Set while the master is 0, the device takes 45 as given.
  ASSERT_TRUE(s.Apply(QStringLiteral("A8F3C27E10B40003:volume:45")));
  ASSERT_TRUE(s.Apply(QStringLiteral("master:volume:50")));
  EXPECT_EQ(Find(s, QStringLiteral("A8F3C27E10B40003"))->soundVolume, 45);
}

TEST(AirPlaySpeakers, DescribeListsTheMasterAndEachDevice) {
  AirPlaySpeakers s;
  // Empty parts are skipped so that a closing newline does not count as a line.
  const QStringList lines = s.Describe().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), int(s.Devices().size()) + 1);
  EXPECT_EQ(lines[0], QStringLiteral("master: 80"));
  // The fields are id, name, "selected" or "-", and volume, parted by tabs.
  EXPECT_EQ(lines[1], QStringLiteral("0000000000000001\tComputer\tselected\t100"));
  EXPECT_EQ(lines[2], QStringLiteral("A8F3C27E10B40002\tLiving Room\t-\t60"));
}

}  // namespace
