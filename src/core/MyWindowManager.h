#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Remembers the position and size of windows under a key, across runs (the settings key
// "WindowBounds"), restores a window within its size limits, and keeps a window on the usable
// area of its screen. Bounds are a window's content area (QWidget::geometry of a top-level window)
// in global coordinates, the title bar lying above the top.
namespace MyWindowManager {

// The table: five parallel lists, one entry per index, in the order entries were first stored.
// Keys never hold a blank (stored with "_" in its place).
inline QStringList sKey;
inline QList<qint64> iLeft;
inline QList<qint64> iTop;
inline QList<qint64> iWidth;
inline QList<qint64> iHeight;

// The height kept free above a window's top for its title bar.
inline constexpr int kTitleBarHeight = 22;

// Records the window's bounds under the key (blanks become "_"; letter case is ignored when looking
// for an earlier entry, which is then replaced). A null window does nothing.
void StoreBounds(const QWidget* w, const QString& key);
// Gives the window the bounds stored under the key (its own when the key is unknown), within its
// minimum and maximum size, animated when `smooth` and the window is visible, then kept on its
// screen. A window that declares the properties myWidth and myHeight (the main window, whose
// layout works from them) gets them set to the restored size before it moves.
void GetBounds(QWidget* w, const QString& key, bool smooth);
// The table as one line: "key left top width height" per entry, joined by ",".
QString WindowBoundsString();
// Empties the table.
void ClearWindowBounds();
// Appends the entries of a text made by WindowBoundsString; missing or non-numeric numbers read as 0.
// A damaged text cannot place a window out of reach: positions are kept within ±16,777,216 and sizes
// within 0 to the largest size a window may have (QWIDGETSIZE_MAX).
void WindowBoundsFromString(const QString& s);
// Moves and shrinks the window so that it and its title bar lie within the usable area of its screen.
void CheckWindowBounds(QWidget* w);

}  // namespace MyWindowManager
