/*
 * Joins the three texts without separators, so an empty one simply drops out of the lookup key.
 */
#include "tunemarks/TunemarkArtSources.h"

#include "artwork/AlbumArt.h"

namespace TunemarkArtSources {

QFileInfo LocalArtFile(const QString& title, const QString& artist, const QString& album) {
  return AlbumArt::LookupFile(title + artist + album, true);
}

}  // namespace TunemarkArtSources
