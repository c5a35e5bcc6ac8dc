/*
 * Finds the header text size by trial: each candidate size is measured through the caller's
 * function, laid out by LyricsHeaderLayout::Compute, and accepted once nothing is cut or hidden.
 */
#include "lyrics/LyricsHeaderFit.h"

#include <algorithm>

namespace LyricsHeaderFit {

namespace {

using LyricsHeaderLayout::Input;

bool Withheld(const Input& in, const char* tag) {
  return in.preventButton && in.preventButton(QString::fromLatin1(tag));
}

// Every tab at its own width and every button the owner lets show, shown.
bool EverythingFits(const Input& in) {
  const LyricsHeaderLayout::Output out = LyricsHeaderLayout::Compute(in);
  if (out.strip.width() < in.stripWidth) return false;
  const bool googleWithheld = Withheld(in, "ggl");
  for (const LyricsHeaderLayout::Record& button : out.buttons) {
    // Compute offers wiki only in place of a withheld ggl, so a hidden wiki counts as a failure
    // only then.
    const bool wanted = button.tag == QLatin1String("clr") || (button.tag == QLatin1String("ggl") && !googleWithheld) ||
                        (button.tag == QLatin1String("wiki") && googleWithheld && !Withheld(in, "wiki"));
    if (wanted && !button.shown) return false;
  }
  return true;
}

}  // namespace

int FittingTextSize(int largest, int smallest, const std::function<Input(int textSize)>& inputAt) {
  for (int size = largest; size > smallest; --size) {
    const Input in = inputAt(size);
    if (in.kiosk || EverythingFits(in)) return size;
  }
  // The smallest size is returned untested, and a largest already below it is kept rather than
  // raised.
  return std::min(largest, smallest);
}

}  // namespace LyricsHeaderFit
