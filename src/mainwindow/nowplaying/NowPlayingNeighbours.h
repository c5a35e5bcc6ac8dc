#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// What the now-playing part asks of neighbours that are built elsewhere: the library browser and
// its playlist list, the recent-tracks list, the lyrics pane, the artwork search, the spoken
// announcements and the player bar's icons. Each is a hook that the neighbour installs when it
// comes; unset, a call does nothing (and a question answers False), so the engine runs on its own.
namespace NowPlayingNeighbours {

// The library browser (its first opening has run; reload its list; mark the rows of the playing
// track; reload the levels that show a playlist).
inline std::function<bool()> BrowserDidOpen;
inline std::function<void()> BrowserReloadList;
inline std::function<void(bool redraw, int mode)> BrowserUpdateHighlights;
inline std::function<void(const QString& playlistID)> BrowserHistorySetPlaylistForReload;

// The playlist list: loaded at all; forget the last update; reload when the names' digest changed.
inline std::function<bool()> PlaylistManagerDidLoad;
inline std::function<void()> PlaylistManagerResetLastUpdate;
inline std::function<void(const QString& names)> PlaylistManagerCheckListForReload;

// The recent-tracks list.
inline std::function<void()> TunemarkAddRecent;
inline std::function<void()> TunemarkUpdateMostRecentEntry;

// The lyrics pane shows the pending track's lyrics or description; empties its text.
inline std::function<void()> LoadExtendedInfoFromQue;
inline std::function<void()> LyricsClear;
// The lyrics pane's karaoke scroll follows the position bar.
inline std::function<void()> UpdateLyricsScrollIfNeeded;
// The internet artwork search for the pending track, and cancelling the one still running.
inline std::function<void()> DoArtLookup;
inline std::function<void()> CancelArtworkLookups;
// The web shop's link store: the shop product address and the track length (seconds, as text)
// stored for an art file's name, both empty when the name is not listed. The window copies them
// into the pending track whenever it asks for the track's art file.
struct StoredShopFields {
  QString amazonURL;
  QString storeTrackDuration;
};
inline std::function<StoredShopFields(const QString& artFileName)> LookupStoredShopFields;

// The kiosk gate: unset, every action is allowed (there is no kiosk mode to ask for a password).
inline std::function<bool()> ActionAuthorized;
// The web shop's page for a path and query (the links module adds the shop's address and opens
// or copies it). Unset, the page of the shop's default country is opened.
inline std::function<void(const QString& pathAndQuery)> LaunchAmazon;
// Opens a web address in the default browser; unset, the desktop's own handler.
inline std::function<void(const QUrl& url)> OpenURL;
// The application's icon follows the track view's picture.
inline std::function<void()> UpdateDockIcon;

// The player bar: the play/pause button's and the rating menu's state.
inline std::function<void(bool force)> UpdatePlayPauseIcon;
inline std::function<void()> UpdateRatingMenuToControl;

// Calls a hook when it is set.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace NowPlayingNeighbours
