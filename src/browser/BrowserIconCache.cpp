#include "browser/BrowserIconCache.h"

#include <QByteArrayMatcher>
#include <algorithm>
#include <QHash>
#include <vector>

#include "browser/Browser.h"

namespace BrowserIconCache {

namespace {

qint64 iCurrentID = 0;
QList<QByteArray> sKey;
QList<PicturePtr> pIcon;
QHash<QByteArray, int> indexOfKey;

void RebuildIndex() {
  indexOfKey.clear();
  indexOfKey.reserve(sKey.size());
  for (int i = 0; i < sKey.size(); ++i) indexOfKey.insert(sKey[i], i);
}

}  // namespace

QByteArray GetNewKey() { return QByteArray::number(++iCurrentID); }

qint64 ReserveKeys(qint64 count) {
  const qint64 first = iCurrentID + 1;
  iCurrentID += std::max<qint64>(0, count);
  return first;
}

PicturePtr GetIcon(const QByteArray& key) {
  const int i = indexOfKey.value(key, -1);
  return i < 0 ? nullptr : pIcon[i];
}

void AddIcon(const QByteArray& key, const PicturePtr& picture) {
  const auto found = indexOfKey.constFind(key);
  if (found != indexOfKey.constEnd()) {
    pIcon[*found] = picture;
    return;
  }
  indexOfKey.insert(key, int(sKey.size()));
  sKey.append(key);
  pIcon.append(picture);
}

void ClearUnused() {
  QList<QByteArray> pathKeys;
  for (int level = 0; level <= Browser::HistoryLastIndex(); ++level) pathKeys.append(Browser::HistoryGetKey(level));
  ClearUnused(pathKeys);
}

void ClearUnused(const QList<QByteArray>& pathKeys) {
  const qsizetype count = sKey.size();
  std::vector<bool> keep(size_t(count), false);
  for (const QByteArray& pathKey : pathKeys) {
    const QByteArrayMatcher matcher(pathKey);
    for (qsizetype j = 0; j < count; ++j) {
      // An entry kept by one level needs no further search.
      if (keep[size_t(j)]) continue;
      const QByteArray& key = sKey[j];
      keep[size_t(j)] = key.endsWith(pathKey) || matcher.indexIn(key) >= 0;
    }
  }
  qsizetype kept = 0;
  for (qsizetype j = 0; j < count; ++j) {
    if (!keep[size_t(j)]) continue;
    if (kept != j) {
      sKey[kept] = std::move(sKey[j]);
      pIcon[kept] = std::move(pIcon[j]);
    }
    ++kept;
  }
  if (kept == count) return;
  sKey.resize(kept);
  pIcon.resize(kept);
  RebuildIndex();
}

const QList<QByteArray>& Keys() { return sKey; }

void ResetForTest() {
  iCurrentID = 0;
  sKey.clear();
  pIcon.clear();
  indexOfKey.clear();
}

}  // namespace BrowserIconCache
