#pragma once
#include <optional>
#include <vector>

// How the drop-down keeps its sliders in step until the devices are read again.
namespace AirPlayLinking {

// The device sliders while the master moves from `pressedMaster` (its value when it was pressed)
// to `master`: each stored volume times master / pressedMaster, cut to a whole number, within
// 0..100. Nothing to show when the master was pressed at 0 (or never): there is no factor.
std::optional<std::vector<int>> Scaled(const std::vector<int>& volumes, int master, int pressedMaster);

// The master after a device change: the loudest device, ticked or not; 0 with no device.
int Loudest(const std::vector<int>& volumes);

}  // namespace AirPlayLinking
