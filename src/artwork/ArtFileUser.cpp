/*
 * Holds one unowned pointer to the keeper; a later call replaces it.
 */
#include "artwork/ArtFileUser.h"

namespace AlbumArt {

namespace {

ArtFileUser* current = nullptr;

}  // namespace

ArtFileUser* FileUser() { return current; }

void SetFileUser(ArtFileUser* user) { current = user; }

}  // namespace AlbumArt
