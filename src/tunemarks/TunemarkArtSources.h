#pragma once
#include <QFileInfo>
#include <QString>

// Where the menu icons find a song's artwork: the artwork lookup's caches, read by the shared
// naming rule.
namespace TunemarkArtSources {

// The artwork cache file named for the three texts joined, whether it exists or not.
QFileInfo LocalArtFile(const QString& title, const QString& artist, const QString& album);

}  // namespace TunemarkArtSources
