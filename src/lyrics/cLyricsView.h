#pragma once
#include <QList>
#include <QStringList>
#include <functional>

class QMimeData;

#include "controls/cDisplayCanvas.h"
#include "lyrics/LyricsHeaderLayout.h"
#include "lyrics/LyricsTextLayout.h"

// The lyrics and description pane: the cleaned text in lines, a header with two tabs and its
// buttons, its own scroll bar and a karaoke highlight. It never talks to the player: it tells its
// owner what the user did and asks it the questions below. Positions inside are back-buffer
// pixels (points times retinaMultiple).
class cLyricsView : public cDisplayCanvas {
  Q_OBJECT
  // Height of the header before scaling.
  Q_PROPERTY(int NavHeight MEMBER NavHeight)
  // Height kept free below the text.
  Q_PROPERTY(int FooterSpace MEMBER FooterSpace)
  Q_PROPERTY(bool BorderLeft MEMBER BorderLeft)
  Q_PROPERTY(bool BorderBottom MEMBER BorderBottom)
  Q_PROPERTY(bool KaraokeMode MEMBER KaraokeMode)
  Q_PROPERTY(double playbackProgress MEMBER playbackProgress)
  // While True the pane paints without anti-aliasing.
  Q_PROPERTY(bool FastResize MEMBER FastResize)
  // The interface scale as a multiplier (1 at 100 %); read on every paint.
  Q_PROPERTY(double ScaleMultiplier MEMBER ScaleMultiplier)
  // The header flag: set while the pointer is over the pane left of the scroll bar.
  Q_PROPERTY(bool HeaderShown MEMBER HeaderShown)
  // Painted while the pane has no text.
  Q_PROPERTY(QString EmptyMessage MEMBER EmptyMessage)
  // The text last given to the pane.
  Q_PROPERTY(QString sRawText MEMBER sRawText)
  // True while the scroll bar is dragged.
  Q_PROPERTY(bool bIsScrolling MEMBER bIsScrolling)

 public:
  explicit cLyricsView(QWidget* parent = nullptr);

  int NavHeight = 30;
  int FooterSpace = 0;
  bool BorderLeft = false;
  bool BorderBottom = false;
  bool KaraokeMode = false;
  double playbackProgress = 0;
  bool FastResize = false;
  double ScaleMultiplier = 1;
  bool HeaderShown = false;
  QString EmptyMessage;
  QString sRawText;
  bool bIsScrolling = false;

  // ---- Text (cLyricsView_Text.cpp).
  // A different text is cleaned, split into lines, scrolled to the top and loses its karaoke
  // line; the very same text does nothing (another letter case is a different text).
  void SetText(const QString& text);
  QString Text() const { return sRawText; }
  void Clear();
  bool HasHTML() const { return bHasHTML; }
  const QString& DisplayText() const { return sText; }
  const QStringList& Lines() const { return textLines; }
  // Changes the header flag; a change redraws.
  void SetHeaderShown(bool shown);
  // The header's height in points as last painted.
  int HeaderHeight() const;
  // Drops the pictures drawn in the present colours; the next paint renders them again.
  void ClearCache();

  // ---- Scrolling (cLyricsView_Input.cpp).
  double Scroll() const { return dScroll; }
  // Kept within 0 to 1; a value that is not a number changes nothing.
  void SetScroll(double x);
  bool IsScrolling() const { return bIsScrolling; }
  // Glides to the target over 7 ticks on a timer, then sets it exactly.
  void ScrollWithAnimation(double target);
  int TimeSinceManualScroll() const;
  int LastManualScrollTime() const { return iLastManualScroll; }

  // The pane paints through a back buffer at the display's resolution and takes text drops.
  void OpenControl() override;

  // Geometry left by the last paint, for the input handlers and the window.
  struct Geometry {
    int headerHeight = 0;
    int textHeight = 0;
    int scrollMax = 0;
    bool scrollBarVisible = false;
    int scrollbarX = 0;
    int scrollerWidth = 0;
    int thumbLength = 0;
    int thumbTop = 0;
    int thumbTravel = 0;
  };
  const Geometry& geometry() const { return geo; }
  const QList<LyricsHeaderLayout::Record>& ButtonRecords() const { return records; }
  QString PressedButton() const { return sPressedButton; }
  // The lines painted lit by the last paint (karaoke), by index.
  const QList<int>& LitLines() const { return litLines; }
  // The line of the empty view's message and its text size, as last painted.
  QString PaintedMessage() const { return paintedMessage; }
  int PaintedMessageSize() const { return paintedMessageSize; }

  // ---- Input, in points relative to the view (cLyricsView_Input.cpp).
  bool Event_MouseDown(int x, int y, bool contextual);
  void Event_MouseDrag(int x, int y);
  void Event_MouseUp(int x, int y);
  void Event_MouseMove(int x, int y);
  void Event_MouseExit();
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
  bool Event_KeyDown(const QString& key);

  // ---- Drops (cLyricsView_Drop.cpp). Enter answers True to refuse the drag.
  bool Event_DragEnter(const QMimeData* item);
  void Event_DragExit();
  void Event_DropObject(const QMimeData* item);
  bool DragOverHighlight() const { return bDragOverHighlight; }

 Q_SIGNALS:
  // A header button was clicked (tag, and its lower left corner in the pane).
  void ButtonClicked(const QString& tag, int x, int y);
  // Text dropped on the pane or pasted through its contextual menu.
  void TextDropped(const QString& text);

 public:
  // The owner's answers; unset, each answers False (nothing refused, left out or disabled).
  // Asked when a drag enters the pane: True refuses it.
  std::function<bool()> DropText;
  // Asked for each header button while painting: True leaves it out.
  std::function<bool(const QString& tag)> PreventButton;
  // Asked when the contextual menu is built: True disables Paste and Clear.
  std::function<bool()> PreventEdit;
  // Kiosk mode: the header shows only a label, and header clicks, the menu and the header flag
  // rest. Unset reads the application's kiosk query.
  std::function<bool()> KioskMode;
  // Pops the contextual menu up and answers the chosen tag ("" for none); unset shows a real menu.
  std::function<QString(const QList<QPair<QString, bool>>& items, int x, int y)> ChooseMenuItem;

 protected:
  void PaintArea(Graphics& g, const QRect& area) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // cLyricsView_Paint.cpp
  void Event_Paint(Graphics& g, int x, int y, int w, int h);
  void PaintEmpty(Graphics& g, int x, int y, int w, int h, int header, int fitted);
  void PaintText(Graphics& g, int x, int w, int h, int thumbWidth);
  void PaintScrollBar(Graphics& g, int w, int h, int textScaled);
  int GetTextScaled(const Graphics& g) const;
  // cLyricsView_Header.cpp
  void PaintHeader(Graphics& g, int w, int header, int fitted);
  PicturePtr GetBack(int height, bool pressed);
  PicturePtr GetButton(const QString& tag, const QString& title, int height, int textSize, bool pressed, bool enabled);
  void BuildSelector(int height, int textSize);
  void UpdateRecords(const QList<LyricsHeaderLayout::Record>& fresh);
  QString MouseInButton(int x, int y) const;
  void DoButtonClicked(const QString& tag);
  // cLyricsView_Input.cpp
  void ScrollFromY(int y);
  void UpdateManualScrollTime();
  void ShowContextMenu(int x, int y);
  bool InKiosk() const;
  void SetPressed(const QString& tag);

  QString sText;
  QStringList textLines;
  bool bHasHTML = false;
  double dScroll = 0;
  Geometry geo;
  int contentHeight = 0;
  LyricsTextLayout layout;
  QList<int> litLines;
  QString paintedMessage;
  int paintedMessageSize = 0;

  QList<LyricsHeaderLayout::Record> records;
  QString sButtonClicked;
  QString sPressedButton;
  struct CachedButton {
    QString tag;
    QString title;
    bool pressed = false;
    bool enabled = false;
    PicturePtr picture;
  };
  QList<CachedButton> buttonCache;
  QStringList sSelector;
  QList<int> iSelectorWidth;
  QString sSelectorSelected;
  PicturePtr pSelector;
  PicturePtr pSelGrad;
  PicturePtr pNormGrad;
  PicturePtr pBack;
  PicturePtr pScrollback;
  PicturePtr pScroller;

  bool bClickedScrollbar = false;
  int iMouseOffsetY = 0;
  bool bJumpToScroll = false;
  qint64 iLastManualScroll = 0;
  bool bDragOverHighlight = false;
};
