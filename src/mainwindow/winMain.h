#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <string_view>

#include "airplay/airplayMenuContainer.h"
#include "app/VarnoliteWindow.h"
#include "controls/LargeList.h"
#include "controls/MessageOverlay.h"
#include "controls/PathNavigator.h"
#include "controls/PlayerPosition.h"
#include "controls/RateControl.h"
#include "controls/StartupOverlay.h"
#include "controls/TrackInfoDisplay.h"
#include "controls/VirtualKeyboard.h"
#include "controls/cButtonBlack.h"
#include "controls/cDisplayCanvas.h"
#include "controls/cImageButton.h"
#include "controls/cScalingSlider.h"
#include "kiosk/SuicideDialog.h"
#include "lyrics/cLyricsView.h"
#include "mainwindow/ControlDesign.h"
#include "mainwindow/OwnedByWindow.h"
#include "mainwindow/winMainMenuItems.h"
#include "mainwindow/winMainState.h"
#include "platform/Canvas.h"
#include "platform/CooperativeThread.h"
#include "platform/Picture.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

class Graphics;

using WindowTimer = OwnedByWindow<Timer>;
using WindowThread = OwnedByWindow<CooperativeThread>;

// The main window: the now-playing display with its artwork, track lines, lyrics pane, player bar,
// overlays and the library browser pane. There is one, made on first use through Instance(); it
// is built hidden and shows itself once its start has finished (tmrFinishInit). Closing it quits
// the application.
//
// Construction is table-driven (winMain_Group0.cpp, winMain_Group1.cpp): Layout applies the
// window's design values, CreateControls builds the controls, timers and threads from their
// tables and wires each event to the method named after the control and the event. The handlers
// are defined in one file per part of the program that owns them: winMain_frame.cpp (layout and
// frame), winMain_nowplaying.cpp, winMain_transitions.cpp, winMain_player.cpp (player bar and
// input), winMain_browser.cpp, winMain_lyrics.cpp, winMain_tunemarks.cpp and winMain_kiosk.cpp.
class winMain : public VarnoliteWindow, public winMainState {
  Q_OBJECT
  // The window-bounds store sets these when it restores the window's size.
  Q_PROPERTY(qint64 myWidth MEMBER myWidth)
  Q_PROPERTY(qint64 myHeight MEMBER myHeight)

 public:
  // The single main window, created (hidden) on first use, or anew after the last one closed.
  static winMain* Instance();
  static bool HasInstance();
  // Deletes the window at once; for shut-down and tests.
  static void DestroyInstance();

  // What closing the window does to end the application; by default the application quits.
  static void SetQuitHandler(std::function<void()> quit);
  // The application tells the window that it is quitting, so the window's close does not ask
  // for a quit a second time.
  static void SetApplicationQuitting(bool quitting);
  static bool ApplicationQuitting();

  ~winMain() override;

  // The content area below the menu bar. The controls lie in it and every position of the
  // window's layout is in its coordinates, (0, 0) at its top left; its size is myWidth x myHeight.
  // The window's own paint and mouse events are those of this area.
  QWidget* Content() const;

  // ---- Menu items, one accessor per item name, each looked up afresh in the shared menu bar:
  // nullptr once the item has been removed. The indexed groups take the item's index.
#define WINMAIN_MENU_ACCESSOR(name) QAction* name() const;
#define WINMAIN_MENU_ACCESSOR_INDEXED(name) QAction* name(int index) const;
  WINMAIN_MENU_ITEMS(WINMAIN_MENU_ACCESSOR, WINMAIN_MENU_ACCESSOR_INDEXED)
#undef WINMAIN_MENU_ACCESSOR
#undef WINMAIN_MENU_ACCESSOR_INDEXED

  // ---- Construction steps.
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();

  // The design tables of the control groups, in the order CreateControls builds them.
  static std::span<const ControlDesign::Group> DesignGroups();

  // Every control, timer and thread by its name (null for an unknown name).
  QObject* Control(std::string_view name) const { return registry_.Find(name); }
  // All of them in creation order, and every connection made to a handler.
  const QList<QObject*>& Controls() const { return registry_.Objects(); }
  const QList<ControlDesign::Connection>& Connections() const { return registry_.Connections(); }
  void NoteHandlerCall(int connection) { registry_.NoteCall(connection); }

  // ---- Controls of the first group.
  TrackInfoDisplay* trackView() const { return Get<TrackInfoDisplay>("trackView"); }
  OwnedByWindow<SuicideDialog>* dKioskDialog() const { return Get<OwnedByWindow<SuicideDialog>>("dKioskDialog"); }
  WindowTimer* tmrUpdatePlayerPosition() const { return Get<WindowTimer>("tmrUpdatePlayerPosition"); }
  WindowTimer* tmrMouseDrag() const { return Get<WindowTimer>("tmrMouseDrag"); }
  WindowTimer* tmrPullArtworkFromQue() const { return Get<WindowTimer>("tmrPullArtworkFromQue"); }
  WindowTimer* tmrAutoFlip() const { return Get<WindowTimer>("tmrAutoFlip"); }
  WindowTimer* tmrScreenUpdater() const { return Get<WindowTimer>("tmrScreenUpdater"); }
  WindowTimer* tmrHideCursor() const { return Get<WindowTimer>("tmrHideCursor"); }
  WindowTimer* tmrCheckID() const { return Get<WindowTimer>("tmrCheckID"); }
  WindowTimer* tmrSpeakTracks() const { return Get<WindowTimer>("tmrSpeakTracks"); }
  Canvas* cBrowser() const { return Get<Canvas>("cBrowser"); }
  PathNavigator* nav() const { return Get<PathNavigator>("nav"); }
  LargeList* list() const { return Get<LargeList>("list"); }
  TextField* editSearch() const { return Get<TextField>("editSearch"); }
  VirtualKeyboard* vKeyboard() const { return Get<VirtualKeyboard>("vKeyboard"); }
  WindowTimer* tmrSleep() const { return Get<WindowTimer>("tmrSleep"); }
  WindowTimer* tmrBezelHide() const { return Get<WindowTimer>("tmrBezelHide"); }
  StartupOverlay* stStartupInfo() const { return Get<StartupOverlay>("stStartupInfo"); }
  WindowThread* thdAmazonLookup() const { return Get<WindowThread>("thdAmazonLookup"); }
  WindowTimer* tmrSearchDelay() const { return Get<WindowTimer>("tmrSearchDelay"); }
  WindowTimer* tmrSearchlostFocus() const { return Get<WindowTimer>("tmrSearchlostFocus"); }
  WindowTimer* tmrBrowserOpenDelay() const { return Get<WindowTimer>("tmrBrowserOpenDelay"); }
  WindowTimer* tmrResizeUpdate() const { return Get<WindowTimer>("tmrResizeUpdate"); }
  WindowThread* thdLoadRows() const { return Get<WindowThread>("thdLoadRows"); }
  WindowTimer* tmrDelayLoadThread() const { return Get<WindowTimer>("tmrDelayLoadThread"); }
  WindowTimer* tmrMouseIn() const { return Get<WindowTimer>("tmrMouseIn"); }
  cDisplayCanvas* cBezel() const { return Get<cDisplayCanvas>("cBezel"); }
  WindowTimer* tmrDownloadProgress() const { return Get<WindowTimer>("tmrDownloadProgress"); }
  WindowTimer* tmrBrowserTimeout() const { return Get<WindowTimer>("tmrBrowserTimeout"); }
  RateControl* cRating() const { return Get<RateControl>("cRating"); }

  // ---- Controls of the second group.
  Canvas* cPlaybackControls() const { return Get<Canvas>("cPlaybackControls"); }
  cButtonBlack* btnBack() const { return Get<cButtonBlack>("btnBack"); }
  cButtonBlack* btnPausePlay() const { return Get<cButtonBlack>("btnPausePlay"); }
  cButtonBlack* btnNext() const { return Get<cButtonBlack>("btnNext"); }
  cImageButton* cContextualMenu() const { return Get<cImageButton>("cContextualMenu"); }
  cImageButton* cLinkMenu() const { return Get<cImageButton>("cLinkMenu"); }
  cImageButton* cVolumeButton() const { return Get<cImageButton>("cVolumeButton"); }
  cImageButton* cBrowserButton() const { return Get<cImageButton>("cBrowserButton"); }
  cImageButton* cShuffleButton() const { return Get<cImageButton>("cShuffleButton"); }
  cImageButton* cLoopButton() const { return Get<cImageButton>("cLoopButton"); }
  cImageButton* cTunemarkMenu() const { return Get<cImageButton>("cTunemarkMenu"); }
  cImageButton* cRecentMenu() const { return Get<cImageButton>("cRecentMenu"); }
  PlayerPosition* cPlayer() const { return Get<PlayerPosition>("cPlayer"); }
  cImageButton* cInfoButton() const { return Get<cImageButton>("cInfoButton"); }
  cImageButton* cGeniusButton() const { return Get<cImageButton>("cGeniusButton"); }
  MessageOverlay* cMessage() const { return Get<MessageOverlay>("cMessage"); }
  WindowTimer* tmrCheckArt() const { return Get<WindowTimer>("tmrCheckArt"); }
  WindowTimer* tmrLocalArtLookup() const { return Get<WindowTimer>("tmrLocalArtLookup"); }
  WindowTimer* tmrToolbarHideRefreshGrowHandle() const { return Get<WindowTimer>("tmrToolbarHideRefreshGrowHandle"); }
  cLyricsView* cLyrics() const { return Get<cLyricsView>("cLyrics"); }
  Canvas* cBrowserResize() const { return Get<Canvas>("cBrowserResize"); }
  Canvas* cLyricsResize() const { return Get<Canvas>("cLyricsResize"); }
  WindowTimer* tmrDelayBrowserReload() const { return Get<WindowTimer>("tmrDelayBrowserReload"); }
  WindowTimer* tmrUpdatePlayer_CheckImages() const { return Get<WindowTimer>("tmrUpdatePlayer_CheckImages"); }
  WindowTimer* tmrRevealTrackOnStart() const { return Get<WindowTimer>("tmrRevealTrackOnStart"); }
  WindowTimer* tmrUpdatePlayerProgress() const { return Get<WindowTimer>("tmrUpdatePlayerProgress"); }
  WindowTimer* tmrFinishInit() const { return Get<WindowTimer>("tmrFinishInit"); }
  Canvas* cVolumeContainer() const { return Get<Canvas>("cVolumeContainer"); }
  cScalingSlider* cVolumeSlider() const { return Get<cScalingSlider>("cVolumeSlider"); }
  Canvas* view() const { return Get<Canvas>("view"); }
  OwnedByWindow<airplayMenuContainer>* airplayMenuContainer1() const {
    return Get<OwnedByWindow<airplayMenuContainer>>("airplayMenuContainer1");
  }

  // ---- The window's own events.
  void Event_Activate();
  void Event_Deactivate();
  void Event_Resized();
  void Event_Open();
  bool Event_MouseDown(int x, int y);
  void Event_MouseDrag(int x, int y);
  void Event_MouseMove(int x, int y);
  bool Event_CancelClose(bool appQuitting);
  bool Event_KeyDown(const QString& key);
  void Event_Resizing();
  void Event_MouseExit();
  void Event_Close();
  void Event_Moved();
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
  void Event_Paint(Graphics& g, const QList<QRect>& areas);

  // ---- Control events: layout and frame (winMain_frame.cpp).
  void trackView_PaintPostBuffer(TrackInfoDisplay* control, Graphics& g);
  bool trackView_OpenLink(TrackInfoDisplay* control, int line, const QString& text, const QString& url);
  void tmrMouseDrag_Action(Timer* timer);
  void tmrScreenUpdater_Action(Timer* timer);
  void tmrHideCursor_Action(Timer* timer);
  void tmrSleep_Action(Timer* timer);
  void tmrResizeUpdate_Action(Timer* timer);
  void tmrMouseIn_Action(Timer* timer);
  void tmrToolbarHideRefreshGrowHandle_Action(Timer* timer);
  void tmrFinishInit_Action(Timer* timer);

  // ---- Control events: now-playing engine (winMain_nowplaying.cpp).
  void tmrUpdatePlayerPosition_Action(Timer* timer);
  void tmrPullArtworkFromQue_Action(Timer* timer);
  void tmrCheckID_Action(Timer* timer);
  void tmrSpeakTracks_Action(Timer* timer);
  QCoro::Task<> thdAmazonLookup_Run(CooperativeThread* thread);
  void tmrCheckArt_Action(Timer* timer);
  void tmrLocalArtLookup_Action(Timer* timer);

  // ---- Control events: track transitions (winMain_transitions.cpp).
  void tmrAutoFlip_Action(Timer* timer);
  void view_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);

  // ---- Control events: player bar, playback and input (winMain_player.cpp).
  void tmrBezelHide_Action(Timer* timer);
  void cBezel_Paint(cDisplayCanvas* control, Graphics& g, int x, int y, int width, int height);
  void tmrDownloadProgress_Action(Timer* timer);
  bool cRating_MouseDown(RateControl* control, int x, int y);
  void cRating_Changed(RateControl* control);
  bool cRating_AllowChange(RateControl* control);
  void cRating_MouseEnter(RateControl* control);
  void cRating_NeedsRedraw(RateControl* control);
  void cRating_PaintBackground(RateControl* control, Graphics& g);
  bool cPlaybackControls_MouseDown(Canvas* control, int x, int y);
  void cPlaybackControls_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);
  void btnBack_Action(cButtonBlack* control);
  void btnBack_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height);
  void btnPausePlay_Action(cButtonBlack* control);
  void btnPausePlay_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height);
  void btnNext_Action(cButtonBlack* control);
  void btnNext_PaintBackground(cButtonBlack* control, Graphics& g, int x, int y, int width, int height);
  void cContextualMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cContextualMenu_Open(cImageButton* control);
  void cContextualMenu_Action(cImageButton* control);
  void cLinkMenu_Open(cImageButton* control);
  void cLinkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cVolumeButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cVolumeButton_Open(cImageButton* control);
  bool cVolumeButton_MouseDown(cImageButton* control, int x, int y);
  void cBrowserButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cBrowserButton_Action(cImageButton* control);
  void cShuffleButton_Open(cImageButton* control);
  void cShuffleButton_Action(cImageButton* control);
  void cShuffleButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cLoopButton_Action(cImageButton* control);
  void cLoopButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cTunemarkMenu_Open(cImageButton* control);
  void cTunemarkMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cRecentMenu_Open(cImageButton* control);
  void cRecentMenu_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cPlayer_Open(PlayerPosition* control);
  bool cPlayer_MouseDown(PlayerPosition* control, int x, int y);
  void cPlayer_PaintBackground(PlayerPosition* control, Graphics& g);
  void cInfoButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cInfoButton_Action(cImageButton* control);
  void cGeniusButton_Action(cImageButton* control);
  void cGeniusButton_PaintBackground(cImageButton* control, Graphics& g, int x, int y, int width, int height);
  void cMessage_Open(MessageOverlay* control);
  void cMessage_Action(MessageOverlay* control, bool closeButton);
  void cMessage_PaintBackground(MessageOverlay* control, Graphics& g);
  void tmrUpdatePlayer_CheckImages_Action(Timer* timer);
  void tmrUpdatePlayerProgress_Action(Timer* timer);
  void cVolumeContainer_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);
  void cVolumeSlider_ValueChanged(cScalingSlider* control);
  bool cnvAirPlayMenuBackClick_MouseDown(Canvas* control, int x, int y);
  void cnvAirPlayMenuBackClick_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);
  void airplayMenuContainer1_Resized(airplayMenuContainer* control);

  // ---- Control events: library browser (winMain_browser.cpp).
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

  // ---- Control events: lyrics (winMain_lyrics.cpp).
  void cLyrics_ButtonClicked(cLyricsView* control, const QString& tag, int x, int y);
  void cLyrics_TextDropped(cLyricsView* control, const QString& text);
  bool cLyrics_DropText(cLyricsView* control);
  bool cLyrics_PreventButton(cLyricsView* control, const QString& tag);
  bool cLyrics_PreventEdit(cLyricsView* control);
  bool cLyricsResize_MouseDown(Canvas* control, int x, int y);
  void cLyricsResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);

  // ---- Control events: tunemarks, links and sharing (winMain_tunemarks.cpp).
  void cLinkMenu_Action(cImageButton* control);
  void cTunemarkMenu_Action(cImageButton* control);
  void cRecentMenu_Action(cImageButton* control);

  // ---- Control events: kiosk mode (winMain_kiosk.cpp).
  void dKioskDialog_Action(SuicideDialog* control, SuicideDialogButton* button);

  // ---- Methods the handlers above call, each defined with the part of the program that owns it.
  // Layout and frame.
  void AlignControls();
  void AlignBrowserControls();
  void AlignAirPlayMenu();
  void UpdateForFullscreen(bool recordScreen);
  void SetScreen(qint64 screen);
  void UpdateMouseIn();
  void ToggleBrowser(bool animated);
  // The window behaves as after a mouse movement: the auto-hidden items come into view.
  void DoMouseMoveUpdate();
  // Changes the interface scale (percent) and stores it in the settings.
  void SetUIScale(double scale);
  // Gives that fraction of the window to the browser pane in the current orientation.
  void SetSidebarSize(double fraction);
  void MouseDrag_BrowserResize();
  void MouseDrag_ResizeLyrics();
  // Repaints that rectangle of the window.
  void RenderRect(int x, int y, int width, int height);
  // Now-playing engine.
  void CheckID(bool forget);
  void ArmStatusPoll();
  // Handles one status text, polled or pushed by the player's track event.
  void CheckID_Step2(const QString& status);
  void CheckArtQuality();
  void CheckArtQualityNow();
  void UpdatePlayerPosition(bool force, bool fromDrag);
  void LoadArtworkWithFade(const PicturePtr& picture, bool fast);
  void SetProgress(double progress);
  bool isRadioParadise();
  // Track transitions.
  bool isDoingAnimation();
  void StartAnimation_WithPreload();
  // Player bar, playback and input.
  void SendAction(qint64 action);
  // The repeat and shuffle state of the playing playlist.
  void UpdatePlaylistInfo();
  // Lays the player bar out again.
  void UpdatePlayer(bool redraw);
  // Shows or hides the keyboard-shortcuts overlay.
  void ToggleMenu();
  // The window's key handling, also used by the backdrop windows; true when the key was used.
  bool HandleKeyDown(const QString& key);
  void ShowBezel(qint64 kind, double value);
  void ShowBezel(const PicturePtr& picture);
  void SetRating(qint64 rating);
  bool CanRate();
  void SetLoopMode(qint64 mode);
  void UpdatePlayer_CheckImages(bool force);
  void DrawImageButtonBack(QWidget* button, Graphics& g);
  void MouseDrag_PlayerPosition();
  void MouseDrag_Rating();
  void HideVolumeMenu();
  void ToggleMessageOverlay();
  // Pops the window's contextual menu up at a point on the screen.
  void OpenCMM(int x, int y);
  // Library browser.
  void CancelListLoad();
  // Reveals the playing track in the browser.
  void LocateCurrentSong(bool openBrowser);
  void ResetBrowserIdleTimer();
  // Lyrics.
  void ToggleInfo(const QString& type, bool force, bool animated);
  void ShowLyrics();
  void ShowDescription();
  // Flips the lyrics autoscroll.
  void ToggleKaraokeMode();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  winMain();

  template <class T>
  T* Get(std::string_view name) const {
    return static_cast<T*>(registry_.Find(name));
  }
  Canvas* cnvAirPlayMenuBackClick() const { return Get<Canvas>("cnvAirPlayMenuBackClick"); }

  // Raises each control's Open, in creation order, before the window's own.
  void OpenControls();
  void AttachMenuBar();

  class ContentArea;
  int MenuBarHeight() const;

  ContentArea* content_ = nullptr;
  ControlDesign::Registry registry_;
  QTimer* resizeSettle_ = nullptr;
};
