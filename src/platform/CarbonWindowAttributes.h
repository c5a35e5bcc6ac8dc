#pragma once

class QWidget;

// Single window attributes and opacity, in the attribute masks the program's windows are written
// with. Each mask bit that has a Qt counterpart is applied to the window; the others (hiding while
// the program is in the background, asynchronous dragging) have none on Linux and are only kept in
// the window's "CarbonWindowAttributes" property, so code can still read what it asked for.
namespace CarbonWindowAttributes {

constexpr int kResizable = 16;            // 1 << 4
constexpr int kNoTitleBar = 512;          // 1 << 9
constexpr int kNoShadow = 2097152;        // 1 << 21
constexpr int kAsyncDrag = 8388608;       // 1 << 23
constexpr int kHideOnSuspend = 16777216;  // 1 << 24

// window.Attribute(mask) = value: sets (true) or clears (false) the attributes of the mask.
// A missing window is ignored.
void Attribute(QWidget* window, int mask, bool value);

// The attributes asked for so far (set minus cleared), from the window's property.
int Attributes(const QWidget* window);

// Opacity from 0.0 (transparent) to 1.0 (opaque), both ends allowed; other values and a missing
// window leave everything as it was.
void SetWindowAlpha(QWidget* window, float alpha);

}  // namespace CarbonWindowAttributes
