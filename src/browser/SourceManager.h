#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/SourceManager_NoArt.h"
#include "platform/Color.h"
#include "platform/Picture.h"

// The small pictures of the browser and its menus: one icon per kind code (sources, playlists,
// row kinds), tinted and fitted to a size; cover frames and the no-artwork placeholders; and
// pictures for genre, radio category and station names chosen by keyword. Everything made is
// cached here and handed out as the same picture object: callers draw it, never draw into it.
// Main thread only (the browser's row loader is a coroutine on it), so no locks.
namespace SourceManager {

// ---- kind icons -------------------------------------------------------------------------------

// One cached icon. The tint is part of the key: menus ask for black icons and the list for the
// theme's colour at the same kind and size, and each must get its own.
struct IconCacheEntry {
  PicturePtr picture;
  int kind = 0;
  int size = 0;   // 0: the icon's own size
  int level = 0;  // always 0 when the size is 0
  Color tint;
  qint64 accessed = 0;  // tick of the entry's creation or last hit
};
inline std::vector<IconCacheEntry> IconCache;

// The icon for a kind code, fitted into a size x size square (0: its own size) and widened by half
// an icon per folder level, the icon standing at the right edge. Tinted in `color`, or the theme's
// title colour. With `cachedOnly` only a cached icon is returned and nothing is built. None for
// code 0 and codes without a picture, and when a picture cannot be had; nothing is cached then.
PicturePtr GetSourceImage(int kind, int size, int level, bool cachedOnly, std::optional<Color> color = std::nullopt);

// Forgets every icon, genre picture and the keyword table (a new theme needs new colours), and the
// player's version, which is read again at its next use.
void ClearCache();
// Drops icons and genre pictures not used for more than an hour (216,000 ticks).
void TrimCache();
inline constexpr qint64 kCacheLifeTicks = 216000;

// ---- cover frames and placeholders ------------------------------------------------------------

// The no-artwork placeholders (RenderNoArtImage, RenderNoArtImageInTheme): core/SourceManager_NoArt.h.
// The cover clipped to a rounded shape with the largest corners that fit (a disc for a square
// cover), outlined in black, as a new alpha picture. None for none.
PicturePtr RoundFlatImage(const PicturePtr& picture);
// The cover itself, unchanged (the flat look draws no bevel).
PicturePtr BevelFlatImage(const PicturePtr& picture);
// "Contents/Resources" inside the player's application folder (the folder of the player's
// executable), whether or not it exists; empty when no player is found.
QString LocateiTunesAppResources();

// ---- genre pictures by keyword ----------------------------------------------------------------

// One row of the keyword table: a keyword leads to a picture key. A row with an empty picture key
// remembers a text that matched nothing, so that it fails at once the next time.
struct GenreKeyword {
  QString match;        // as written
  QString file;         // the picture key
  QString kind;         // copied along with the key; never used to choose
  QString matchFolded;  // `match` case-folded, for comparisons that ignore letter case
};
inline std::vector<GenreKeyword> GenreTable;
inline bool bGenreListLoaded = false;
// Texts that matched nothing are remembered up to this many; later ones are simply matched again.
inline constexpr int kMaxRememberedGenres = 1000;
inline int iRememberedGenres = 0;

// Finished pictures by picture key, variant and size ("rock_rounded_64"); the picture may be none.
struct GenreCacheEntry {
  QString key;
  PicturePtr picture;
  qint64 accessed = 0;
};
inline std::vector<GenreCacheEntry> GenreCache;
// Pictures opened from the player's resources folder by picture key; none when missing.
inline std::vector<GenreCacheEntry> GenreDirect;
// The folder picture keys without a picture of our own are looked up in; empty until first needed.
inline QString fGenreRoot;

// The picture for a genre, radio category or station name, fitted into size x size (0 or less: its
// own size); `rounded` asks for the framed variant, cached apart. None when nothing matches.
PicturePtr GetGenreImage(const QString& genreName, int size, bool rounded);

// The keyword table's fixed rows (316 of them), appended to the table.
void LoadGenreList();
// Appends one row per alias leading to `pictureKey` (or to the key of the row that already has
// it as its keyword); with `addKey` the key itself becomes a keyword too, unless it already is one.
void AddGenreAliases(const QString& pictureKey, QStringList aliases, bool addKey);
// The picture key the table leads `genreName` to: "" when nothing matches. Appends nothing.
// `matched` says whether a row decided (a remembered unmatched text decides too).
QString MatchGenre(const QString& genreName, bool* matched = nullptr);

// ---- picture source ---------------------------------------------------------------------------

// The bundle pictures come from their accessors by name ("BrowserMusic"). Tests put their own
// pictures in their place; an empty function restores the bundle.
void SetPictureSource(std::function<PicturePtr(const QString& name)> source);
PicturePtr BundlePicture(const QString& name);

}  // namespace SourceManager
