#pragma once
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

// The store-art cache: one entry per picture that the music store lookup downloaded, kept in
// "iTMSart.dbz" in the cache folder, so a song (or another song of the same album) finds its
// picture again without asking the store.
//
// An entry's "hash" is a meta hash: cache names joined by "-", each at most once. Its first part,
// the primary name, names the picture file; the entry is found by any of its parts.
namespace ITunesArtModule {

// One entry; every value is text as the file holds it.
struct StoreArtEntry {
  QString album, artist, created, last_open, duration, file, hash, imageurl, title, url;
};

// The table in file order (new entries at the end; the first match wins), the ten keys in the
// order they are stored in, and whether this run has loaded the file already.
inline QList<StoreArtEntry> dCacheItem;
inline QStringList keysList;
inline bool dbLoaded = false;

// "iTMSart.dbz" in the cache folder (it need not exist); an empty file when there is no folder.
QFileInfo cacheGetDBfile();
// Loads the file once per run; a missing or damaged file gives an empty table.
void cacheLoadDB();
// Writes the whole table (put in place whole); false when it could not be written.
bool cacheStoreDB();
// Makes (or updates, at resultCacheIndex) the entry of the picture just downloaded, from the
// lookup's state, and writes the file.
void cacheAdd();
// Index of the first entry matching the title-and-artist or the artist-and-album name; -1 if none.
qsizetype cacheLookup(const QString& title, const QString& artist, const QString& album);
// The picture file of the first entry whose meta hash holds `name`, whether the file exists or
// not; an empty file (no path) when no entry does.
QFileInfo cacheGetFileForHash(const QString& name);
// The picture of a song: by its artist-and-album name, else by its title-and-artist name.
QFileInfo LookupLocalFile(const QString& title, const QString& artist, const QString& album);
// Deletes the pictures of the entries and the file, and empties the table.
void cacheClear();
// Drops the last entry whose "file" is `name` (case ignored); written with the next cacheAdd.
void removeItemByFileName(const QString& name);

bool HashesMatch(const QString& metaHash, const QString& name);
QString AddToMetaHash(const QString& metaHash, const QString& name);
QString MetaHashToHash(const QString& metaHash);

// The cache names of a song: HashURL(title + artist) and HashURL(artist + album).
QString TitleArtistName(const QString& title, const QString& artist);
QString ArtistAlbumName(const QString& artist, const QString& album);
// The extension a picture address gives its file: the part after the last "." before any "?",
// when it is 1 to 5 letters or digits; "jpg" otherwise, so a reply never shapes a path.
QString PictureExtension(const QString& imageURL);
// Now, in whole seconds since 1 January 1904.
qint64 Seconds1904();
// Whether `name` is a picture's name in the cache folder: a cache name (HashURL's letters and
// digits), a dot and an extension as PictureExtension gives.
bool IsPictureName(const QString& name);
// Removes what saves of "iTMSart.dbz" and of the pictures cut short (a crash before the rename)
// left beside them, and nothing else: for the start, before any save of the run.
void RemoveUnfinishedSaves();

}  // namespace ITunesArtModule
