#pragma once
#include <QString>

// Artwork lookup for tracks that the player has no picture for.
namespace AlbumArt {

// Reduces an artist, title or album text to its plain core for display, web searches and cache
// keys: underscores become blanks; bracketed remarks ("[Live]", "(Remastered)", "{Edit}") and
// "..::" station inserts go; featuring credits (" feat. ", " f. ", " w/ ", " f/ ") are cut off; an
// unclosed remark is cut off; a trailing ", The" moves to the front; doubled blanks collapse.
// With `caseRepair` (for texts that come from a stream) it also writes AC/DC properly and
// title-cases text written all in one case. Never fails; the result may be empty.
QString CleanupField(const QString& text, bool caseRepair);

}  // namespace AlbumArt
