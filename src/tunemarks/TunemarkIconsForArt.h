#pragma once
#include "artwork/ArtFileUser.h"

// The tunemark menus' icons are made from the art cache's files: one made from a file that a
// download replaced goes, and is made again from the new file when a menu next shows it.
class TunemarkIconsForArt final : public ArtFileUser {
 public:
  void ArtFileReplaced(const QFileInfo& file) override;
};
