#pragma once
#include <QByteArray>

#include "platform/Picture.h"

// The browser's row pictures, shared by every level of its history: a row keeps its picture's key
// (the row's icon key followed by its level's path key), so a picture loaded once comes back with
// the row when the user returns to that level.
namespace BrowserIconCache {

// A key never handed out before in this run: "1", "2", ...
QByteArray GetNewKey();
// The picture stored under the key; null when there is none.
PicturePtr GetIcon(const QByteArray& key);
// Stores the picture under the key, replacing an earlier one; a null picture is stored too.
void AddIcon(const QByteArray& key, const PicturePtr& picture);
// Drops the pictures that belong to no level of the browser's history any more. Keeps every
// picture until the pruning comes with the cache's own work.
void ClearUnused();

}  // namespace BrowserIconCache
