#pragma once
#include <QtGlobal>

class Graphics;

// The pixel multiple of a drawing surface: 1 on ordinary screens, 2 on double-density ones.
namespace RetinaSupport {

// The multiple found by the last GetRetinaMultiple that had a surface; 0 before the first.
inline qint64 lastRetinaMultiple = 0;

// The larger of the surface's two scale factors, truncated (and never below 1, so sizes built
// from it never collapse to nothing); remembered for callers that have no surface at hand.
// Without a surface: the remembered multiple, or 1 before any was found.
int GetRetinaMultiple(const Graphics* g);
inline int GetRetinaMultiple(const Graphics& g) { return GetRetinaMultiple(&g); }

}  // namespace RetinaSupport
