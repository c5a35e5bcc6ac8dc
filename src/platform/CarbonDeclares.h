#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

// Process and window services in the shape the rest of the program uses them.
//
// A process serial number is an 8-byte record (two 32-bit halves: 0, then the process id), compared
// byte for byte; all zeros is "no process", and a null QByteArray is "no record". Processes are
// found by four-character creator code in memory byte order; the player is asked for as "kooh".
// On Linux the front process is this application while one of its windows is active, and no
// process otherwise (the desktop does not tell us which other application is in front).
namespace CarbonDeclares {

QByteArray GetCurrentProcess();
QByteArray GetFrontProcess();
bool GetIsAppFrontmost(const QByteArray& psn);  // false for no record
bool GetIsAppFrontmost();
// Makes this application the front process: raises all its windows.
void BringAllWindowsToFront();
// Makes the process frontmost. Only our own windows can be raised; the player has none.
void SetFrontProcess(const QByteArray& psn);

// The first running process with that creator code, or a null record.
QByteArray GetProcessByCreator(const QString& creator);
bool IsProcessRunning(const QString& creator);
void BringProcessForward(const QString& creator);

// The user's double-click interval in ticks (1/60 s).
int GetDoubleClickTime();

// A window's outer frame in screen coordinates.
struct Bounds {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const Bounds&) const = default;
};

// Where a resize about `anchor` puts the frame and the content's top-left corner. Anchors: 0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right, 4 top edge, 5 left edge, 6 bottom edge, 7 right edge
// (edges stay centred on the other axis); any other value keeps everything in place. Halves of the
// growth are taken in floating point and sums truncated toward zero.
struct ResizePlan {
  Bounds frame;
  int top = 0, left = 0;
};
ResizePlan PlanSmoothResize(Bounds frame, int contentTop, int contentLeft, int contentWidth, int contentHeight,
                            int width, int height, int anchor);
// The frame for a content moved and resized to the given values; the frame's borders keep their size.
Bounds PlanSmoothMovement(Bounds frame, int contentTop, int contentLeft, int contentWidth, int contentHeight, int top,
                          int left, int width, int height);

// Animate a window to its new size (about `anchor`) or to a new place and size. A hidden window
// takes its new geometry at once; a shown one slides there.
void SmoothResize(QWidget* window, int width, int height, int anchor);
void SmoothMovement(QWidget* window, int top, int left, int width, int height);

// Tests stand in for the desktop's notion of the front process and record front-process requests.
struct Hooks {
  std::function<QByteArray()> frontProcess;
  std::function<void(const QByteArray&)> setFrontProcess;
};
Hooks SetHooksForTest(Hooks hooks);

}  // namespace CarbonDeclares
