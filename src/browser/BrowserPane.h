#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>

#include "browser/BrowserControls.h"
#include "browser/BrowserListDelegate.h"
#include "browser/BrowserNavDelegate.h"
#include "browser/BrowserPaneState.h"
#include "browser/BrowserWindow.h"
#include "core/TrackInfo.h"
#include "platform/Picture.h"

class Canvas;
class CooperativeThread;
class Graphics;
class LargeList;
class PathNavigator;
class TextField;
class Timer;
class VirtualKeyboard;
struct PartTestAccess;

// The main window's library browser pane: the handlers of the panel, its navigation bar, list,
// search field and on-screen keyboard, the row loader and the browser's timers.
class BrowserPane : private BrowserPaneState {
 public:
  using State = BrowserPaneState;
  // The window hands what the pane asks of it as it builds the pane.
  // It is the browser's pane from then on (Browser::Pane()), until it goes.
  explicit BrowserPane(std::unique_ptr<BrowserWindow> window);
  ~BrowserPane();
  BrowserPane(const BrowserPane&) = delete;
  BrowserPane& operator=(const BrowserPane&) = delete;
  const State& state() const { return *this; }
  // The window's answers, for the list's and the bar's delegates.
  BrowserWindow& Window() const { return w; }
  // The window hands the pane its own controls, timers and thread once it has built them.
  void TakeControls(const BrowserControls& controls) { controls_ = controls; }

  // ---- What the window's other parts ask of the pane's controls (BrowserPane_Asked.cpp).
  bool ListIsDrawing() const;
  bool ListIsScrolling() const;
  // The list draws nothing while a transition's frames run, and what changed meanwhile after.
  void HoldListDrawing();
  void ReleaseListDrawing();
  void SetFastResize(bool fast);
  void SetScaleMultiplier(double multiplier);
  // Drops the pictures drawn in the old colours.
  void ClearPictureCaches();
  // The list has the keyboard and shows.
  bool ListHasFocus() const;
  void FocusList(Qt::FocusReason reason);
  // The pane closes: a search field left empty while being edited gives the whole list back.
  void LeaveSearchOnClose();
  // The list and the navigation bar draw a border at their left (the pane at the window's right).
  void SetBorderLeft(bool border);
  // The on-screen keyboard shows, its selection on the bottom row when it appears.
  void ShowVirtualKeyboard();
  // The browser's first opening runs once the pane shows, or not while it is shut.
  void ArmFirstOpening();
  void StopFirstOpening();

  // ---- Control events.
  bool cBrowser_MouseDown(Canvas* control, int x, int y);
  bool cBrowser_KeyDown(Canvas* control, const QString& key);
  void cBrowser_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);
  void nav_ActionNext(PathNavigator* control);
  void nav_ActionBack(PathNavigator* control);
  void nav_ActionPath(PathNavigator* control, int level);
  void nav_ActionClose(PathNavigator* control);
  void nav_UpdateSearchBoxPosition(PathNavigator* control);
  bool list_KeyDown(LargeList* control, const QString& key);
  void list_LoadRow(LargeList* control, int row);
  // The row's details (its picture, a radio category's station count), waiting on the player
  // without holding up the window. The row may be gone, or another list shown, after every wait.
  QCoro::Task<> list_LoadRowAsync(LargeList* control, int row);
  void list_ButtonAction(LargeList* control, int row, const QString& type);
  void list_Action(LargeList* control);
  void list_DidDraw(LargeList* control);
  void list_DeletedAllRows(LargeList* control);
  void list_Open(LargeList* control);
  void list_SelectionChanged(LargeList* control);
  PicturePtr list_GenericIcon(LargeList* control, int row, int size);
  void list_SelectionExitTop(LargeList* control);
  void editSearch_TextChange(TextField* control);
  void editSearch_GotFocus(TextField* control);
  void editSearch_LostFocus(TextField* control);
  bool editSearch_KeyDown(TextField* control, const QString& key);
  void vKeyboard_KeyDown(VirtualKeyboard* control, const QString& key);
  void vKeyboard_SelectionExitBottom(VirtualKeyboard* control);
  void vKeyboard_GotFocus(VirtualKeyboard* control);
  void tmrSearchDelay_Action(Timer* timer);
  void tmrSearchlostFocus_Action(Timer* timer);
  void tmrBrowserOpenDelay_Action(Timer* timer);
  QCoro::Task<> thdLoadRows_Run(CooperativeThread* thread);
  void tmrDelayLoadThread_Action(Timer* timer);
  void tmrBrowserTimeout_Action(Timer* timer);
  bool cBrowserResize_MouseDown(Canvas* control, int x, int y);
  void cBrowserResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);
  void tmrDelayBrowserReload_Action(Timer* timer);
  void tmrRevealTrackOnStart_Action(Timer* timer);

  // ---- Methods.
  void CancelListLoad();
  // The player answers again: the rows whose loading found it silent (their cover asked and no
  // answer given) are loaded again as they are drawn, and a level it left unanswered is filled
  // again (BrowserListFill::RetryUnanswered).
  void RetryRowsThePlayerLeft();
  // The two walks to a track below wait for each level's rows without holding the window (a
  // stopped or busy player answers no level at once): a walk may end after the call returns, and
  // stops where it is if the user opens another level meanwhile or the window goes. While one walk
  // runs, a request for another is not taken: both would drive the same list.
  //
  // Reveals the playing track in the browser: from the home list, the rows marked as leading to it
  // are opened level after level. The argument is not used.
  void LocateCurrentSong(bool openBrowser);
  // Reveals a track record's row by the place of its playlist among the folders; the system beep
  // when it is not found and `beep` is set.
  void LocateSongInBrowser(const TrackInfo* track, bool beep);
  // A walk to a track is under way.
  bool LocatingSong() const { return locatingSong_; }
  // Selects the track's row in the list shown; false when there is none.
  bool LocateSongInBrowser_SelectTrack(const TrackInfo& track);
  // The idle time-out starts over while it applies (a time-out set, the panel open, full screen).
  void ResetBrowserIdleTimer();
  // The window's first track transition has begun: the browser may open.
  void NoteFirstAnimation();
  // The marked level shown is rebuilt 350 ms from now, or later while arrived artwork waits.
  void ArmDelayedReload();
  // Gives the search field its placeholder back and the list its unfiltered rows.
  void ClearSearch();
  // The keyboard focus is on the search field or the on-screen keyboard.
  bool FocusIsOnVirtualKeyboard() const;
  // The on-screen keyboard stays: the focus is on it or its field, or a click on the list that
  // took the focus from the field is still going on (any layout pass meanwhile keeps it too).
  bool KeepsVirtualKeyboard() const;
  // Whether the library browser has had its first opening (it builds its home list then).
  bool BrowserDidOpen() const;
  // Gives the browser module the list, navigation bar and search field it drives.
  void HandControlsToBrowser();
  // What the browser answers for the window's list and navigation bar.
  LargeListDelegate& ListDelegate() { return listDelegate_; }
  PathNavigatorDelegate& NavDelegate() { return navDelegate_; }
  // A typed search waits in its delay timer.
  bool SearchDelayPending() const;
  void StopSearchDelay();
  // The search or filter typed runs once, 250 ms from now.
  void StartSearchDelay();
  // The browser panel shows.
  bool PanelVisible() const;
  // The panel closes with its animation.
  void CloseBrowser();

 private:
  static bool IdleTimeoutApplies();
  // A click on the list that took the focus from the search field is still going on.
  bool ListClickGoesOn() const;
  QCoro::Task<> LocateCurrentSongWalk();
  QCoro::Task<> LocateSongInBrowserWalk(TrackInfo track, bool beep);
  QCoro::Task<bool> WalkToPlaylist(TrackInfo track, QPointer<QWidget> window);
  // However a walk ends, with the window still there: the next walk may start, and a rebuild held
  // back for this one runs.
  void WalkEnded();

  // The roads of a row's details by its kind (BrowserPane_RowDetails.cpp).
  void LoadGenreRow(LargeList* list, int row, bool radio);
  void LoadStationRow(LargeList* list, int row);
  // The row's cover was made for a smaller icon than the list draws now (the window grew, the
  // grid came): it is made again at the new size rather than blown up.
  static bool CoverSmallerThanDrawn(const LargeList& list, int row);
  // Each false when the player gave no answer that the row's cover needed: the row is to be
  // loaded again once it answers.
  QCoro::Task<bool> LoadAlbumRow(LargeList* list, int row);
  QCoro::Task<bool> LoadSongRow(LargeList* list, int row);
  std::unique_ptr<BrowserWindow> window_;
  BrowserWindow& w;
  BrowserControls controls_;
  Canvas* cBrowser() const { return controls_.cBrowser; }
  LargeList* list() const { return controls_.list; }
  PathNavigator* nav() const { return controls_.nav; }
  TextField* editSearch() const { return controls_.editSearch; }
  VirtualKeyboard* vKeyboard() const { return controls_.vKeyboard; }
  CooperativeThread* thdLoadRows() const { return controls_.thdLoadRows; }
  Timer* tmrDelayLoadThread() const { return controls_.tmrDelayLoadThread; }
  Timer* tmrSearchDelay() const { return controls_.tmrSearchDelay; }
  Timer* tmrSearchlostFocus() const { return controls_.tmrSearchlostFocus; }
  Timer* tmrBrowserTimeout() const { return controls_.tmrBrowserTimeout; }
  Timer* tmrDelayBrowserReload() const { return controls_.tmrDelayBrowserReload; }
  BrowserListDelegate listDelegate_;
  BrowserNavDelegate navDelegate_;
  // Counts the row loader's runs and stops: a run whose number is no longer the last has been stopped.
  quint64 loadRowsRun_ = 0;
  bool locatingSong_ = false;
  // The rows left by a silent player, of the list's rows as they were then (its emptyings count).
  struct RowsLeft {
    QPointer<LargeList> list;
    quint64 generation = 0;
    QList<int> rows;
  } rowsThePlayerLeft_;
  friend struct PartTestAccess;
};
