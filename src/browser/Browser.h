#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "browser/BrowserHighlightIndex.h"
#include "controls/LargeListState.h"

class LargeList;
class PathNavigator;
class TextField;

// The library browser: its path of list levels with back and forward history, and the small
// questions about its source and target playlists and row kinds. Each level keeps the list's saved
// state, so moving through the history never asks the player again.
//
// Everything runs on the main thread. The history, the pull triple and the open flag are here; the
// home list is in BrowserHomeList.cpp, the order helpers in BrowserOrder.cpp.
namespace Browser {

// ---- History: parallel lists indexed by level (0 = home), always of one length.
inline QStringList sHistoryTitle;  // shown in the navigation bar; "Home" for level 0
// The list's state of each level, its rows held as they were. The level shown keeps its rows in
// the list: its entry is brought up to date when it is left, or by UpdateHistory.
inline QList<LargeListState> sHistory;
inline QStringList sHistoryKind;          // the list kind; empty for the home level
inline QStringList sHistoryTarget;        // the opening row's tag, or what the loader gave
inline std::vector<bool> bHistoryReload;  // the level is rebuilt when next shown
// The level shown; -1 only while the history is rebuilt from nothing.
inline int iHistoryPosition = 0;

// The pull triple: title, kind and target that the next opened level takes when its loader passes
// none. It keeps naming the level after it opened.
inline QString sHistoryPullTitle;
inline QString sHistoryPullKind;
inline QString sHistoryPullTarget;

inline bool bDidOpen = false;

// The window's list, navigation bar and search field; the main window sets them when it opens,
// tests set their own. Each turns null when its control is destroyed.
inline QPointer<LargeList> list;
inline QPointer<PathNavigator> nav;
inline QPointer<TextField> editSearch;

// ---- Opening and the history.
// The first opening: the history becomes the home level and the home list is built. Once per run.
void Open();
bool DidOpen();
bool IsVisible();
// Appends a level after the current one, dropping the forward levels; empty arguments take the
// pull triple's values.
void AddHistory(const QString& title, const QString& kind, const QString& target);
// Stores the list's state (and a non-empty title) into the current level; the list stays as it is.
void UpdateHistory(const QString& title);
// The current level is being left for another: the list's rows move into its entry as they are,
// and the list is left empty for the next level's rows. Called after the transition's start frame
// is taken, which shows the rows leaving.
void LeaveHistoryLevel();
bool HistoryNext();
void HistoryBack();
// Shows the level from its saved state; a level outside 0..top, or the level shown, is ignored.
void HistoryJumpTo(int level);
void UpdatePath();
// The path key of a level (negative: the current one; beyond the top: the top): binary key-list
// bytes naming the kinds and targets from that level down to home.
QByteArray HistoryGetKey(int level);
// The last index of the history; -1 before the first opening.
int HistoryLastIndex();

// ---- Source, target and kinds.
QString GetSourceID();
// The home list's row through which a playlist the player plays from is reached when the home
// list does not show it: the player's music list, a second library list beside the one the home
// list shows as its source row, is reached through that row (the source playlist holds its
// songs). Empty for any other playlist.
QString LibraryStandIn(const QString& playlistID);
QString GetTargetID();
// The playlist an add from the list fills: the target, or with none the playing playlist (the
// player adds to the one it plays when given no playlist).
QString FilledPlaylistID();
bool CanChangePlaylist();
// Whether a row of that kind opens a deeper list: songs ("sng") and streams ("url") do not,
// every other kind does, no kind included. Letter case is ignored.
bool IsKindDirectory(const QString& kind);

// ---- Lists.
// Empties the list and fills it with the home rows, then makes them the only history level.
void LoadBaseList();
// Appends the user's playlists to the list being built.
void LoadPlaylists();
// The list loaders below show their "Loading..." page and may return before their rows arrive
// (BrowserListFill); the level stands in the history from the start.
// A category level ("list_" + code): the values of the source playlist, one row each, from the
// player or from the reply cache (kept 600 s of disuse). Opens one level; empty does nothing.
void LoadList(const QString& kind);
// A playlist level: its child playlists, then its tracks (sortMode 1: by title). A radio id is
// handed to the radio listings. Opens a level when the list showed rows.
void LoadPlaylist(const QString& playlistID, const QString& historyTitle, int sortMode);
// A library search: albums, artists, then songs found for the text within the kind (empty: a
// typed search) and the scope playlist (empty: the source). With `play` the found tracks play as
// a new playlist and the list stays as it is.
void LoadSearch(const QString& text, const QString& kind, const QString& scope, bool play);
// The selected row's title searched within its kind, in the current level's playlist.
void SearchSelection(bool play);
// Remembers the list's selection for the current path.
void StoreListSelection();

// ---- Row actions: every way of choosing a row ends in FireListAction; a row's buttons arrive in
// ListButtonAction.
void FireListAction();
void ListButtonAction(int row, const QString& type);
// Plays the row (-1: the selected one), or adds it when it offers only an add button.
void PlayFromList(int row);
// In a freshly opened level: a random row plays, then the previous level shows again.
void SelectRandomAndPlay();
// In a freshly opened level: the first unplayed row (or the first row) plays.
void SelectFirstUnplayedAndPlay();
// The draw of SelectRandomAndPlay, in [0, 1); tests set their own.
inline std::function<double()> RandomUnit;
// The row's track (-1: the selected row) to the add target.
void AddFromList(int row);
// Adds the track when `checked` (a playlist id, empty: always) can take it; else offers a new
// playlist, or shows the refusal in kiosk mode.
void AddTrackToPlaylist(const QString& track, const QString& playlist, const QString& checked);
// Shows a playlist (no track), a track's file, or a track within a playlist in the player.
void RevealTrack(const QString& playlist, const QString& track, bool inFinder);
// Switches the row's track's check box in the player. The row's mark follows when the player has
// answered, if the row still shows that track then; the window does not wait for the answer.
void ToggleCheckedFromList(int row);

// ---- Order helpers (pure functions of their arguments).
void ReverseOrder(std::vector<qint64>& values);
void ReverseOrder(QStringList& values);
// Keeps the first of titles equal but for letter case; counts get the number of occurrences of each.
void StripDuplicates(QStringList& titles, std::vector<qint64>& counts);
// As above; a kept title's flag is set when any of its occurrences had it. Missing flags are unset.
void StripDuplicates(QStringList& titles, std::vector<qint64>& counts, std::vector<bool>& flags);

// ---- The search field and the local filter (BrowserSearch.cpp).
// The field holds the user's text (black), not the grey cue.
bool SearchHasUserText();
// Back to the grey cue "Search", the filter removed and, with the panel open, the list focused;
// nothing when the cue shows already.
void ClearSearch();
// Typing filters the rows shown (true) or searches the library (home and result lists).
bool SearchShouldFilter();
// Shows the rows whose title, subtitle or note holds the text (letter case ignored); every row for
// the empty text. Rows stay in place and the selection is left alone.
void FilterList(const QString& text);
// Searches the library for the selected row's title within its kind, or plays what it finds.
void SearchSelection(bool play);

// ---- Keys (BrowserKeyHandling.cpp): true when the key was used.
bool HandleKey(const QString& key, bool remote);

// ---- View, remembered selection, reload marks and the bar's redraw (BrowserView.cpp).
void SetGridView(bool grid);
// The default view, then the row remembered for this path; at the end of every list loader.
void LoadListViewSetting();
// The view mode alone (grid or list), for a list that has no remembered selection to restore.
void ApplyViewMode();
void ClearBrowserGridView();
void StoreListSelection();
void DelayedNavRedraw();
// Marks the first level showing that playlist for a rebuild when it is next shown.
void HistorySetPlaylistForReload(const QString& playlistID);
// A marked level shown: its rebuild is armed.
void HistoryCheckForReload();
// The delayed rebuild's firing: false while arrived artwork waits, so it fires again.
bool DelayedReloadAction(bool artworkWaiting);

// ---- Reload (BrowserReload.cpp): the whole path rebuilt from fresh lists, the place kept.
// Asked for while the pane walks to a song, the rebuild waits for the walk to end (see
// ReloadAfterWalk): it would empty the level whose rows the walk waits for, and lose the walk.
void ReloadList();
// A rebuild of the path is under way, waiting on the player.
bool Reloading();
// Once no rebuild runs: at once when none does. A walk to a song waits for the one under way,
// which would otherwise go on after the walk began and empty the levels the walk opens.
QCoro::Task<> RebuildEnded();
// The walk to a song has ended: a rebuild asked for meanwhile runs now. Its failure has no caller
// left to take it and is logged.
void ReloadAfterWalk();

// ---- Work of the browser's other parts, called here and filled by that work.
void UpdateHighlights(bool redraw, int scrollMode);
// Rows just put into `list` were indexed where they were built (see BrowserHighlightIndex): they
// stand behind `offset` rows of the list's own, of which the first `leading` are indexed now. The
// highlights then follow a track change through the index until the list's rows change.
void TakeHighlightIndex(LargeList* list, std::shared_ptr<BrowserHighlightIndex> index, int leading, int offset);
// A level's index goes with its rows into the history and comes back with them: the index of the
// list's rows now and their marks, if one fits them; kept beside the state the rows went into; and
// the one kept for a state (looked up before the list takes the state back), taken up again once
// the list holds that state's `rowCount` rows.
BrowserHighlightMarks HighlightIndexOfList();
void KeepHighlightIndex(const LargeListState& state, BrowserHighlightMarks marks);
BrowserHighlightMarks KeptHighlightIndex(const LargeListState& state);
void ResumeHighlightIndex(BrowserHighlightMarks marks, int rowCount);
void LoadSearch(const QString& text, const QString& kind, const QString& target, bool play);
void FireListAction();
void PlayFromList(int row);
// The list's transition: the look now as the start frame, then the animation to the new look.
void ListAnimationStart();
void ListAnimationFinish(bool slideLeft);

// Forgets the history and the open flag, as at the start of a run (for tests).
void ResetForTest();

}  // namespace Browser
