#pragma once
#include <QString>
#include <QStringList>

class LargeList;

// The internet radio's listings, favourites and recent stations, as the library browser uses them.
// The radio's own work fills these; until then there are no listings, no favourites and no recent
// stations, and the calls change nothing.
namespace RadioManager {

inline qint64 iFavoriteCount = 0;
inline qint64 iRecentCount = 0;
// The ids of the listings held in the radio cache and, for each, its count text.
inline QStringList sListingID;
inline QStringList sListingCount;

// Fills the list with a listing ("favs", "recent", a directory id, or "" for the root).
void GetListing(const QString& id, LargeList* list);
void AddFavorite(LargeList* list, int row);
void RemoveFavorite(LargeList* list, int row);
void RenderFavoriteListing(LargeList* list);
// Puts the station with this stream address first among the recent stations; whether it was found.
bool AddRecent(const QString& address);

}  // namespace RadioManager
