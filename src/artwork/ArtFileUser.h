#pragma once
#include <QFileInfo>

// Who keeps pictures made from the art cache's files (the tunemark menus' icons) and lets go of
// what it made from a file that a download has just replaced. The artwork lookups stand below the
// features that show their pictures and include none of them: the keeper answers
// (tunemarks/TunemarkIconsForArt.*), handed over at start by the application (app/LayerHooks.cpp).
// Without one nobody is told.
class ArtFileUser {
 public:
  virtual ~ArtFileUser() = default;

  virtual void ArtFileReplaced(const QFileInfo& file) = 0;
};

namespace AlbumArt {

// The keeper there is; none until the application hands it.
ArtFileUser* FileUser();
void SetFileUser(ArtFileUser* user);

}  // namespace AlbumArt
