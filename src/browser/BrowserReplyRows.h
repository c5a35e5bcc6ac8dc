#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "browser/BrowserRowRecord.h"
#include "controls/LargeListRows.h"
#include "platform/PiecedBytes.h"

class LargeList;

// The browser's list replies turned into rows: reply text in, row records out. Nothing here asks
// the player, the settings or the list; the loaders gather those answers into the rules.
//
// A reply is read as the pieces it came in (a long list crosses the bridge a megabyte at a time),
// never joined; a caller holding a reply in one block hands in a view of it.
namespace BrowserReplyRows {

// The order that sorts the keys ascending, letter case ignored; equal keys keep their order.
std::vector<qsizetype> SortedOrder(const QStringList& keys);

// A category list ("art", "alm", "gnr", "cmp", "yer") from a BrowserGetList reply, read from its
// UTF-8 bytes as they came.
struct CategoryRules {
  bool canChangePlaylist = true;
  bool infoUnderTitle = false;
};
std::vector<BrowserRowRecord> Category(const PiecedBytes& reply, const QString& code, const CategoryRules& rules);
inline std::vector<BrowserRowRecord> Category(QByteArrayView reply, const QString& code, const CategoryRules& rules) {
  return Category(PiecedBytes::Viewing(reply), code, rules);
}

// The track rows of a playlist from a BrowserGetListPlaylist reply, read from its UTF-8 bytes as
// they came: the reply of a large playlist is not converted whole first.
struct PlaylistRules {
  bool sortByTitle = false;
  bool playButton = true;
  bool addButton = true;
  bool infoUnderTitle = false;
};
std::vector<BrowserRowRecord> PlaylistTracks(const PiecedBytes& reply, const PlaylistRules& rules);
inline std::vector<BrowserRowRecord> PlaylistTracks(QByteArrayView reply, const PlaylistRules& rules) {
  return PlaylistTracks(PiecedBytes::Viewing(reply), rules);
}

// Album, artist and song rows from a BrowserDoSearch reply ("err" gives none), read from its UTF-8
// bytes as they came.
struct SearchRules {
  bool sortSongsByTitle = false;  // a typed search
  bool podcastScope = false;      // counts read "shows"
  bool addButton = true;
  bool canChangePlaylist = true;
  bool infoUnderTitle = false;
};
std::vector<BrowserRowRecord> Search(const PiecedBytes& reply, const SearchRules& rules);
inline std::vector<BrowserRowRecord> Search(QByteArrayView reply, const SearchRules& rules) {
  return Search(PiecedBytes::Viewing(reply), rules);
}

// Appends the rows to the list, each added not loaded with its title, tag and kind.
void AddToList(LargeList& list, const std::vector<BrowserRowRecord>& rows);

// The same rows as the list's columns, as AddToList would leave them but for the icon keys: a
// plain function, so a large list is built off the window's thread and handed over whole. Each
// record's texts are let go once its row is in the columns. `leading` empty rows come first: room
// for rows the list holds already (see LargeList::AdoptRowsBehind).
LargeListRows ListRows(std::vector<BrowserRowRecord>&& rows, int leading = 0);
// A playlist's track rows as PlaylistTracks gives them unsorted, straight into the list's columns:
// the rows are made a batch at a time and moved in, so that a list of 100,000 tracks never holds
// them all as records. `leading`, when set, is given the first rows (at least `firstRows` of them,
// or all there are) before any goes in, and answers how many empty rows come first (see ListRows).
using LeadingRows = std::function<int(const std::vector<BrowserRowRecord>& first)>;
LargeListRows PlaylistTrackColumns(const PiecedBytes& reply, const PlaylistRules& rules, int firstRows,
                                   const LeadingRows& leading);
inline LargeListRows PlaylistTrackColumns(QByteArrayView reply, const PlaylistRules& rules, int firstRows,
                                          const LeadingRows& leading) {
  return PlaylistTrackColumns(PiecedBytes::Viewing(reply), rules, firstRows, leading);
}
// Gives the rows from `fromRow` on the icon keys first, first + 1, ... (see BrowserIconCache::ReserveKeys).
void SetIconKeys(LargeListRows& rows, qint64 first, int fromRow = 0);

}  // namespace BrowserReplyRows
