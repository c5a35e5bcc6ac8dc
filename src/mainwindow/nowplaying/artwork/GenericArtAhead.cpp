#include "mainwindow/nowplaying/artwork/GenericArtAhead.h"

#include <QString>
#include <utility>
#include <vector>

#include "browser/SourceManager.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"

namespace GenericArtAhead {

namespace {

// The workers started and not yet waited for, each by a copy of its result: the copy keeps the
// worker joinable here whoever else holds or drops the offer. Only the main thread touches it.
std::vector<std::shared_future<PicturePtr>>& Running() {
  static std::vector<std::shared_future<PicturePtr>> running;
  return running;
}

}  // namespace

Offer Start() {
  if (Preferences::UseCustomBlankArt && !Preferences::CustomBlankArtFileRef.isEmpty()) return {};
  const BundlePictures::Entry* entry = BundlePictures::Find(u"MusicGenericBlack");
  if (!entry) return {};
  // Its own copy of the bundle picture: the shared one may be read on the main thread meanwhile.
  const QString fileName = QString::fromLatin1(entry->fileName);
  const int width = entry->width, height = entry->height;
  const bool dark = ColorScheme::ThemeIsDark;
  return StartWith(
      [fileName, width, height, dark] {
        return SourceManager::RenderNoArtImageInTheme(BundlePictures::LoadOrPlaceholder(fileName, width, height), dark);
      },
      dark);
}

Offer StartWith(std::function<PicturePtr()> make, bool darkTheme) {
  Offer offer;
  offer.darkTheme = darkTheme;
  offer.picture = std::async(std::launch::async, std::move(make)).share();
  Running().push_back(offer.picture);
  return offer;
}

void WaitForWorkers() {
  // wait(), not get(): an error the worker ended with is not the quit's to raise.
  for (const std::shared_future<PicturePtr>& worker : std::exchange(Running(), {})) worker.wait();
}

}  // namespace GenericArtAhead
