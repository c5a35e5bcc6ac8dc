/*
 * Drops the menu icon cached under a replaced file's name, ignoring case.
 */
#include "tunemarks/TunemarkIconsForArt.h"

#include "tunemarks/TunemarkManager.h"

void TunemarkIconsForArt::ArtFileReplaced(const QFileInfo& file) { TunemarkManager::RemoveIconCache(file); }
