#include "browser/BrowserIconCache.h"

#include <QByteArrayMatcher>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

#include "browser/Browser.h"
#include "platform/MemoryRelease.h"

namespace BrowserIconCache {

namespace {

// What a key costs besides its bytes: its list slots, its index entry and their heap blocks.
constexpr qint64 kEntryOverheadBytes = 96;
// Freeing this much is worth handing back to the system at the next quiet moment.
constexpr qint64 kReleaseFromBytes = 1024 * 1024;

qint64 iCurrentID = 0;
QList<QByteArray> sKey;
QList<PicturePtr> pIcon;
std::vector<quint64> lastUse;  // per key: the use count when it was last stored or looked up
quint64 useCount = 0;
QHash<QByteArray, int> indexOfKey;

// The distinct pictures held: how many keys hold each, and its bytes as counted when it came in.
struct Held {
  int keys = 0;
  qint64 bytes = 0;
};
QHash<const Picture*, Held> heldPictures;
qint64 bytesHeld = 0;

qint64 KeyBytes(const QByteArray& key) { return key.size() + kEntryOverheadBytes; }

void Hold(const PicturePtr& picture) {
  if (!picture) return;
  Held& held = heldPictures[picture.get()];
  if (held.keys++ == 0) {
    held.bytes = PictureBytes(*picture);
    bytesHeld += held.bytes;
  }
}

// Returns the bytes freed.
qint64 Release(const PicturePtr& picture) {
  if (!picture) return 0;
  const auto found = heldPictures.find(picture.get());
  if (found == heldPictures.end() || --found->keys > 0) return 0;
  const qint64 bytes = found->bytes;
  bytesHeld -= bytes;
  heldPictures.erase(found);
  return bytes;
}

void RebuildIndex() {
  indexOfKey.clear();
  indexOfKey.reserve(sKey.size());
  for (int i = 0; i < sKey.size(); ++i) indexOfKey.insert(sKey[i], i);
}

// Drops the keys not marked to keep, keeping the others in their order.
void DropUnkept(const std::vector<bool>& keep) {
  const qsizetype count = sKey.size();
  qsizetype kept = 0;
  qint64 freed = 0;
  for (qsizetype j = 0; j < count; ++j) {
    if (!keep[size_t(j)]) {
      bytesHeld -= KeyBytes(sKey[j]);
      freed += Release(pIcon[j]);
      continue;
    }
    if (kept != j) {
      sKey[kept] = std::move(sKey[j]);
      pIcon[kept] = std::move(pIcon[j]);
      lastUse[size_t(kept)] = lastUse[size_t(j)];
    }
    ++kept;
  }
  if (kept == count) return;
  sKey.resize(kept);
  pIcon.resize(kept);
  lastUse.resize(size_t(kept));
  RebuildIndex();
  // The pictures are freed as the rows let go of them too; what they leave in the heap goes back.
  if (freed >= kReleaseFromBytes) MemoryRelease::ReturnFreedMemoryWhenQuiet();
}

// Past the budget, lets the keys used longest ago go until three quarters of it are held.
void KeepWithinBudget() {
  if (bytesHeld <= kBudgetBytes) return;
  std::vector<int> byAge(size_t(sKey.size()));
  std::iota(byAge.begin(), byAge.end(), 0);
  std::sort(byAge.begin(), byAge.end(), [](int a, int b) { return lastUse[size_t(a)] < lastUse[size_t(b)]; });
  std::vector<bool> keep(byAge.size(), true);
  // Counted ahead, as dropping would count it: a picture goes with the last key holding it.
  QHash<const Picture*, int> keysLeft;
  qint64 bytes = bytesHeld;
  for (int i : byAge) {
    if (bytes <= kBudgetBytes / 4 * 3) break;
    keep[size_t(i)] = false;
    bytes -= KeyBytes(sKey[i]);
    if (const Picture* picture = pIcon[i].get()) {
      const auto held = heldPictures.constFind(picture);
      if (held == heldPictures.constEnd()) continue;
      auto left = keysLeft.find(picture);
      if (left == keysLeft.end()) left = keysLeft.insert(picture, held->keys);
      if (--*left == 0) bytes -= held->bytes;
    }
  }
  DropUnkept(keep);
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
  if (i < 0) return nullptr;
  lastUse[size_t(i)] = ++useCount;
  return pIcon[i];
}

void AddIcon(const QByteArray& key, const PicturePtr& picture) {
  const auto found = indexOfKey.constFind(key);
  if (found != indexOfKey.constEnd()) {
    Hold(picture);
    Release(pIcon[*found]);
    pIcon[*found] = picture;
    lastUse[size_t(*found)] = ++useCount;
  } else {
    indexOfKey.insert(key, int(sKey.size()));
    sKey.append(key);
    pIcon.append(picture);
    lastUse.push_back(++useCount);
    bytesHeld += KeyBytes(key);
    Hold(picture);
  }
  KeepWithinBudget();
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
  DropUnkept(keep);
}

const QList<QByteArray>& Keys() { return sKey; }

qint64 BytesHeld() { return bytesHeld; }

qint64 PictureBytes(const Picture& picture) {
  qint64 bytes = picture.Image().sizeInBytes();
  // The drawn form of a row's icon is made with it and kept for its paints.
  if (picture.HoldsComposite()) bytes += picture.Image().sizeInBytes();
  for (const PicturePtr& representation : picture.Representations()) {
    if (representation) bytes += PictureBytes(*representation);
  }
  return bytes;
}

void ResetForTest() {
  iCurrentID = 0;
  sKey.clear();
  pIcon.clear();
  lastUse.clear();
  useCount = 0;
  indexOfKey.clear();
  heldPictures.clear();
  bytesHeld = 0;
}

}  // namespace BrowserIconCache
