#include "browser/PlaylistManager.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <coroutine>
#include <utility>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "core/GlobalModule_Text.h"
#include "platform/Clock.h"
#include "platform/IdleGate.h"

namespace PlaylistManager {

namespace {

const QString kCacheKey = QStringLiteral("playlist_main");
constexpr qint64 kReloadTicks = 300;

PlaylistList current;
// The first index of each folded id, for lookups by id.
QHash<QString, int> indexOfID;

bool Valid(int index) { return index >= 0 && index < current.Count(); }

QVariantList ReadArguments() { return ScriptArguments::BrowserPlaylists(GlobalModule::iTunesIsOpen()); }

// Keeps a reply that came; false for none.
bool Keep(const ScriptReply& answer, QString& reply) {
  if (!answer.answered) return false;
  reply = QString::fromUtf8(answer.text);
  BrowserCache::AddCache(kCacheKey, answer.text);
  return true;
}

// Puts the playlists of a reply in place when they changed; a browser that shows a list built
// from the earlier ones builds it again.
void Take(const QString& reply) {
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

// One reading at a time: the player answers in turn anyway, so a second would only repeat the
// first (and a slow player would be asked for megabytes twice).
bool reading = false;
// A reading fell due while one was under way: it follows that one.
bool readingDue = false;
// The coroutines waiting for the reading under way.
IdleGate readingEnd{reading};

// The list is asked for without holding the window (a player building a long reply, or one that
// has stopped, would freeze it), in turn with the user's actions. Whatever list stands meanwhile
// stays, and stays as it is when the player does not answer. With a stand-in player the answer is
// in place before this returns.
QCoro::Task<> Read() {
  reading = true;
  ScriptReply answer;
  try {
    answer = co_await PlayerActionQueue::Call(_x_BrowserGetPlaylists, ReadArguments());
  } catch (...) {
    reading = false;
    readingEnd.WakeWaiters();
    throw;
  }
  // Ended before the answer is put in place: a rebuild the answer starts finds none under way.
  reading = false;
  const auto wake = qScopeGuard([] { readingEnd.WakeWaiters(); });
  QString reply;
  if (Keep(answer, reply)) Take(reply);
  if (std::exchange(readingDue, false)) LoadList();
}

// What a load is to do, decided as the load starts.
enum class Step { Nothing, ReadAgain, FirstRead, TakeCached };

Step Decide(QString& reply) {
  reply = QString::fromUtf8(BrowserCache::GetCache(kCacheKey));
  const bool reread = NeedReload() && (GlobalModule::iTunesIsOpen() || reply.isEmpty());
  if (reread && iTunesAccessManager::CanAccess(QString())) {
    if (!reading) {
      iLastPlaylistUpdate = TicksNow();
      readingDue = false;
      return sLastCheckHash.isEmpty() ? Step::FirstRead : Step::ReadAgain;
    }
    readingDue = true;
    if (!sLastCheckHash.isEmpty()) return Step::Nothing;
  } else if (!reread && !sLastCheckHash.isEmpty()) {
    return Step::Nothing;
  }
  return Step::TakeCached;
}

}  // namespace

void LoadList() {
  QString reply;
  switch (Decide(reply)) {
    case Step::Nothing:
      return;
    case Step::ReadAgain:
      Read();  // runs on by itself; its task is not kept
      return;
    case Step::FirstRead:
      Read();                // runs on by itself; its task is not kept
      if (!reading) return;  // a stand-in player has answered already
      // Until the answer comes the callers build from the last reply kept (of this run or the
      // last), or from none; the answer then brings an opened browser's list up to date.
      break;
    case Step::TakeCached:
      break;
  }
  Take(reply);
}

QCoro::Task<> LoadListAsync() {
  // A reading under way is waited for, not repeated: it brings the list this caller wants.
  if (reading) {
    co_await readingEnd.Idle();
    co_return;
  }
  QString reply;
  switch (Decide(reply)) {
    case Step::Nothing:
      co_return;
    case Step::ReadAgain:
      Read();  // runs on by itself; its task is not kept
      co_return;
    case Step::FirstRead: {
      QCoro::Task<> first = Read();  // named: GCC 12
      co_await std::move(first);
      co_return;
    }
    case Step::TakeCached:
      break;
  }
  Take(reply);
}

// 0 always asks again: the tick count starts with the program, so in its first five seconds
// "300 ticks since 0" would not yet have passed and the first reading would be skipped.
bool NeedReload() { return iLastPlaylistUpdate == 0 || Ticks() - iLastPlaylistUpdate > kReloadTicks; }

bool Reading() { return reading; }

bool HasCachedList() { return !BrowserCache::GetCache(kCacheKey).isEmpty(); }

qint64 TicksNow() { return std::max<qint64>(1, Ticks()); }

void ResetLastUpdate() {
  iLastPlaylistUpdate = 0;
  sLastCheckHash.clear();
}

void CheckListForReload(const QString& names) {
  // A reading under way brings the names as they are; the next status compares them again.
  if (reading || GlobalModule::MD5HEX(names) == sLastListHash || iLastPlaylistUpdate <= 0) return;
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

int CountInFolderChain(const QString& id, const std::function<bool(const QString&)>& counted) {
  int count = 0;
  QSet<QString> walked;
  QString current = id;
  while (!current.isEmpty() && !walked.contains(current)) {
    walked.insert(current);
    if (counted(current)) ++count;
    const int index = LookupPlaylistByID(current);
    if (index < 0) break;
    current = PlaylistParentID(index);
  }
  return count;
}

void SetList(PlaylistList list) {
  current = std::move(list);
  sLastListHash = current.sListHash;
  indexOfID.clear();
  for (int i = current.Count() - 1; i >= 0; --i) indexOfID.insert(current.sPlaylistID[i].toCaseFolded(), i);
}

void ResetForTest() {
  SetList(PlaylistList());
  readingDue = false;
  sLastListHash.clear();
  iLastPlaylistUpdate = 0;
  sLastCheckHash.clear();
}

}  // namespace PlaylistManager
