#pragma once
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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
inline QStringList sHistoryTitle;         // shown in the navigation bar; "Home" for level 0
inline QList<QByteArray> sHistory;        // the list's saved state of each level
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
// Tick of the last request to play a random station of a radio category; 0 when none is pending.
inline qint64 RadioRandomPlay = 0;

// The window's list, navigation bar and search field; the main window sets them when it opens,
// tests set their own. Each turns null when its control is destroyed.
inline QPointer<LargeList> list;
inline QPointer<PathNavigator> nav;
inline QPointer<TextField> editSearch;

// What the browser asks of the window around its controls. The main window installs these when it
// opens; unset, no search is pending and the calls do nothing.
struct WindowHooks {
  std::function<bool()> SearchDelayPending;  // a typed search waits in its delay timer
  std::function<void()> StopSearchDelay;
  std::function<void()> CancelListLoad;      // stops the row loader
  std::function<void()> AlignBrowserControls;
  std::function<bool()> PanelVisible;        // the browser panel shows
};
inline WindowHooks window;

// ---- Opening and the history.
// The first opening: the history becomes the home level and the home list is built. Once per run.
void Open();
bool DidOpen();
bool IsVisible();
// Appends a level after the current one, dropping the forward levels; empty arguments take the
// pull triple's values.
void AddHistory(const QString& title, const QString& kind, const QString& target);
// Stores the list's state (and a non-empty title) into the current level.
void UpdateHistory(const QString& title);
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
QString GetTargetID();
bool CanChangePlaylist();
// Whether a row of that kind opens a deeper list: songs ("sng") and streams ("url") do not,
// every other kind does, no kind included. Letter case is ignored.
bool IsKindDirectory(const QString& kind);

// ---- Lists.
// Empties the list and fills it with the home rows, then makes them the only history level.
void LoadBaseList();
// Appends the user's playlists to the list being built.
void LoadPlaylists();

// ---- Order helpers (pure functions of their arguments).
void ReverseOrder(std::vector<qint64>& values);
void ReverseOrder(QStringList& values);
// Keeps the first of titles equal but for letter case; counts get the number of occurrences of each.
void StripDuplicates(QStringList& titles, std::vector<qint64>& counts);
// As above; a kept title's flag is set when any of its occurrences had it. Missing flags are unset.
void StripDuplicates(QStringList& titles, std::vector<qint64>& counts, std::vector<bool>& flags);

// ---- Work of the browser's other parts, called here and filled by that work.
void ClearSearch();
bool SearchShouldFilter();
void FilterList(const QString& text);
void UpdateHighlights(bool redraw, int scrollMode);
void HistoryCheckForReload();
void LoadListViewSetting();
void DelayedNavRedraw();
void ReloadList();
// The list's transition: the look now as the start frame, then the animation to the new look.
void ListAnimationStart();
void ListAnimationFinish(bool slideLeft);

// Forgets the history and the open flag, as at the start of a run (for tests).
void ResetForTest();

}  // namespace Browser
