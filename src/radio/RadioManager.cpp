/*
 * Defines five radio calls that leave list and stations untouched; AddRecent always returns false.
 */
#include "radio/RadioManager.h"

namespace RadioManager {

void GetListing(const QString&, LargeList*) {}
void AddFavorite(LargeList*, int) {}
void RemoveFavorite(LargeList*, int) {}
void RenderFavoriteListing(LargeList*) {}
bool AddRecent(const QString&) { return false; }

}  // namespace RadioManager
