#pragma once

class QWidget;

// Showing a modal window that keys typed ahead are meant for (a password asked for while the user
// types on). The keys typed from its showing until the window system gives it the keyboard are
// addressed to the window that had the keyboard; the toolkit drops a key addressed to a window that
// a modal one blocks before any event filter sees it. So, from the showing until the window has the
// keyboard, the keyboard and mouse wait unread in the window system's queue: read once the window
// has the keyboard, they are addressed to it, in the order typed.
namespace ModalKeyboardWait {

// How long the input waits at most for a window that never gets the keyboard (a window manager that
// keeps it elsewhere); after that, the input is read as usual.
inline constexpr int kLongestWaitMs = 3000;

// Delivers what has been read so far (addressed while nothing blocked it), shows `window` and waits
// as above, or until it closes. True once the window has the keyboard.
bool ShowAndWait(QWidget& window, int longestWaitMs = kLongestWaitMs);

}  // namespace ModalKeyboardWait
