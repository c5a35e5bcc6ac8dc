// The store-art cache: its table, "iTMSart.dbz", and the searches by cache name.
#include <algorithm>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>

#include "artwork/ITunesArtModule.h"
#include "core/GlobalModule_System.h"
#include "core/HashURLModule.h"
#include "core/KeyList.h"
#include "core/ZlibModule.h"
#include "platform/HeldFolder.h"

namespace ITunesArtModule {

namespace {

constexpr qint64 kSeconds1904To1970 = 2'082'844'800;

// The ten keys in stored order, and where each lives in an entry.
struct KeyField {
  const char* key;
  QString StoreArtEntry::*field;
};
constexpr KeyField kFields[] = {
    {"album", &StoreArtEntry::album},       {"artist", &StoreArtEntry::artist},
    {"created", &StoreArtEntry::created},   {"last_open", &StoreArtEntry::last_open},
    {"duration", &StoreArtEntry::duration}, {"file", &StoreArtEntry::file},
    {"hash", &StoreArtEntry::hash},         {"imageurl", &StoreArtEntry::imageurl},
    {"title", &StoreArtEntry::title},       {"url", &StoreArtEntry::url},
};

// Each cache name to the first entry whose meta hash holds it: the table can hold an entry for
// every picture ever downloaded, and the tunemark menus ask once per row. Rebuilt after a change
// (and whenever the table's length is not the one it was built for).
QHash<QString, qsizetype> nameIndex;
qsizetype indexedLength = -1;

void InvalidateIndex() { indexedLength = -1; }

QString IndexKey(const QString& name) { return name.toUpper(); }

void RebuildIndex() {
  nameIndex.clear();
  for (qsizetype i = 0; i < dCacheItem.size(); ++i) {
    for (const QString& part : dCacheItem[i].hash.split(QLatin1Char('-'))) {
      const QString key = IndexKey(part);
      if (!nameIndex.contains(key)) nameIndex.insert(key, i);
    }
  }
  indexedLength = dCacheItem.size();
}

qsizetype FirstEntryFor(const QString& name) {
  if (indexedLength != dCacheItem.size()) RebuildIndex();
  return nameIndex.value(IndexKey(name), -1);
}

QFileInfo CacheFolderFile(const QString& name) {
  const QString folder = GlobalModule::GetCacheFolder();
  if (folder.isEmpty()) return QFileInfo();
  return QFileInfo(QDir(folder).filePath(name));
}

QByteArray StoredText() {
  const QFileInfo db = cacheGetDBfile();
  QFile file(db.absoluteFilePath());
  if (db.filePath().isEmpty() || !file.open(QIODevice::ReadOnly)) return QByteArray();
  // Outside data: a file larger than any table could be is not read at all.
  if (file.size() > zlib::kMaxUncompressedSize) return QByteArray();
  return zlib::zlibUncompressWithHeader(file.readAll());
}

StoreArtEntry EntryFromItem(const QByteArray& item) {
  KeyList fields;
  fields.BinaryFormat = true;
  fields.AddData(item);
  StoreArtEntry entry;
  for (const KeyField& f : kFields) entry.*f.field = QString::fromUtf8(fields.GetItem(f.key));
  return entry;
}

QByteArray ItemOf(const StoreArtEntry& entry) {
  KeyList fields = KeyList::BinaryWriter();
  for (const KeyField& f : kFields) fields.AddItem(f.key, (entry.*f.field).toUtf8());
  return fields.GetData();
}

}  // namespace

QFileInfo cacheGetDBfile() { return CacheFolderFile(QStringLiteral("iTMSart.dbz")); }

void cacheLoadDB() {
  if (dbLoaded) return;
  // Set first: a load that fails is not tried again in this run.
  dbLoaded = true;
  keysList.clear();
  for (const KeyField& f : kFields) keysList << QString::fromLatin1(f.key);
  InvalidateIndex();
  // The key list takes whole records only, so a cut or damaged table ends where its damage begins.
  KeyList list;
  list.BinaryFormat = true;
  list.RemoveItemsAsFound = true;
  list.AddData(StoredText());
  QByteArray item;
  while (list.NextItem("item", item)) {
    list.ReduceBuffer();
    dCacheItem.append(EntryFromItem(item));
  }
}

bool cacheStoreDB() {
  cacheLoadDB();
  const QFileInfo db = cacheGetDBfile();
  if (db.filePath().isEmpty()) return false;
  KeyList list = KeyList::BinaryWriter();
  for (const StoreArtEntry& entry : dCacheItem) list.AddItem("item", ItemOf(entry));
  // Put in place whole: a failed write leaves the previous table, never half of one; a link in the
  // table's place is replaced, never written through.
  return HeldFolder::ReplaceFile(db.absoluteFilePath(), zlib::zlibCompressWithHeader(list.GetData()));
}

void cacheAdd() {
  cacheLoadDB();
  const QString now = QString::number(Seconds1904());
  // The entry the lookup found is updated only while it is still that entry: a cleaning or the
  // clear-caches window may have shrunk the table since, and another song must not be overwritten.
  const bool update = resultCacheIndex >= 0 && resultCacheIndex < dCacheItem.size() &&
                      dCacheItem[resultCacheIndex].hash == resultCacheEntryHash;
  StoreArtEntry entry = update ? dCacheItem[resultCacheIndex] : StoreArtEntry{};
  if (!update) entry.created = now;
  entry.title = sSearchTitle;
  entry.artist = sSearchArtist;
  entry.album = sSearchAlbum;
  entry.hash = AddToMetaHash(AddToMetaHash(resultHash, TitleArtistName(sSearchTitle, sSearchArtist)),
                             ArtistAlbumName(sSearchArtist, sSearchAlbum));
  entry.file = MetaHashToHash(resultHash) + QLatin1Char('.') + PictureExtension(resultImageURL);
  entry.last_open = now;
  entry.imageurl = resultImageURL;
  entry.duration = resultTrackDuration;
  entry.url = resultTrackURL;
  if (update)
    dCacheItem[resultCacheIndex] = entry;
  else
    dCacheItem.append(entry);
  InvalidateIndex();
  cacheStoreDB();
}

qsizetype cacheLookup(const QString& title, const QString& artist, const QString& album) {
  cacheLoadDB();
  const qsizetype byTitle = FirstEntryFor(TitleArtistName(title, artist));
  const qsizetype byAlbum = FirstEntryFor(ArtistAlbumName(artist, album));
  if (byTitle < 0) return byAlbum;
  if (byAlbum < 0) return byTitle;
  return std::min(byTitle, byAlbum);
}

QFileInfo cacheGetFileForHash(const QString& name) {
  cacheLoadDB();
  const qsizetype i = FirstEntryFor(name);
  if (i < 0) return QFileInfo();
  return CacheFolderFile(dCacheItem[i].file);
}

QFileInfo LookupLocalFile(const QString& title, const QString& artist, const QString& album) {
  const QFileInfo byAlbum = cacheGetFileForHash(ArtistAlbumName(artist, album));
  if (!byAlbum.filePath().isEmpty()) return byAlbum;
  return cacheGetFileForHash(TitleArtistName(title, artist));
}

void cacheClear() {
  // Loaded first, so the pictures of a table this run never read go as well.
  cacheLoadDB();
  for (const StoreArtEntry& entry : std::as_const(dCacheItem)) {
    const QFileInfo picture = cacheGetFileForHash(MetaHashToHash(entry.hash));
    if (picture.exists()) QFile::remove(picture.absoluteFilePath());
  }
  dCacheItem.clear();
  InvalidateIndex();
  const QFileInfo db = cacheGetDBfile();
  if (!db.filePath().isEmpty()) QFile::remove(db.absoluteFilePath());
  dbLoaded = false;
}

void removeItemByFileName(const QString& name) {
  for (qsizetype i = dCacheItem.size() - 1; i >= 0; --i) {
    if (dCacheItem[i].file.compare(name, Qt::CaseInsensitive) == 0) {
      dCacheItem.removeAt(i);
      InvalidateIndex();
      return;
    }
  }
}

bool HashesMatch(const QString& metaHash, const QString& name) {
  for (const QString& part : metaHash.split(QLatin1Char('-')))
    if (part.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString AddToMetaHash(const QString& metaHash, const QString& name) {
  if (metaHash.isEmpty()) return name;
  if (HashesMatch(metaHash, name)) return metaHash;
  return metaHash + QLatin1Char('-') + name;
}

QString MetaHashToHash(const QString& metaHash) { return metaHash.section(QLatin1Char('-'), 0, 0); }

QString TitleArtistName(const QString& title, const QString& artist) { return HashURLModule::HashURL(title + artist); }

QString ArtistAlbumName(const QString& artist, const QString& album) { return HashURLModule::HashURL(artist + album); }

QString PictureExtension(const QString& imageURL) {
  const QString path = imageURL.section(QLatin1Char('?'), 0, 0);
  const QString extension = path.section(QLatin1Char('.'), -1);
  const bool plain = path.contains(QLatin1Char('.')) && !extension.isEmpty() && extension.size() <= 5 &&
                     std::all_of(extension.begin(), extension.end(),
                                 [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
  return plain ? extension : QStringLiteral("jpg");
}

qint64 Seconds1904() { return QDateTime::currentSecsSinceEpoch() + kSeconds1904To1970; }

bool IsPictureName(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return false;
  const QStringView stem = QStringView(name).first(dot), extension = QStringView(name).sliced(dot + 1);
  const auto ascii = [](QChar c, bool lower) {
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || (lower && c >= u'a' && c <= u'z');
  };
  return std::all_of(stem.begin(), stem.end(), [&](QChar c) { return ascii(c, false); }) && !extension.isEmpty() &&
         extension.size() <= 5 &&
         std::all_of(extension.begin(), extension.end(), [&](QChar c) { return ascii(c, true); });
}

void RemoveUnfinishedSaves() {
  const QFileInfo db = cacheGetDBfile();
  if (db.filePath().isEmpty()) return;
  const HeldFolder folder(db.absolutePath());
  const int removed = folder.RemoveLeftovers(db.fileName()) + folder.RemoveLeftovers(&IsPictureName);
  if (removed > 0)
    qInfo().noquote() << "Removed" << removed << "unfinished saves of the store's pictures and their table in"
                      << db.absolutePath();
}

}  // namespace ITunesArtModule
