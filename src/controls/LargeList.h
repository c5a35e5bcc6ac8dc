#pragma once
#include <functional>
#include "platform/Canvas.h"
#include "platform/Picture.h"

// The list and grid control of the library browser and the radio lists.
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
  Q_PROPERTY(QString EmptyMessage MEMBER EmptyMessage)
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
  explicit LargeList(QWidget* parent = nullptr) : Canvas(parent) {}

  bool AlternatingRows = false;
  bool AutofitRows = false;
  bool SurpressDrawEvents = false;
  bool IgnoreRedrawRequest = false;
  bool PreventDeleteAllRows = false;
  bool FastResize = false;
  bool ShowLaunchButton = false;
  QString ButtonHighlighted;
  QString EmptyMessage;
  QString EmptyMessageSub;
  int Progress = 0;
  int FooterSpace = 0;
  double Scale = 0;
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

  // Index of the last row; -1 while the list is empty.
  int ListUbound() const { return -1; }
  // The selected row as the list shows it; -1 for none.
  int ListIndexAsDisplayed() const { return -1; }
  void SelectNextItem(bool wrap) {}
  // Drops the row pictures drawn in the present colours (none are kept yet).
  void ClearCache() {}
  // True while the list or grid is being drawn.
  bool IsDrawing() const { return false; }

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
};
