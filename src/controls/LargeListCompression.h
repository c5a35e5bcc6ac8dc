#pragma once
#include "core/DrawStringTruncated.h"

// A paint draws its texts without tightening their letters, and gives the level back on every way
// out, a failing painter included, so that other controls' texts are not left squeezed.
class LargeListCompressionScope {
 public:
  LargeListCompressionScope() { DrawStringTruncated::DrawStringTruncCompression(0); }
  ~LargeListCompressionScope() { DrawStringTruncated::DrawStringTruncCompressionPrevious(); }
  LargeListCompressionScope(const LargeListCompressionScope&) = delete;
  LargeListCompressionScope& operator=(const LargeListCompressionScope&) = delete;
};
