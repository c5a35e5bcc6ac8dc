#pragma once
#include <functional>

#include "lyrics/LyricsHeaderLayout.h"

// The lyrics pane header's text size. The header's text grows with the interface scale while the
// pane keeps the width the window gives it: at a large scale in a narrow pane the tabs would push
// the buttons out of the header, and the functions behind them out of reach.
namespace LyricsHeaderFit {

// The largest size from `largest` down to `smallest` at which the tab strip keeps its own width
// and every button the owner does not withhold fits beside it, as LyricsHeaderLayout places them
// with the widths `inputAt` measures at that size. `smallest` when no size fits; `largest` in
// kiosk mode, which shows no buttons.
int FittingTextSize(int largest, int smallest, const std::function<LyricsHeaderLayout::Input(int textSize)>& inputAt);

}  // namespace LyricsHeaderFit
