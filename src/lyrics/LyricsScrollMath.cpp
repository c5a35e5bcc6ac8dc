/*
 * Computes scroll positions as fractions of the scrollable range, each from its arguments alone. A
 * divisor of zero or less gives no value instead of a division. Wheel limits its own result, while
 * Key and FromThumbY can go below 0 or above 1, so their caller has to limit them.
 */
#include "lyrics/LyricsScrollMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace LyricsScrollMath {

namespace {
constexpr double kGlideTicks = 7;
std::optional<double> Finite(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
}  // namespace

std::optional<double> Wheel(double scroll, int deltaY, int textHeight, int scrollMax) {
  if (scrollMax <= 0) return std::nullopt;
  const double sign = deltaY < 0 ? -1 : 1;
  // A delta of 3 with lines of 20 over an overflow of 600 moves by 0.1.
  const double step = sign * std::abs(double(deltaY) * textHeight) / scrollMax;
  return Finite(std::clamp(scroll + step, 0.0, 1.0));
}

std::optional<double> Key(int code, double scroll, double height, int textHeight, int scrollMax) {
  switch (code) {
    case 1:
      return 0.0;
    case 4:
      return 1.0;
    case 11:
    case 12: {
      if (scrollMax <= 0) return std::nullopt;
      // A page is the view less two text heights: (400 - 40) / 720 moves by 0.5.
      const double page = std::min(1.0, (height - 2.0 * textHeight) / scrollMax);
      return Finite(code == 11 ? scroll - page : scroll + page);
    }
    case 30:
    case 31: {
      if (height <= 0) return std::nullopt;
      const double step = 2.0 * textHeight / height;
      return Finite(code == 30 ? scroll - step : scroll + step);
    }
    default:
      return std::nullopt;
  }
}

std::optional<double> FromThumbY(int y, int header, int grabOffset, int travel) {
  if (travel <= 0) return std::nullopt;
  return double(y - 2 - header - grabOffset) / travel;
}

double Glide(double from, double to, long long elapsed) {
  // From tick 7 on the fraction is 1, so the result is exactly `to`.
  const double e = std::min(1.0, elapsed / kGlideTicks);
  return (1 - e) * from + e * to;
}

}  // namespace LyricsScrollMath
