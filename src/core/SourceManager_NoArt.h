#pragma once
#include "platform/Picture.h"

// The share of SourceManager that draws the no-artwork picture. It only makes pictures, so the
// now-playing view below the browser draws its placeholder with it too.
namespace SourceManager {

// The no-artwork picture of the current theme made from a placeholder: a copy with a grey frame on
// a light theme; the placeholder's dark shapes white on black, framed in grey, on a dark theme.
// None for none.
PicturePtr RenderNoArtImage(const PicturePtr& picture);
// The same for the theme given (dark or light) rather than the current one: usable off the main
// thread, which alone writes the theme.
PicturePtr RenderNoArtImageInTheme(const PicturePtr& picture, bool darkTheme);

}  // namespace SourceManager
