#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The program's one copy of the player's playlist list: per playlist its id, name, parent folder id,
// kind code and folder level, in the order the player reports them. Read with the
// BrowserGetPlaylists operation at most once every 300 ticks; the reply is kept in the browser's
// reply cache under "playlist_main", so the home list can be drawn from the last reply at once, and
// an unchanged reply is recognised by its digest and not parsed again.
namespace PlaylistManager {

// Kind codes of the playlist list.
enum Kind : qint64 {
  kLibrary = 1,
  kMovies = 2,
  kTVShows = 3,
  kPodcasts = 4,
  kInternetRadio = 5,
  kBooks = 6,
  kPlaylist = 9,
  kSmart = 10,
  kPurchased = 11,
  kFolder = 12,
  kDJ = 13,
  kGenius = 19,
  kiTunesU = 23,
};

// One parsed playlist list: five lists of one length, entry i of each describing the same playlist.
struct PlaylistList {
  QStringList sPlaylistID;
  QStringList sPlaylistName;
  QStringList sPlaylistParentID;
  std::vector<qint64> iPlaylistKind;
  std::vector<qint64> iPlaylistLevel;
  // Digest of the reply's raw names joined with nothing between, as the status poll reports them.
  QString sListHash;
  int Count() const { return int(sPlaylistID.size()); }
};

// A reply of BrowserGetPlaylists turned into the list: kinds by the ordered rules, hidden entries
// removed, levels, a Genius playlist known only by name, the library, and the "Internet Radio"
// entry when the reply asks for it. Lists shorter than the ids read as empty values.
PlaylistList ParsePlaylists(const QString& reply);

// Tick count when the operation was last started; 0 forces the next re-read.
inline qint64 iLastPlaylistUpdate = 0;
// Digest of the last parsed reply; empty while none has been parsed.
inline QString sLastCheckHash;
// Digest of the raw names of the last parsed reply.
inline QString sLastListHash;

// Brings the list up to date (see the header's comment); when a changed list replaces one parsed
// before and the browser has opened, the browser's list is built again. Never waits for the
// player: a reading is started and the list stands as it is until the answer comes (a first
// reading puts the last reply kept in place meanwhile, if any). With a stand-in player set by
// ScriptRunner::SetFake the answer is in place when this returns.
void LoadList();
// The same for a caller that can wait: a first reading, or the one under way, is waited for
// without holding the window, in turn with the player actions.
QCoro::Task<> LoadListAsync();
// A reading of the list is under way (there is never more than one).
bool Reading();
// More than 300 ticks since the last read, or no read yet.
bool NeedReload();
// Whether the reply cache holds a playlist list from an earlier reading (of this run or the last).
bool HasCachedList();
// The tick count to record as the time of a read: never 0, which would mean "no read yet" (the
// count starts at 0 with the program).
qint64 TicksNow();
// The next LoadList reads and parses again, even an unchanged reply.
void ResetLastUpdate();
// The status poll's playlist names: a different digest re-reads the list (once a read has run).
void CheckListForReload(const QString& names);

// The list holds at least one playlist.
bool DidLoad();
int PlayListUbound();
// The fields at an index; "" or 0 outside 0..PlayListUbound().
QString PlaylistID(int index);
QString PlaylistName(int index);
QString PlaylistParentID(int index);
qint64 PlaylistKind(int index);
qint64 PlaylistLevel(int index);
// Index of the first playlist with that id (letter case ignored) or that kind; -1 when none.
int LookupPlaylistByID(const QString& id);
int LookupPlaylistByKind(qint64 kind);
// Kind 4 or 23 at the index; false for -1.
bool PlaylistKindIsPodcast(int index);
// The id, then its folder's id, that folder's, and so on; ends after an id the list does not hold,
// a top-level entry, or an id already listed (a parent chain that loops).
QStringList PlaylistHeirarchy(const QString& id);
// How many of the playlist itself and the folders that contain it `counted` holds for: the home
// list lifts a playlist one indent step to the left per folder above it that kiosk mode hides.
// None for an empty id; the walk ends after an id the list does not hold, and where a parent chain
// comes back to an id already walked.
int CountInFolderChain(const QString& id, const std::function<bool(const QString&)>& counted);

// Puts a parsed list in place, as a completed load does (for tests and the browser's own tests).
void SetList(PlaylistList list);
// Forgets the list and the update state, as at the start of a run (for tests).
void ResetForTest();

}  // namespace PlaylistManager
