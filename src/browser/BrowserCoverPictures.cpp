#include "browser/BrowserCoverPictures.h"

#include <QHash>
#include <memory>

namespace BrowserCoverPictures {

namespace {

QHash<QString, std::weak_ptr<Picture>> shared;
// The entries' count after the last sweep of those whose picture is gone: the next sweep comes
// when that count has doubled, so sweeping stays a small share of the additions.
qsizetype sweptDownTo = 0;
qint64 reads = 0;

QString Text(const Key& key) {
  return QStringLiteral("%1|%2|%3|%4").arg(key.round ? 1 : 0).arg(key.iconWH).arg(key.fileSize).arg(key.path);
}

void SweepGone() {
  for (auto it = shared.begin(); it != shared.end();) {
    it = it->expired() ? shared.erase(it) : std::next(it);
  }
  sweptDownTo = shared.size();
}

}  // namespace

PicturePtr Find(const Key& key) {
  if (key.path.isEmpty()) return nullptr;
  return shared.value(Text(key)).lock();
}

void Share(const Key& key, const PicturePtr& picture) {
  if (key.path.isEmpty() || !picture) return;
  shared.insert(Text(key), picture);
  if (shared.size() > 2 * sweptDownTo + 64) SweepGone();
}

void NoteRead() { ++reads; }

qint64 Reads() { return reads; }

void ResetForTest() {
  shared.clear();
  sweptDownTo = 0;
  reads = 0;
}

}  // namespace BrowserCoverPictures
