#include "mainwindow/nowplaying/artwork/GenericArtAhead.h"

#include <QString>

#include "browser/SourceManager.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"

namespace GenericArtAhead {

Offer Start() {
  if (Preferences::UseCustomBlankArt && !Preferences::CustomBlankArtFileRef.isEmpty()) return {};
  const BundlePictures::Entry* entry = BundlePictures::Find(u"MusicGenericBlack");
  if (!entry) return {};
  Offer offer;
  offer.darkTheme = ColorScheme::ThemeIsDark;
  // Its own copy of the bundle picture: the shared one may be read on the main thread meanwhile.
  const QString fileName = QString::fromLatin1(entry->fileName);
  const int width = entry->width, height = entry->height;
  const bool dark = offer.darkTheme;
  offer.picture =
      std::async(std::launch::async, [fileName, width, height, dark] {
        return SourceManager::RenderNoArtImageInTheme(BundlePictures::LoadOrPlaceholder(fileName, width, height), dark);
      }).share();
  return offer;
}

}  // namespace GenericArtAhead
