#include "browser/BrowserIconCache.h"

#include <QHash>

namespace BrowserIconCache {

namespace {

qint64 lastKey = 0;

QHash<QByteArray, PicturePtr>& Icons() {
  static QHash<QByteArray, PicturePtr> icons;
  return icons;
}

}  // namespace

QByteArray GetNewKey() { return QByteArray::number(++lastKey); }

PicturePtr GetIcon(const QByteArray& key) { return Icons().value(key); }

void AddIcon(const QByteArray& key, const PicturePtr& picture) { Icons().insert(key, picture); }

void ClearUnused() {}

}  // namespace BrowserIconCache
