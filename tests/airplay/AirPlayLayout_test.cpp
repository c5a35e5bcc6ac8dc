// The drop-down's geometry from the devices it lists and the measured text widths.
#include <gtest/gtest.h>

#include "airplay/AirPlayLayout.h"
#include "support/QtPrinters.h"

namespace {

using AirPlayReply::Device;

// The one text fills both string fields, and every device gets the same 50, so cases differ only
// in name, availability and selection.
Device Dev(const char* name, bool available, bool selected = true) {
  return Device{QString::fromLatin1(name), QString::fromLatin1(name), available, selected, 50};
}

// An unavailable device gets no row when it is alone but does beside another one. Each row adds 25
// to the height and to the master slider's top: 5, 30, 55.
TEST(AirPlayLayout, EmptyAndSingleDeviceStates) {
  const struct {
    const char* what;
    std::vector<Device> devices;
    int rows, width, height;
    QPoint master;
  } cases[] = {
      {"no device", {}, 0, 112, 25, {6, 5}},
      {"one unavailable device is not listed", {Dev("A", false)}, 0, 112, 25, {6, 5}},
      {"one available device", {Dev("A", true)}, 1, 152, 50, {46, 30}},
      {"two devices, one unavailable", {Dev("A", true), Dev("B", false)}, 2, 152, 75, {46, 55}},
  };
  for (const auto& c : cases) {
    // One width per device, unlisted ones included. A listed name of 8 gives the 152 in the table,
    // 8 + 144.
    const std::vector<double> captions(c.devices.size(), 8.0);
    const AirPlayLayout::Geometry g = AirPlayLayout::Compute(c.devices, captions, 8.0);
    EXPECT_EQ(int(g.checks.size()), c.rows) << c.what;
    EXPECT_EQ(g.rowsShown, c.rows > 0) << c.what;
    EXPECT_EQ(QSize(g.width, g.height), QSize(c.width, c.height)) << c.what;
    EXPECT_EQ(g.masterSlider.topLeft(), c.master) << c.what;
    EXPECT_EQ(g.label.top(), g.masterSlider.top()) << c.what;
  }
}

TEST(AirPlayLayout, RowsLie25ApartAndEverySliderEndsSixPixelsFromTheRightEdge) {
  const std::vector<Device> devices = {Dev("A", true), Dev("B", true, false), Dev("C", true)};
  const AirPlayLayout::Geometry g = AirPlayLayout::Compute(devices, {10.4, 30.9, 5.0}, 12.0);
  // Ends the test on a wrong count, since the loop indexes three rows.
  ASSERT_EQ(g.checks.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    // Row tops are 4, 29 and 54, whether or not the device is selected.
    EXPECT_EQ(g.checks[k].top(), 25 * int(k) + 4);
    EXPECT_EQ(g.checks[k].left(), 6);
    EXPECT_EQ(g.sliders[k].top(), g.checks[k].top());
    EXPECT_EQ(g.sliders[k].left() + g.sliders[k].width(), g.width - 6);
  }
  EXPECT_EQ(g.checks[1].width(), 52);  // 30.9 + 22, cut
  EXPECT_EQ(g.height, 100);
  EXPECT_EQ(g.masterSlider.top(), 80);  // 26 below the last row
  EXPECT_EQ(g.masterSlider.left() + g.masterSlider.width(), g.width - 6);
}

TEST(AirPlayLayout, ALongNameWidensTheDropDownToItsWidthPlus144) {
  const AirPlayLayout::Geometry g = AirPlayLayout::Compute({Dev("Long", true)}, {260.7}, 12.0);
  // The fraction is cut before the sum: 260.7 counts as 260, giving 404.
  EXPECT_EQ(g.width, 260 + 144);
  // 404 - 106 = 298; with the 6 pixel margin that leaves a slider 100 wide.
  EXPECT_EQ(g.masterSlider.left(), g.width - 106);
  EXPECT_EQ(g.sliders[0].left(), g.masterSlider.left());
  // A wide speaker label widens it too.
  EXPECT_EQ(AirPlayLayout::Compute({Dev("A", true)}, {1.0}, 40.5).width, 162);
}

}  // namespace
