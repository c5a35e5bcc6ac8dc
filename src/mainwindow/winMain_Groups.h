#pragma once
#include "platform/ControlDesign.h"

// The design tables of the main window's controls, in the order the window builds them.
namespace winMainGroups {

// The now-playing view, the browser panel, overlays, rating, 18 timers and 2 threads.
const ControlDesign::Group& First();
// The control bar with its buttons and position bar, the message strip, the lyrics pane, the
// splitters, the volume panel and the second group's eight timers (objects 1 to 29).
const ControlDesign::Group& SecondA();
// The animation canvas, the click-catcher and the AirPlay drop-down (objects 30 to 32).
const ControlDesign::Group& SecondB();

}  // namespace winMainGroups

// The object rows of the three groups, made from the one list in winMainControls.h. Each row also
// stores the new object in the window's typed member, which is why this is the window's friend.
struct winMainObjects {
  static std::span<const ControlDesign::ObjectRow> First();
  static std::span<const ControlDesign::ObjectRow> SecondA();
  static std::span<const ControlDesign::ObjectRow> SecondB();
};
