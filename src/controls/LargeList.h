#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/LargeListDelegate.h"
#include "controls/LargeListGridLayout.h"
#include "controls/LargeListHitTest.h"
#include "controls/LargeListInput.h"
#include "controls/LargeListMetrics.h"
#include "controls/LargeListPlacement.h"
#include "controls/LargeListRedrawQueue.h"
#include "controls/LargeListRows.h"
#include "controls/LargeListSelection.h"
#include "controls/LargeListState.h"
#include "controls/LargeListTextScroll.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

class Graphics;
class LargeListTextScrollTimer;
struct LargeListListPaint;
struct LargeListGridPaint;
class QAction;
class QMenu;

// The list and grid control of the library browser and the radio lists. Its owner adds bare rows
// (title, key, kind), a row loader completes them later through DoLoadRow, and the list repaints only
// the rows that changed: the loader never paints, it queues repaints that short timers carry out.
//
// Rows and selection live in LargeList_Rows.cpp, redraw requests in LargeList_Redraw.cpp, the paint
// entry and the launch button in LargeList_Paint.cpp, the list painter in LargeList_DrawList.cpp and
// LargeList_DrawRow*.cpp, the grid painter in LargeList_DrawGrid*.cpp, the slide and fade in
// LargeList_Animation.cpp, the saved view state in LargeList_State.cpp, the pointer in
// LargeList_Mouse.cpp and LargeList_Hover.cpp, scrolling in LargeList_Scroll.cpp, keys in
// LargeList_Keys.cpp and the row's contextual menu in LargeList_Menu.cpp.
class LargeList : public Canvas {
  Q_OBJECT
  Q_PROPERTY(bool AlternatingRows MEMBER AlternatingRows)
  Q_PROPERTY(bool AutofitRows MEMBER AutofitRows)
  // While True the list does not paint, draw single rows or repaint on focus changes.
  Q_PROPERTY(bool SurpressDrawEvents MEMBER SurpressDrawEvents)
  // While True single-row drawing, redraw requests and animations do nothing.
  Q_PROPERTY(bool IgnoreRedrawRequest MEMBER IgnoreRedrawRequest)
  // While True DeleteAllRows does nothing.
  Q_PROPERTY(bool PreventDeleteAllRows MEMBER PreventDeleteAllRows)
  Q_PROPERTY(bool FastResize MEMBER FastResize)
  Q_PROPERTY(bool ShowLaunchButton MEMBER ShowLaunchButton)
  Q_PROPERTY(QString ButtonHighlighted MEMBER ButtonHighlighted)
  // The two lines shown while the list is empty.
  Q_PROPERTY(QString EmptyMessage READ EmptyMessage WRITE SetEmptyMessage)
  Q_PROPERTY(QString EmptyMessageSub MEMBER EmptyMessageSub)
  Q_PROPERTY(int Progress MEMBER Progress)
  // Space kept free below the rows.
  Q_PROPERTY(int FooterSpace MEMBER FooterSpace)
  Q_PROPERTY(double Scale MEMBER Scale)
  Q_PROPERTY(double ScaleMultiplier MEMBER ScaleMultiplier)
  // Index of the last added row.
  Q_PROPERTY(int LastIndex MEMBER LastIndex)
  Q_PROPERTY(bool AnimIsFade MEMBER AnimIsFade)
  Q_PROPERTY(bool bNoDrag MEMBER bNoDrag)
  Q_PROPERTY(QString Header MEMBER Header)
  Q_PROPERTY(bool BorderLeft MEMBER BorderLeft)
  Q_PROPERTY(bool DoingReload MEMBER DoingReload)
  Q_PROPERTY(bool CurrentRowSubTitleNeedsTooltip MEMBER CurrentRowSubTitleNeedsTooltip)
  Q_PROPERTY(int CurrentRowSubtitleX MEMBER CurrentRowSubtitleX)
  Q_PROPERTY(int CurrentRowSubtitleY MEMBER CurrentRowSubtitleY)

 public:
  using Delegate = LargeListDelegate;

  explicit LargeList(QWidget* parent = nullptr);

  // What the list asks of the feature that owns it; null leaves the list on its own.
  void SetDelegate(Delegate* delegate) { delegate_ = delegate; }
  Delegate* delegate() const { return delegate_; }

  bool AlternatingRows = false;
  bool AutofitRows = false;
  bool SurpressDrawEvents = false;
  bool IgnoreRedrawRequest = false;
  bool PreventDeleteAllRows = false;
  bool FastResize = false;
  bool ShowLaunchButton = false;
  QString ButtonHighlighted;
  QString EmptyMessageSub;
  int Progress = 0;  // percent shown with the empty message; -2 none
  int FooterSpace = 0;
  double Scale = 0;  // kept only for the saved view state
  double ScaleMultiplier = 0;
  int LastIndex = 0;
  bool AnimIsFade = false;
  bool bNoDrag = false;
  QString Header;
  bool BorderLeft = false;
  bool DoingReload = false;
  bool CurrentRowSubTitleNeedsTooltip = false;
  int CurrentRowSubtitleX = 0;
  int CurrentRowSubtitleY = 0;

  // The rows, column by column; the owner fills a new row's other fields at LastIndex.
  LargeListRows rows;
  // The painters' geometry of the last paint.
  LargeListMetrics metrics;
  // Pixel multiple of the last paint's surface; 1 from the opening until the first paint.
  int retinaMultiple = 0;
  // Icon edge in device pixels of the last paint.
  int IconWH = 0;
  // A list-change transition runs: paints show its frame and redraw requests wait.
  bool bAnimationActive = false;
  // Tick at which the running single-row repaint began; 0 when none runs.
  qint64 iDoingDraw = 0;
  // The pointer and keyboard state between events.
  LargeListInput input;
  // While a drag selection holds the pointer beyond the top or bottom edge, repeats the last drag
  // step every tick: the window system reports no moves while the pointer stands still.
  QTimer tmrDragOutside;
  // Pictures the painters cache, dropped by ClearCache when the colours change.
  PicturePtr pScroller, pNoIcon, pHighlight, pHighlightGrid;
  // The finished row buttons and markers (LargeList_Pictures.cpp), made at the icon size in device
  // pixels; painters only scale them into place. The unplayed dot is made once for the control.
  PicturePtr pButtonGradientOverlay, pUnplayed;
  PicturePtr pButtonPlay, pButtonPlayDark, pButtonAdd, pButtonAddDark, pButtonRemove, pButtonRemoveDark;
  PicturePtr pButtonFavoriteAdd, pButtonFavoriteAddDown, pButtonFavoriteRemove, pButtonFavoriteRemoveDown;
  // The icon size and kiosk mode the button pictures were last made for.
  int lastCacheIconSize = 0;
  bool LastDrawWasKiosk = false;
  // The list painter's own pictures: the check-box looks (checked, empty; grey, then white for the
  // selected row), made once each for the life of the control, and the directory arrow.
  std::array<PicturePtr, 4> pCheckbox;
  PicturePtr pDirectoryArrow;
  // The add-kind picture the grid painter drew on the hovered tile; its mask decides hover hits.
  PicturePtr pButtonAddRef;
  // Icon edge in device pixels the cached row icons were scaled to.
  int iLastIconWH = 0;
  // The buttons a paint registers (the launch button), with where it drew them: -1 four times when
  // not shown. Only enabled ones are found under the pointer.
  struct RegisteredButton {
    QString type;
    int x = -1, y = -1, w = -1, h = -1;
    bool enabled = false;
  };
  std::vector<RegisteredButton> registeredButtons;

  // Sets the opening values, then raises Open.
  void OpenControl() override;

  // Rows.
  virtual void AddRow(const QString& title, const QVariant& tag, const QVariant& kind, bool loaded, PicturePtr icon);
  void AddRow(const QString& title) { AddRow(title, QVariant(), QVariant(), false, nullptr); }
  // Appends rows built elsewhere (a loader's worker, say) in one step, fields and icon keys as they
  // come; an empty list takes their columns over without copying.
  void AppendRows(LargeListRows&& more);
  // Removes the rows from `first` on (a list that came in parts and must be filled again past the
  // rows it began with); a selection among them goes, the list scrolls to its top and row numbers
  // taken before name other rows now, as after DeleteAllRows.
  void RemoveRowsFrom(int first);
  // Takes over rows built elsewhere whose first ListCount() rows stand in for the list's own rows:
  // those stay as they are (selection, loaded fields and all), the others follow them.
  void AdoptRowsBehind(LargeListRows&& whole);
  // Empties the list and resets its view, then raises DeletedAllRows; nothing while
  // PreventDeleteAllRows is set.
  virtual void DeleteAllRows();
  int ListUbound() const { return rows.Ubound(); }
  // The row's bottom edge on the control as the last paint placed it; -1 when it has no place.
  int RowMaxY(int row) const { return Layout().MaxY(row); }
  int ListCount() const { return rows.Count(); }
  // Counts the emptyings of the list: a row number taken before the count changed names another row.
  quint64 RowsGeneration() const { return rowsGeneration_; }
  // Raises LoadRow for the row, then marks it loaded.
  void DoLoadRow(int row);
  // The same for an owner whose row work waits (on the player, say): awaits LoadRowAwaitable (or
  // raises LoadRow when it is unset), then marks the row loaded unless the rows were replaced or
  // the row is gone meanwhile. An exception of the owner's work passes on; the row stays not loaded.
  QCoro::Task<> DoLoadRowAsync(int row);
  PicturePtr Icon(int row) const;
  // Stores the row's icon, drops its scaled copy and hands it to the browser's icon cache.
  void SetIcon(int row, PicturePtr picture);
  // A row without a picture and not loaded yet takes the one the owner's icon cache holds under
  // the row's key, without storing it back: rows come back from a kept state without pictures.
  void TakeCachedIcon(int row);
  // The copy a row's picture is painted from at icon size `iconWH` (device pixels); none for no
  // picture. Plain picture work on the caller's pictures: a worker thread may make it
  // ahead of the paint, which then has nothing to scale on the window's thread.
  static PicturePtr ScaledRowIcon(const PicturePtr& picture, int iconWH);
  // SetIcon, keeping `scaled` (made by ScaledRowIcon for `iconWH`) as the row's copy when the list
  // still paints at that size, so the paint shows exactly what it would have scaled itself.
  void SetIconScaledAhead(int row, PicturePtr picture, PicturePtr scaled, int iconWH);

  // Selection and scrolling.
  int ListIndex() const { return selection_.Index(); }
  // Selects a row (-1 none, other values limited to the rows) and scrolls it into view; `redraw`
  // repaints what changed, `raiseEvent` raises SelectionChanged when the row changed.
  void SetListIndex(int value, bool redraw, bool raiseEvent);
  // The selected row, or -1 while it is hidden.
  int ListIndexAsDisplayed() const;
  double ScrollPosition() const { return selection_.ScrollPosition(); }
  void SetScrollPosition(double value);
  bool IsScrolling() const;
  // Scrolls the row into view at once; with `centre` into the middle, as the next whole paint
  // lays the rows out: rows changed or a size changed since the last paint centre it there.
  virtual void ScrollToRow(int row, bool centre);
  // Centres the row as ScrollToRow does, as the row the owner located for the user (the playing
  // song, walked to at a start). LocatedRow() names it, also after the paint that centred it, until
  // the user scrolls or moves the selection, a position is set (new rows, a level's kept place) or
  // another row is scrolled to: a row the owner would bring into view by itself meanwhile (one
  // remembered from the last run) gives way to it. -1 when there is none.
  void CentreLocatedRow(int row);
  int LocatedRow() const { return locatedRow_.value_or(-1); }
  // Moves the position to the target in a few ticks, repainting at each; returns when it is there.
  void ScrollWithAnimation(double target);
  // The scroll bar's thumb dragged to y.
  void ScrollFromY(int y);
  // The last paint's layout as the hit tests read it.
  LargeListLayout Layout() const;
  // Flashes the row (-1 the selected row) off and on; returns when it is done.
  void BlinkItem(int row);
  // The keyboard moves the selection to the next or previous shown row.
  void SelectItemDown(bool withSound);
  void SelectItemUp(bool withSound);
  // Hover tracking: the row and the buttons under the pointer, while no button is held.
  void HandleMouseMove(int x, int y);
  // The list's own key handling; it takes every key.
  bool HandleKeyDown(const QString& key);
  static bool CloseTo(int a, int b, int d) { return a - d < b && b < a + d; }
  // Whether a plain click at tick `now` is the second of a double click.
  static bool ClickActivates(qint64 now, qint64 lastClickTick, qint64 doubleClickTicks);
  // Whether a plain click on `row` completes a double click with the last one.
  bool CompletesPair(int row, qint64 now) const;
  // A flash shows the row off, then on, this many ticks each.
  static constexpr qint64 kBlinkTicks = 10;
  // Keyboard moves along the rows, which the grid's left and right moves are too; the selection
  // sound only when the selection moved.
  void SelectNextItem(bool playSound);
  void SelectPreviousItem(bool playSound);
  void SelectItemLeft(bool playSound);
  void SelectItemRight(bool playSound);

  // View.
  bool GridView() const { return bGridView; }
  void SetGridView(bool value);
  QString EmptyMessage() const { return mEmptyMessage; }
  // Also decides whether the empty list offers to start the player.
  void SetEmptyMessage(const QString& value);
  double ScaleMultiplierForDisplay() const { return ScaleMultiplier; }
  int IconSize() const { return IconWH; }
  bool isAnimating() const { return bAnimationActive; }
  // A frame of the control's current look at the pixel multiple of its last paint.
  QImage RenderAnimationFrame();
  // The base text size every painter scales from: it grows with the window.
  int GetTextScaled(const Graphics* g) const;
  void ClearCache();

  // The marquee of cut texts (LargeList_Marquee.cpp). Slot 0 scrolls the selected row, 1 a
  // highlighted row, 2 the row under the pointer; other slot numbers are ignored. A painter hands a
  // drawn row's texts through Draw_ScrollTitle and Draw_ScrollSubTitle (slot -1: unchanged), then
  // calls CreateTextScrollerTimer when a text was cut, else ClearTextScrollerTimer.
  std::array<QPointer<LargeListTextScrollTimer>, LargeListTextScroll::kSlots> tmrTextScroller;
  virtual void ClearTextScrollerTimer(int slot);
  void ClearTextScrollerTimerAll();
  virtual void CreateTextScrollerTimer(int slot, int row, bool scrollTitle, bool scrollSubTitle);
  // `width` is not used: the slot's timer knows how far the text has moved.
  void Draw_ScrollTitle(QString& text, int width, int slot);
  void Draw_ScrollSubTitle(QString& text, int width, int slot);

  // Repainting. Redraw repaints the whole control unless a single row is being drawn or requests
  // are ignored; the Request* calls ask for it later on the main thread, as the row loader must.
  void Redraw();
  // Clears SurpressDrawEvents and repaints if a paint came while it was set: that paint drew
  // nothing, so whatever the rows became meanwhile is not on the screen yet.
  void EndDrawSuppression();
  bool IsDrawing() const { return iDoingDraw > 0; }
  void RequestDrawItem(int row);
  void FlushDrawItemQueue();
  void RequestRedraw();
  const LargeListRedrawQueue& RedrawQueue() const { return redrawItemQueue; }
  // The pending queue flush and the pending whole redraw: single shots of 10 ms.
  QTimer tmrUpdateItems;
  QTimer tmrCallRedraw;
  // What a refresh timer does when it fires: waits while a transition runs, else serves.
  void RefreshTimerAction(QTimer* timer);

  // The cached pictures. DrawCheckCaches brings the button pictures and the placeholder up to date
  // for an icon size in device pixels, at every paint; CheckUnplayedGraphic makes the unplayed dot
  // once; GetHighlightGradient is the grey ramp the highlights are masked with; DrawCircleOutline
  // rings a circular button (leaving g's pen and colour changed).
  void DrawCheckCaches(int size);
  // The icon edge in device pixels the next paint will use with the rows and settings the list has
  // now (the view, autofit, the last paint's pixel multiple); 0 before the first paint.
  int NextIconSize() const;
  // Makes the button pictures for an icon edge ahead of the paint that needs them, kept with those
  // of the last few sizes: a list's first paint at a new size then only takes them.
  void PrepareButtonPictures(int size);
  // Whether the button pictures for an icon edge (in the current kiosk mode and colours) are made.
  bool ButtonPicturesMadeFor(int size) const;
  struct ButtonPictureSet;  // one size's button pictures (LargeList_Pictures.cpp)
  void CheckUnplayedGraphic();
  PicturePtr GetHighlightGradient(int width, int height);
  static void DrawCircleOutline(Graphics& g);

  // Painting. Draw paints an area of the control (all four -1: the whole control) as the running
  // transition's frame, the grid or the list.
  virtual void Draw(Graphics& g, int x, int y, int width, int height);
  virtual void DrawList(Graphics& g, int x, int y, int width, int height);
  virtual void DrawGrid(Graphics& g, int x, int y, int width, int height);
  // The launch button of an empty list while the player is not running, centred in the area, and
  // the table of registered buttons it lives in.
  void DrawLaunchButton(Graphics& g, int x, int y, int width, int height);
  void UpdateButton(const QString& type, int x, int y, int width, int height, bool enabled);
  // Whether the point (x, y), relative to where the picture is drawn w x h, falls on an opaque part.
  static bool MaskHitXY(const PicturePtr& picture, int x, int y, int w, int h);
  virtual void DrawAnimationFrame(Graphics& g);
  // The slide or fade between the list's look before and after its rows change as a whole: the
  // start frame before the change, the animation after it (it returns when the transition is over).
  // Paints in between show the start frame and leave the transition prepared: an owner whose rows
  // arrive later (a reply from the player) plays it when they do. AnimationCleanup ends one that
  // will not be played.
  virtual void AnimationSetStartFrame();
  // The same with a start frame taken earlier (RenderAnimationFrame), for an owner whose change is
  // made before it knows whether a transition follows; a null or wrongly sized frame is taken now.
  void AnimationSetStartLook(QImage look);
  virtual void AnimationDoAnimation(bool slideLeft);
  virtual void DoAnimationRefresh();
  void AnimationCleanup();
  // A start frame is taken and the transition not yet playing.
  bool AnimationPrepared() const;
  // Counts the start frames taken: a prepared transition is known again by it.
  quint64 AnimationGeneration() const { return animationGeneration_; }
  // The two looks, rendered at device pixels; null when no transition is prepared or playing.
  QImage pAnimFrame1, pAnimFrame2;
  bool bAnimationSlideLeft = false;
  qint64 iAnimationTargetTick = 0;  // tick at which the running transition ends
  // The rectangles a paint draws one by one; none when the region covers the whole control, which
  // the painters draw in one full pass.
  static std::vector<QRect> PaintAreas(const QRegion& region, const QSize& size);

  // The view state as stored bytes: every row and the view settings.
  QByteArray SaveState();
  void LoadState(const QByteArray& state);
  // The view state for the browser's history. TakeState moves the rows themselves into it and
  // empties the list as DeleteAllRows does (while PreventDeleteAllRows holds, the rows stay and
  // the state gets a copy); KeepState copies them and leaves the list as it is. LoadState puts a
  // state back as LoadState of its stored form would; an empty state leaves the list as it is.
  LargeListState TakeState();
  LargeListState KeepState() const;
  void LoadState(LargeListState state);

 Q_SIGNALS:
  // Events are raised by the list's own key, mouse and drawing code.
  void LoadRow(int row);
  void ButtonAction(int row, const QString& type);
  void Action();
  void DidDraw();
  void DeletedAllRows();
  void SelectionChanged();
  void SelectionExitTop();
  void SelectionExitBottom();

 public:
  // The owner's answers. Unset, a key is not consumed (False) and a row has no generic icon (null).
  std::function<bool(const QString& key)> KeyDown;
  std::function<PicturePtr(int row, int size)> GenericIcon;
  // The owner's awaitable row work for DoLoadRowAsync; unset, the plain LoadRow event is raised.
  std::function<QCoro::Task<>(int row)> LoadRowAwaitable;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void PaintHandler(Graphics& g, const QRegion& region);
  // Selects the row at a point as the user's choice.
  void ClickRow(int x, int y, bool closest);
  // The row (list) or tile (grid) at a point, from the last paint's geometry; -1 for none.
  virtual int RowAtXY(int x, int y, bool nearest);
  // Repaints one row's place of the last paint.
  virtual void DrawItem(int row);
  // Input.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y);
  void HandleMouseUp(int x, int y);
  bool HandleMouseWheel(int x, int y, double deltaX, double deltaY);
  void HandleMouseExit();
  // Which of the row's buttons a point is over; the painters know where they draw them.
  enum class RowButton { None, Play, Second };
  virtual RowButton RowButtonAt(int row, int x, int y);
  // The hover flags for the buttons under a press's own point.
  void HoverAtPress(int row, int x, int y);
  // The registered button (the launch button) at a point, empty for none, and its click.
  virtual QString MouseInButton(int x, int y);
  virtual void ClickButton(const QString& type);
  // The row's contextual menu at a screen point, and its pop-up (which waits for the choice).
  void ShowRowMenu(int row, const QPoint& at);
  virtual QAction* ExecMenu(QMenu& menu, const QPoint& at);
  // Invalidate the whole control or a part of it, without erasing.
  virtual void Refresh();
  virtual void RefreshRect(const QRect& area);
  // Moves the pixels shown in `area` by `dy` and invalidates the band they uncover (a scroll step).
  virtual void MoveRows(const QRect& area, int dy);

 private:
  Delegate* delegate_ = nullptr;
  bool paintSuppressed_ = false;  // a paint or a row repaint came while SurpressDrawEvents was set
  void SetUpRefreshTimers();
  // The view settings a state keeps, and putting them back (LargeList_State.cpp).
  LargeListState::View StateView() const;
  void ApplyStateView(const LargeListState::View& view);
  // The button pictures of recent icon sizes (newest first): a list going back and forth between the
  // home list's size and a long list's, or prepared ahead, makes each set once.
  std::vector<std::shared_ptr<const ButtonPictureSet>> buttonSets_;
  std::shared_ptr<const ButtonPictureSet> ButtonPicturesFor(int size, bool kiosk);
  // The list painter's steps (LargeList_DrawList.cpp, LargeList_DrawRow.cpp, LargeList_DrawRowText.cpp).
  void DrawListEmptyState(Graphics& g);
  void DrawListRowMetrics(LargeListListPaint& p);
  void DrawListIconCache(LargeListListPaint& p);
  void DrawListStripes(LargeListListPaint& p);
  void DrawListScrollBar(LargeListListPaint& p);
  void DrawListBackground(LargeListListPaint& p, int shownRows);
  std::pair<int, int> DrawnRowSpan(const LargeListListPaint& p, int shownRows) const;
  void DrawListRows(LargeListListPaint& p, int shownRows);
  void DrawListRow(LargeListListPaint& p);
  bool DrawListRowPlace(LargeListListPaint& p);
  void DrawListRowBackground(LargeListListPaint& p);
  void DrawListRowHighlight(LargeListListPaint& p);
  void DrawListRowIcon(LargeListListPaint& p);
  void DrawListRowMarkers(LargeListListPaint& p);
  void DrawListRowButtons(LargeListListPaint& p);
  void DrawListRowCheckbox(LargeListListPaint& p);
  void DrawListRowTexts(LargeListListPaint& p);
  void DrawListRowDivider(LargeListListPaint& p);
  PicturePtr CheckboxPicture(int k);
  // The grid painter's steps (LargeList_DrawGrid.cpp, LargeList_DrawGridTile.cpp).
  double GridTitleTextSize(Graphics& g, int itemHeight);
  void DrawGridTiles(LargeListGridPaint& p);
  void DrawGridScrollBar(LargeListGridPaint& p);
  void DrawGridTileStart(LargeListGridPaint& p);
  void DrawGridTileHighlight(LargeListGridPaint& p);
  void DrawGridTileButtons(LargeListGridPaint& p);
  void PlaceGridTileButtons(int row, int iconPoints, const QRect& art);
  void PlaceGridTileButtonsNow(int row);
  void DrawGridTileTexts(LargeListGridPaint& p);
  // The pointing hand over buttons, set only when it changes.
  void SetPointingHand(bool on);
  void SetUpInput();
  void MoveSelectionTo(int row, bool withSound);
  void DispatchRowMenuChoice(int row, const QString& kind, QAction* chosen);
  // A row number from outside that must name a row: false (and logged) when it does not.
  bool CheckRow(int row, const char* where) const;
  QByteArray NewIconKey();
  bool IsKindDirectory(const QVariant& kind);
  bool PlayerRunning();
  QByteArray IconCacheKey(int row);

  LargeListSelection selection_;
  // The text size fitted to a row height, with its line metrics, per row height, font and pixel
  // multiple: the fit counts sizes up one by one, which is too slow for every paint.
  struct TextFit {
    double size = 0, height = 0, ascent = 0;
  };
  QHash<QString, TextFit> textFitCache_;
  bool pointingHand_ = false;
  // Counts the transitions prepared: a transition that finds another one prepared (or the frames
  // gone) while it plays stops.
  quint64 animationGeneration_ = 0;
  QString mEmptyMessage;
  bool bGridView = false;
  // The press that is under way was a contextual click.
  bool pressIsContextual_ = false;
  quint64 rowsGeneration_ = 0;
  LargeListRedrawQueue redrawItemQueue;
  LargeListPlacement placement_;    // the list view's row places, kept between paints
  LargeListGridLayout gridLayout_;  // the grid view's tile places, kept between paints
  // What the list view's pixels on screen were painted for: its last whole paint, moved along by
  // the scroll steps since. A step moves these pixels only while they match the rows and size.
  struct ShownFrame {
    bool valid = false;
    int offset = 0, width = 0, height = 0, rowHeight = 0, shownRows = 0, rowsRight = 0;
    quint64 generation = 0;
  };
  ShownFrame shownFrame_;
  bool movedSinceDraw_ = false;  // the next paint completes a frame that a scroll step moved
  // The row last asked to be centred, until a whole paint has laid out the rows and size it is
  // centred in (ScrollToRow reads the last paint's layout, which may be another level's).
  std::optional<int> centreAtPaint_;
  bool CentreRowLaidOut(int height);
  std::optional<int> locatedRow_;  // see CentreLocatedRow
  void ShowScrollStep();
  bool MoveShownRows();
  std::optional<int> ScrollStepPixels();
};
