#pragma once
#include <QString>
#include <functional>

#include "platform/Picture.h"

// How each bundle picture is drawn, by its accessor name. Returns no picture for a name it does
// not know, so the generator can refuse to leave a picture out.
namespace Artwork {

PicturePtr Draw(const QString& name, int width, int height);

// The pictures whose layouts their users cut up (bands, cells, caps).
PicturePtr StarRating(int width, int height);
PicturePtr SourcesStrip(int width, int height);
PicturePtr SearchField(int width, int height, bool mask);

}  // namespace Artwork
