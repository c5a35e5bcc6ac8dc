#pragma once
#include <QRect>

// Where the self-cancelling dialog's window puts things, from the measured texts: the window's
// height follows the text block (never below the logo's 64 pixels); each button is as wide as its
// caption plus 40 and hangs from the message area's right edge, Cancel beside OK or in its place.
namespace SuicideDialogLayout {

struct ButtonInput {
  bool visible = false;
  int captionWidth = 0;
};

struct Input {
  int textHeight = 0;  // the message (and explanation) block wrapped at the message area's width
  ButtonInput ok, cancel, alternate;
};

struct Result {
  int windowHeight = 0;
  QRect message;  // the message area
  QRect ok, cancel, alternate;
  QRect countDown;  // the "Canceling in" label
};

// The design: a 474 x 300 window, the message area at (101, 14) 353 x 234, the logo 64 high, the
// buttons and the label 20 pixels above the bottom edge.
inline constexpr int kWindowWidth = 474;
inline constexpr int kDesignHeight = 300;
inline constexpr QRect kDesignMessage{101, 14, 353, 234};
inline constexpr int kLogoHeight = 64;

Result Compute(const Input& in);

}  // namespace SuicideDialogLayout
