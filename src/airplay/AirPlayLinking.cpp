#include "airplay/AirPlayLinking.h"

#include <algorithm>

namespace AirPlayLinking {

std::optional<std::vector<int>> Scaled(const std::vector<int>& volumes, int master, int pressedMaster) {
  if (pressedMaster <= 0) return std::nullopt;
  // One ratio for the whole pass, each product in double precision, as the drop-down always did:
  // 100 -> 29 shows 100 as 28, which callers may see.
  const double ratio = double(master) / double(pressedMaster);
  std::vector<int> scaled;
  scaled.reserve(volumes.size());
  for (int v : volumes) scaled.push_back(std::clamp(int(double(v) * ratio), 0, 100));
  return scaled;
}

int Loudest(const std::vector<int>& volumes) {
  int m = 0;
  for (int v : volumes) m = std::max(m, v);
  return m;
}

}  // namespace AirPlayLinking
