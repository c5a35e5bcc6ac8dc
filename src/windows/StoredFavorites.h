#pragma once
#include <QByteArray>

// The radio favourites and the tunemarks as the settings file holds them, for the exchange file
// while the radio and tunemark modules that will own these lists are not part of the program:
// each function does to the stored text what the owning module's function of that name does to
// its list, so that an export reads and an import merges what the next settings save writes.
// Every entry keeps its stored bytes; only its identity is read, to drop repeats.
namespace StoredFavorites {

// The favourites as a binary list of "item" records (each with "id" and "data").
QByteArray SaveFavorites();
// Appends the stations of `text`; a station whose id is already held is dropped.
void LoadFavorites(const QByteArray& text);

// The tunemarks (entries without "r"), followed by the recent tracks (entries with "r") when
// `withRecent` is set.
QByteArray StoreList(bool withRecent);
// Appends the entries of `text`, each to its own list; an entry equal in title, artist, album,
// web-shop and stream address (letter case ignored) to one already in that list is dropped.
void LoadList(const QByteArray& text);

}  // namespace StoredFavorites
