#pragma once
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include "platform/PiecedBytes.h"

class SharedTexts;

// The codes the browser's rows, levels and searches carry, the names of the row buttons, and the
// reading of the player's tagged list replies. Every comparison ignores letter case.
namespace BrowserKinds {

// Row kinds.
inline constexpr QLatin1StringView kSong("sng");
inline constexpr QLatin1StringView kStream("url");
inline constexpr QLatin1StringView kPlaylist("pls");
inline constexpr QLatin1StringView kAlbum("alm");
inline constexpr QLatin1StringView kArtist("art");
inline constexpr QLatin1StringView kComposer("cmp");
inline constexpr QLatin1StringView kGenre("gnr");
inline constexpr QLatin1StringView kYear("yer");
inline constexpr QLatin1StringView kRadio("rad");
// The home list's category rows: this prefix, then a code ("list_art") or "sng" for the songs row.
inline constexpr QLatin1StringView kCategoryPrefix("list_");
inline constexpr QLatin1StringView kListSongs("list_sng");
inline constexpr QLatin1StringView kListArtists("list_art");
inline constexpr QLatin1StringView kListAlbums("list_alm");
inline constexpr QLatin1StringView kListGenres("list_gnr");
inline constexpr QLatin1StringView kListComposers("list_cmp");
inline constexpr QLatin1StringView kListYears("list_yer");

// List kind of a level showing a search typed into the search field.
inline constexpr QLatin1StringView kSearchAll("search_all");
// Search kinds: a typed search, and the shows of a podcast playlist; a row kind followed by
// kAllSuffix searches that row's songs.
inline constexpr QLatin1StringView kSearchTyped("allall");
inline constexpr QLatin1StringView kSearchPodcastShows("plsalm");
inline constexpr QLatin1StringView kAllSuffix("all");

// Row button types, as the list's ButtonAction reports them.
inline constexpr QLatin1StringView kButtonOpeniTunes("open_itunes");
inline constexpr QLatin1StringView kButtonPlay("play");
inline constexpr QLatin1StringView kButtonAdd("add");
inline constexpr QLatin1StringView kButtonFavoriteAdd("fav_add");
inline constexpr QLatin1StringView kButtonFavoriteRemove("fav_rem");
inline constexpr QLatin1StringView kButtonCheckbox(" checkbox");

// The separator of a list field's values, and the reply that reports a failure.
inline constexpr QLatin1StringView kListSeparator("</>");
inline constexpr QLatin1StringView kErrorReply("err");

// Equal but for letter case.
bool Is(const QString& kind, QLatin1StringView code);
// The kind starts with the text, letter case ignored.
bool BeginsWith(const QString& kind, QLatin1StringView prefix);
// A reply flag is set only by "true".
bool IsFlagSet(const QString& value);
// The same for a value still in the reply's UTF-8 bytes.
bool IsFlagSetUtf8(QByteArrayView value);

// The reply reports a failure; read from its UTF-8 bytes, so a large reply is not converted to tell.
bool IsErrorReply(QByteArrayView reply);
// The same for a reply kept in pieces: only one as short as the failure is looked at.
bool IsErrorReply(const PiecedBytes& reply);

// The values of a list field of a reply, split at "</>"; a missing or empty field gives none.
// With `length` >= 0 the list is padded with empty values (or cut) to that many.
QStringList ReplyList(const QString& reply, const QString& tag, qsizetype length = -1);
// The same, each value shared with its equals through `texts`: for fields that repeat (notes).
QStringList ReplyList(const QString& reply, const QString& tag, qsizetype length, SharedTexts& texts);

}  // namespace BrowserKinds
