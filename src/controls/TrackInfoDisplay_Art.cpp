// The track view's artwork pictures: the rendered artwork with its band, and the placeholder.
#include <utility>

#include "controls/ArtRendering.h"
#include "controls/TrackInfoDisplay.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"
#include "core/SourceManager_NoArt.h"

void TrackInfoDisplay::ClearCache() {
  pGradientCache.reset();
  AlbumArtRendered.reset();
  GenericArtRendered.reset();
  BufferRender.reset();
}

PicturePtr TrackInfoDisplay::RenderArt(const PicturePtr& source, int greatestWidth) {
  return ArtRendering::RenderArt(source, greatestWidth, pGradientCache, ColorScheme::Background);
}

void TrackInfoDisplay::OfferGenericArt(std::shared_future<PicturePtr> picture, bool darkTheme) {
  offeredGenericArt_ = std::move(picture);
  offeredGenericArtDark_ = darkTheme;
}

PicturePtr TrackInfoDisplay::GetGenericAlbumArt() {
  const QString& reference = Preferences::CustomBlankArtFileRef;
  if (Preferences::UseCustomBlankArt && !reference.isEmpty()) {
    bool loadedNow = false;
    // A picture that did not open counts as out of date, so a file put back later is found.
    if (!pCustomArtCache || sCustomArtRefCache != reference) {
      sCustomArtRefCache = reference;
      // The saved reference to the file is its path.
      pCustomArtCache = Picture::Load(reference);
      loadedNow = true;
    }
    if (pCustomArtCache) {
      if (loadedNow) Q_EMIT CustomArtLoaded();
      return pCustomArtCache;
    }
  } else {
    pCustomArtCache.reset();
  }
  if (offeredGenericArt_.valid()) {
    const std::shared_future<PicturePtr> offered = std::exchange(offeredGenericArt_, {});
    if (offeredGenericArtDark_ == ColorScheme::ThemeIsDark) {
      if (PicturePtr made = offered.get()) return made;
    }
  }
  const PicturePtr generic = _x_MusicGenericBlack::MusicGenericBlack();
  return SourceManager::RenderNoArtImage(generic);
}
