#pragma once
#include <QRect>
#include <vector>

#include "airplay/AirPlayReply.h"

// Where the drop-down's rows, master slider and speaker label go, from the devices to list and the
// measured widths of their names and of the label's text. Pure: the container applies the result.
namespace AirPlayLayout {

// Design sizes of the drop-down's controls.
constexpr int kMasterSliderWidth = 100;
constexpr int kMasterSliderHeight = 23;
constexpr int kLabelLeft = 6;
constexpr int kLabelWidth = 19;
constexpr int kLabelHeight = 20;
constexpr int kCheckLeft = 6;
constexpr int kCheckHeight = 20;
constexpr int kRowSliderHeight = 23;
constexpr int kRowPitch = 25;

struct Geometry {
  bool rowsShown = false;  // false: no row at all, the master slider alone, the label hidden
  int width = 0, height = 0;
  std::vector<QRect> checks, sliders;  // one per device row, in device order
  QRect label, masterSlider;
};

// Rows are shown for two devices or more, or for one that is available. `captionWidths` holds the
// drawn width of each device's name, `labelWidth` that of the speaker label; widths may be
// fractional and every sum that ends in a width is cut to whole pixels.
Geometry Compute(const std::vector<AirPlayReply::Device>& devices, const std::vector<double>& captionWidths,
                 double labelWidth);

}  // namespace AirPlayLayout
