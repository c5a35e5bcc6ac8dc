/*
 * Computes the drop-down's rectangles from the devices and the measured text widths. One pass
 * places the rows and widens the panel to fit them; the sliders and the master row are aligned
 * only afterwards, when the final width is known.
 */
#include "airplay/AirPlayLayout.h"

#include <algorithm>

namespace AirPlayLayout {

Geometry Compute(const std::vector<AirPlayReply::Device>& devices, const std::vector<double>& captionWidths,
                 double labelWidth) {
  Geometry g;
  int width = kMasterSliderWidth + 12;
  g.rowsShown = devices.size() >= 2 || (devices.size() == 1 && devices.front().available);
  if (g.rowsShown) {
    width = std::max(width, int(labelWidth + 22 + kMasterSliderWidth));
    for (size_t k = 0; k < devices.size(); ++k) {
      // A device without a measured width is laid out as if its name were 0 wide.
      const double caption = k < captionWidths.size() ? captionWidths[k] : 0.0;
      const int top = kRowPitch * int(k) + 4;
      const int checkWidth = int(caption + 22);
      g.checks.emplace_back(kCheckLeft, top, checkWidth, kCheckHeight);
      g.sliders.emplace_back(0, top, kMasterSliderWidth, kRowSliderHeight);
      // A caption of 80.6 gives a check width of 102 and asks for a panel of 224, which puts the
      // sliders at 118.
      width = std::max(width, checkWidth + 22 + kMasterSliderWidth);
    }
  }
  g.width = width;
  // One pitch per row plus one for the master row: two devices give 75, none gives 25.
  g.height = std::max(kRowPitch, kRowPitch * (int(g.checks.size()) + 1));
  const int sliderLeft = width - kMasterSliderWidth - 6;
  for (QRect& slider : g.sliders) slider.moveLeft(sliderLeft);
  g.label = QRect(kLabelLeft, g.height - kLabelHeight, kLabelWidth, kLabelHeight);
  g.masterSlider = QRect(sliderLeft, g.label.top(), kMasterSliderWidth, kMasterSliderHeight);
  return g;
}

}  // namespace AirPlayLayout
