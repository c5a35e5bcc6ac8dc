#include "browser/PlaylistManager.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "core/GlobalModule_Text.h"
#include "platform/Clock.h"

namespace PlaylistManager {

namespace {

const QString kCacheKey = QStringLiteral("playlist_main");
constexpr qint64 kReloadTicks = 300;

PlaylistList current;
// The first index of each folded id, for lookups by id.
QHash<QString, int> indexOfID;

bool Valid(int index) { return index >= 0 && index < current.Count(); }

// Asks the player for its playlists. Nothing when it did not answer: the list it has stays.
bool ReadFromPlayer(QString& reply) {
  const ScriptReply answer = _x_BrowserGetPlaylists.Call(ScriptArguments::BrowserPlaylists(GlobalModule::iTunesIsOpen()));
  if (!answer.answered) return false;
  reply = QString::fromUtf8(answer.text);
  BrowserCache::AddCache(kCacheKey, reply.toUtf8());
  return true;
}

}  // namespace

void LoadList() {
  QString reply = QString::fromUtf8(BrowserCache::GetCache(kCacheKey));
  const bool reread = NeedReload() && (GlobalModule::iTunesIsOpen() || reply.isEmpty());
  if (reread) {
    if (iTunesAccessManager::CanAccess(QString())) {
      iLastPlaylistUpdate = TicksNow();
      if (!ReadFromPlayer(reply)) return;
    }
  } else if (!sLastCheckHash.isEmpty()) {
    return;
  }
  QString digest = GlobalModule::MD5HEX(reply);
  if (digest.isEmpty()) digest = QStringLiteral("-");
  if (digest == sLastCheckHash) return;
  const bool parsedBefore = !sLastCheckHash.isEmpty();
  // Parsed aside and put in place whole, so the list never stands half replaced.
  PlaylistList parsed = ParsePlaylists(reply);
  sLastCheckHash = digest;
  SetList(std::move(parsed));
  // A browser not yet opened builds its list itself when it opens.
  if (parsedBefore && Browser::DidOpen()) Browser::ReloadList();
}

// 0 always asks again: the tick count starts with the program, so in its first five seconds
// "300 ticks since 0" would not yet have passed and the first reading would be skipped.
bool NeedReload() { return iLastPlaylistUpdate == 0 || Ticks() - iLastPlaylistUpdate > kReloadTicks; }

bool HasCachedList() { return !BrowserCache::GetCache(kCacheKey).isEmpty(); }

qint64 TicksNow() { return std::max<qint64>(1, Ticks()); }

void ResetLastUpdate() {
  iLastPlaylistUpdate = 0;
  sLastCheckHash.clear();
}

void CheckListForReload(const QString& names) {
  if (GlobalModule::MD5HEX(names) == sLastListHash || iLastPlaylistUpdate <= 0) return;
  iLastPlaylistUpdate = 0;
  LoadList();
}

bool DidLoad() { return current.Count() > 0; }
int PlayListUbound() { return current.Count() - 1; }
QString PlaylistID(int index) { return Valid(index) ? current.sPlaylistID[index] : QString(); }
QString PlaylistName(int index) { return Valid(index) ? current.sPlaylistName[index] : QString(); }
QString PlaylistParentID(int index) { return Valid(index) ? current.sPlaylistParentID[index] : QString(); }
qint64 PlaylistKind(int index) { return Valid(index) ? current.iPlaylistKind[size_t(index)] : 0; }
qint64 PlaylistLevel(int index) { return Valid(index) ? current.iPlaylistLevel[size_t(index)] : 0; }

int LookupPlaylistByID(const QString& id) { return indexOfID.value(id.toCaseFolded(), -1); }

int LookupPlaylistByKind(qint64 kind) {
  for (int i = 0; i < current.Count(); ++i) {
    if (current.iPlaylistKind[size_t(i)] == kind) return i;
  }
  return -1;
}

bool PlaylistKindIsPodcast(int index) {
  const qint64 kind = PlaylistKind(index);
  return Valid(index) && (kind == kPodcasts || kind == kiTunesU);
}

QStringList PlaylistHeirarchy(const QString& id) {
  QStringList chain;
  QSet<QString> seen;
  QString at = id;
  while (true) {
    chain.append(at);
    seen.insert(at.toCaseFolded());
    const int index = LookupPlaylistByID(at);
    if (index < 0) break;
    const QString parent = current.sPlaylistParentID[index];
    if (parent.isEmpty() || parent == QLatin1String("0") || seen.contains(parent.toCaseFolded())) break;
    at = parent;
  }
  return chain;
}

void SetList(PlaylistList list) {
  current = std::move(list);
  sLastListHash = current.sListHash;
  indexOfID.clear();
  for (int i = current.Count() - 1; i >= 0; --i) indexOfID.insert(current.sPlaylistID[i].toCaseFolded(), i);
}

void ResetForTest() {
  SetList(PlaylistList());
  sLastListHash.clear();
  iLastPlaylistUpdate = 0;
  sLastCheckHash.clear();
}

}  // namespace PlaylistManager
