#pragma once
#include <QByteArray>
#include <QList>

#include "platform/Picture.h"

// The browser's row pictures, shared by every level of its history: a row keeps its picture's key
// (the row's icon key followed by its level's path key), so a picture loaded once comes back with
// the row when the user returns to that level. Nothing of it is saved.
//
// Two parallel lists in the order keys were first added, with a hash index beside them so that
// lookups do not walk the list: the answers are those of a walk to the first equal key, since a
// key occurs at most once. Main thread only (the row loader is a coroutine on it).
//
// The cache holds at most kBudgetBytes: a picture counts once however many keys share it (the
// rows of one album share their cover), and each key counts its own bytes. Past the budget the
// keys used longest ago go first, down to three quarters of it, so the sort that finds them is
// paid once in many additions. 32 MB keeps some two thousand distinct grid covers of 64 KB, a few
// levels' worth, while a day of listening and browsing cannot grow it further; a row whose picture
// went is loaded again when it is drawn.
namespace BrowserIconCache {

inline constexpr qint64 kBudgetBytes = 32LL * 1024 * 1024;

// A key never handed out before in this run: "1", "2", ...
QByteArray GetNewKey();
// Takes `count` keys at once and returns the number of the first: the keys are that number and
// the ones after it, as `count` calls of GetNewKey would have given (for rows built off the main
// thread, which write the keys themselves).
qint64 ReserveKeys(qint64 count);
// The picture stored under the key; null when there is none.
PicturePtr GetIcon(const QByteArray& key);
// Stores the picture under the key, replacing an earlier one in its place; a null picture is
// stored too.
void AddIcon(const QByteArray& key, const PicturePtr& picture);
// Drops every picture whose key holds none of the history levels' path keys (as bytes, anywhere
// in the key): the pictures of levels no longer in the history, ahead of or behind the current one.
void ClearUnused();
void ClearUnused(const QList<QByteArray>& pathKeys);

// The keys in their order (for tests and measurements).
const QList<QByteArray>& Keys();
// The bytes held, counted as the budget counts them.
qint64 BytesHeld();
// What the budget counts for a picture: its pixels and the forms kept beside them.
qint64 PictureBytes(const Picture& picture);
// Forgets every picture and restarts the keys at "1", as at the start of a run (for tests).
void ResetForTest();

}  // namespace BrowserIconCache
