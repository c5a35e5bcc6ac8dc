// The web-shop result list: what the shop (or a station) said about each picture in the art cache,
// kept in "amazon.dbz" as one binary key list of rows, each itself a key list of "h", "u", "t", "r".
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "artwork/AlbumArt.h"
#include "artwork/sckArt.h"
#include "core/GlobalModule_System.h"
#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "core/ZlibModule.h"
#include "platform/HeldFolder.h"

namespace AlbumArt {

namespace {

// Row lookups are asked for every browser row that loads, so the first row of each name is found
// through an index rebuilt after every change of the columns rather than by a walk over them.
QHash<QString, qsizetype> nameIndex;
bool nameIndexValid = false;

QString IndexKey(const QString& name) { return name.toLower(); }

void RebuildIndex() {
  nameIndex.clear();
  nameIndex.reserve(sHash.size());
  // Walked backwards so that the first row of a name repeated in a damaged file wins.
  for (qsizetype i = sHash.size() - 1; i >= 0; --i) nameIndex.insert(IndexKey(sHash[i]), i);
  nameIndexValid = true;
}

void ClearColumns() {
  sHash.clear();
  sProductURL.clear();
  sTime.clear();
  sImageURL.clear();
  nameIndexValid = false;
}

QString FolderEntry(const char* name) {
  const QString folder = GlobalModule::GetCacheFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(name));
}

QByteArray ReadWhole(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stored list's text: the compressed file, else the older plain one, else nothing.
QByteArray StoredListText() {
  const QFileInfo compressed = GetAmazonCacheGZIP();
  if (compressed.exists()) return zlib::zlibUncompressWithHeader(ReadWhole(compressed.absoluteFilePath()));
  const QFileInfo plain = GetAmazonCache();
  if (plain.exists()) return ReadWhole(plain.absoluteFilePath());
  return QByteArray();
}

void AppendRow(const QByteArray& rowText) {
  KeyList row;
  row.BinaryFormat = true;
  row.AddData(rowText);
  sHash.append(QString::fromUtf8(row.GetItem("h")));
  sProductURL.append(QString::fromUtf8(row.GetItem("u")));
  sTime.append(QString::fromUtf8(row.GetItem("t")));
  sImageURL.append(QString::fromUtf8(row.GetItem("r")));
}

QByteArray ListText() {
  KeyList list = KeyList::BinaryWriter();
  for (qsizetype i = 0; i < sHash.size(); ++i) {
    KeyList row = KeyList::BinaryWriter();
    row.AddItem("h", sHash[i].toUtf8());
    row.AddItem("u", sProductURL[i].toUtf8());
    row.AddItem("t", sTime[i].toUtf8());
    row.AddItem("r", sImageURL[i].toUtf8());
    list.AddItem("i", row.GetData());
  }
  return list.GetData();
}

void LoadWhenNeeded() {
  if (!bLoadedAmazon) LoadAmazonList();
}

}  // namespace

QFileInfo GetAmazonCacheGZIP() { return QFileInfo(FolderEntry("amazon.dbz")); }
QFileInfo GetAmazonCache() { return QFileInfo(FolderEntry("amazon.db")); }

void LoadAmazonList() {
  bLoadedAmazon = true;
  ClearColumns();
  KeyList list;
  list.BinaryFormat = true;
  list.RemoveItemsAsFound = true;
  // The file comes from disk and may be damaged: the key list takes only whole records, and the
  // uncompressed size is capped by the zlib helpers.
  list.AddData(StoredListText());
  QByteArray row;
  while (list.NextItem("i", row)) {
    list.ReduceBuffer();
    AppendRow(row);
  }
}

void StoreAmazonList() {
  if (!bAmazonNeedsSave) return;
  const QFileInfo target = GetAmazonCacheGZIP();
  if (target.filePath().isEmpty()) return;
  // Written aside and put in place whole, so a failed write never leaves half a list behind; the
  // change stays pending until a write has succeeded.
  // A link in the list's place is replaced, never written through.
  if (HeldFolder::ReplaceFile(target.absoluteFilePath(), zlib::zlibCompressWithHeader(ListText()))) {
    bAmazonNeedsSave = false;
  }
}

void RemoveUnfinishedSaves() {
  const QFileInfo list = GetAmazonCacheGZIP();
  if (list.filePath().isEmpty()) return;
  const HeldFolder folder(list.absolutePath());
  const int removed = folder.RemoveLeftovers(list.fileName()) + folder.RemoveOwnFiles(&sckArt::IsPartName);
  if (removed > 0)
    qInfo().noquote() << "Removed" << removed << "unfinished saves of the web-shop list and pictures in"
                      << list.absolutePath();
}

qsizetype IndexOfAmazonItem(const QString& name) {
  LoadWhenNeeded();
  if (!nameIndexValid) RebuildIndex();
  return nameIndex.value(IndexKey(name), -1);
}

void AddToCache(const QString& name, const QString& productURL, const QString& time, const QString& pictureURL) {
  const qsizetype i = IndexOfAmazonItem(name);
  if (i < 0) {
    sHash.append(name);
    sProductURL.append(productURL);
    sTime.append(time);
    sImageURL.append(pictureURL);
    nameIndex.insert(IndexKey(name), sHash.size() - 1);
  } else {
    sProductURL[i] = productURL;
    sTime[i] = time;
    sImageURL[i] = pictureURL;
  }
  bAmazonNeedsSave = true;
  StoreAmazonList();
}

void RemoveAmazonItem(const QString& name) {
  const qsizetype i = IndexOfAmazonItem(name);
  if (i >= 0) {
    sHash.removeAt(i);
    sProductURL.removeAt(i);
    sTime.removeAt(i);
    sImageURL.removeAt(i);
    nameIndexValid = false;
  }
  bAmazonNeedsSave = true;
}

QList<WebShopArtEntry> WebShopEntries() {
  if (!bLoadedAmazon) LoadAmazonList();
  QList<WebShopArtEntry> entries;
  entries.reserve(sHash.size());
  for (qsizetype i = 0; i < sHash.size(); ++i) entries.append({sHash[i], sProductURL[i], sImageURL[i]});
  return entries;
}

void ValidateAmazonLocation() { Preferences::ValidateAmazonLocation(); }

}  // namespace AlbumArt
