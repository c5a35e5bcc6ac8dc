/*
 * Works out a surface's whole pixel multiple and keeps it for later calls without a surface.
 */
#include "core/RetinaSupport.h"

#include <algorithm>

#include "platform/Graphics.h"

namespace RetinaSupport {

int GetRetinaMultiple(const Graphics* g) {
  if (!g) return lastRetinaMultiple > 0 ? int(lastRetinaMultiple) : 1;
  // Scales of 1.5 and 2.75 give 2; two of 0.5 give 0, raised to 1.
  lastRetinaMultiple = std::max<qint64>(1, qint64(std::max(g->ScaleX(), g->ScaleY())));
  return int(lastRetinaMultiple);
}

}  // namespace RetinaSupport
