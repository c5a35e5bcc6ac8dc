#pragma once
#include <QByteArray>
#include <QList>

class QWidget;

// Window attributes and availability given as attribute bit numbers (bit n stands for the mask
// 1 << (n - 1)), as the program's windows are written with. Bits with a counterpart here are
// applied (10: no title bar; 28: listed in the Window menu, here the desktop's taskbar;
// availability 1: hidden from the window overview, here the desktop's pager); every change is also
// recorded on the window. Both answer 0, success.
namespace HIWindow {

constexpr int kBitNoTitleBar = 10;
constexpr int kBitInWindowMenu = 28;
constexpr int kAvailabilityHiddenFromOverview = 1;

// The attribute-bit list as the system call takes it: one 32-bit unsigned integer per element in
// native byte order, then a 32-bit zero. An empty array and the array {0} both give the terminator
// alone.
QByteArray AttributeBitList(const QList<int>& bits);

int HIWindowChangeAttributes(QWidget* window, const QList<int>& setAttributes, const QList<int>& clearAttributes);
int HIWindowChangeAvailability(QWidget* window, int setAvailability, int clearAvailability);

// What was asked of a window so far (recorded on it).
QList<int> AttributeBits(const QWidget* window);
int Availability(const QWidget* window);

}  // namespace HIWindow
