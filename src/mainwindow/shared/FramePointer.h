#pragma once
#include <QPoint>
#include <functional>

// The pointer as the frame's drags and auto-hide see it: whether a button is held, and where the
// pointer is on the screens. Tests put their own answers in place of the system's.
namespace FramePointer {

inline std::function<bool()> ButtonDownOverride;
inline std::function<QPoint()> PositionOverride;

bool ButtonDown();
// The pointer's position in global (screen) coordinates.
QPoint Position();

}  // namespace FramePointer
