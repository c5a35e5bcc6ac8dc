#pragma once
#include <QIODevice>
#include <QString>
#include <QStringList>

#include "player/PlayerLibrary.h"

// The player's library file: a property list (XML) with a "Tracks" dictionary (one dictionary of
// fields per track, keyed by its track id) and a "Playlists" array (each playlist's name, persistent
// id, parent folder, kind, and its items as track ids). Keys the player does not know are passed
// over, so files with more in them load too.
namespace player {

struct LibraryFileResult {
  Library library;
  bool ok = false;
  QString error;         // why nothing could be loaded, with the place in the file
  QStringList warnings;  // what was left out of a file that loaded
};

// Reads a library. A file that is not well-formed XML, not a property list, or holds neither tracks
// nor playlists gives ok false, the reason, and an empty library; parts that make no sense (a track
// without an id, an item naming no track, a parent that is not a folder) are left out and listed in
// the warnings. A text longer than textLimit bytes (far above any real one) is cut there and told;
// bytes XML does not allow (not UTF-8, a control character, text between elements) are read as
// they stand and told once, where they were first met.
inline constexpr qsizetype kLibraryTextLimit = qsizetype(1) << 20;
LibraryFileResult ReadLibraryXml(QIODevice& device, qsizetype textLimit = kLibraryTextLimit);
LibraryFileResult ReadLibraryFile(const QString& path, qsizetype textLimit = kLibraryTextLimit);

// Writes a library in the same form. Smart playlists keep their present tracks, not their rules.
bool WriteLibraryXml(const Library& library, QIODevice& device);
bool WriteLibraryFile(const Library& library, const QString& path, QString* error = nullptr);

}  // namespace player
