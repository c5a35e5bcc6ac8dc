#pragma once
#include <QPoint>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "controls/PathNavigatorDelegate.h"
#include "controls/PathNavigatorGeometry.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

// The browser's navigation bar: the action menu button, the path levels as overlapping tabs and
// the frame of the search box, drawn at device pixels into a buffer of its own. It takes no
// focus. A release over the level that was pressed, or a level chosen in the action menu, raises
// ActionPath; the window lays its search field over the frame on UpdateSearchBoxPosition.
class PathNavigator : public Canvas {
  Q_OBJECT
  // The selected path level.
  Q_PROPERTY(int iSelected MEMBER iSelected)
  // 0 no search box, 1 a search box, 2 a search box whose field has the focus.
  Q_PROPERTY(int SearchField MEMBER SearchField)
  Q_PROPERTY(bool HasBackground MEMBER HasBackground)
  // While True, Redraw and the bar's drawing do nothing.
  Q_PROPERTY(bool IgnoreRedrawRequest MEMBER IgnoreRedrawRequest)
  // A one-pixel line in the theme's border colour at the left edge.
  Q_PROPERTY(bool BorderLeft MEMBER BorderLeft)
  Q_PROPERTY(bool BackEnabled MEMBER BackEnabled)
  Q_PROPERTY(bool ForwardEnabled MEMBER ForwardEnabled)

 public:
  using ButtonTable = PathNavigatorGeometry::ButtonTable;
  using Delegate = PathNavigatorDelegate;

  explicit PathNavigator(QWidget* parent = nullptr);
  // What the bar asks of the browser that owns it; null leaves the bar on its own.
  void SetDelegate(Delegate* delegate) { delegate_ = delegate; }
  void OpenControl() override;

  bool BackEnabled = false;     // read by nothing: the bar has no back button
  bool ForwardEnabled = false;  // read by nothing: the bar has no forward button
  int iSelected = 0;
  int SearchField = 0;
  PicturePtr pSearch;  // the search box frame, three bands: unused, without focus, focused
  bool HasBackground = false;
  bool IgnoreRedrawRequest = false;
  PicturePtr pNav;  // the path strip before squeezing
  bool BorderLeft = false;

  // The path's titles (index 0 the home level) and the level shown. Titles equal to the present
  // ones letter case aside keep their pictures.
  void SetPathList(const QStringList& titles, int selected);
  const QStringList& PathList() const { return sPathList; }
  void Redraw();
  // Drops the pictures drawn in the theme's colours; the next paint makes them anew.
  void ClearCaches();
  // The search box inside the bar as last drawn: its left edge and its field's height in points,
  // and the text size that fits it.
  int GetSearchBoxX() const;
  int SearchBoxHeight() const;
  int SearchBoxTextSize() const { return iSearchBoxTextSize; }
  // The right end of the last registered button, in pixels; 0 before the first draw.
  qint64 PathMaxX() const;
  void UpdateSearchX(Graphics& buffer);

  // The paint: draws the whole bar and raises UpdateSearchBoxPosition.
  void PaintBar(Graphics& g);
  // Draws the bar into its buffer and copies the band from `left` to `left + width` points to g.
  void DoDraw(Graphics* g, int left, int width);
  // Paints a button face into the picture and its mask; `arc` -1 for half the picture's height.
  void RenderButton(const PicturePtr& picture, bool pressed, int arc);
  // Makes sure every level has its two pictures at the width it gets within `maxWidth`.
  void RenderPathButtons(qint64 maxWidth);

  // What the last draw left, for the mouse code and for tests.
  const ButtonTable& Buttons() const { return buttons; }
  int ButtonCode(int x, int y) const { return MouseInButton(x, y); }
  int ButtonDown() const { return iButtonDown; }
  int RetinaMultiple() const { return retinaMultiple; }
  qint64 SearchXPixels() const { return SearchX; }
  qint64 ButtonHeightPixels() const { return iButtonHeight; }
  PicturePtr LevelPicture(int level, bool pressed) const;
  PicturePtr ActionPicture(bool pressed) const { return pButtonAction[pressed ? 1 : 0]; }
  const PicturePtr& Buffer() const { return pBuffer; }

  // Shows the menu at a screen position (-1: the pointer's) and carries out the choice. Replaceable
  // so that tests can answer it instead of a person: it gets the items and returns the one chosen,
  // or -1. Unset, the menu is shown with QMenu::exec.
  void OpenMenu(int x, int y);
  std::function<int(const std::vector<PathNavigatorGeometry::MenuItem>& items, QPoint at)> ChooseMenuItem;

 Q_SIGNALS:
  // Declared for the owner, never raised: the bar has no back, forward or close button.
  void ActionBack();
  void ActionNext();
  void ActionClose();
  // A path level chosen on the bar or from the action menu.
  void ActionPath(int level);
  // Raised at every paint so that the window can place its search field.
  void UpdateSearchBoxPosition();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool HandleMouseDown(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseUp(int x, int y) override;

 private:
  Delegate* delegate_ = nullptr;
  int MouseInButton(int x, int y) const;
  bool LevelOpaqueAt(int level, qint64 x, qint64 y) const;
  void DrawButton(int code);
  void ResetIdle();
  int FitTextSize(Graphics& g, int height) const;
  void StretchBack(Graphics& g, int x, int width, int height);
  void EnsureBack(qint64 H);
  PicturePtr ActionButtonPicture(int s, qint64 h);
  PicturePtr LevelPictureBuilt(int level, qint64 w, qint64 h, bool pressed, double textSize);
  void DrawStrip(Graphics& B, const PathNavigatorGeometry::Bar& bar, qint64 x, qint64 w);
  void DrawSearchFrame(Graphics& B, const PathNavigatorGeometry::Bar& bar, qint64 x, qint64 w, qint64 stripEnd);

  PicturePtr pBack;
  std::array<PicturePtr, 3> pButtonBackNext;  // no back or forward button is drawn
  std::vector<PicturePtr> pPath;
  std::vector<PicturePtr> pPathDown;
  // The label each level's pictures were built with: a new label of the same width needs them anew.
  std::vector<QString> pathPictureLabels_;
  QStringList sPathList;
  ButtonTable buttons;
  int iPressedButton = PathNavigatorGeometry::kNoButton;
  qint64 SearchX = 0;
  qint64 iButtonHeight = 0;
  std::array<PicturePtr, 2> pButtonAction;
  PicturePtr pActionCache;
  PicturePtr pAction;
  int iButtonDown = PathNavigatorGeometry::kNoButton;
  PicturePtr pBuffer;
  int retinaMultiple = 1;
  int iSearchBoxTextSize = 0;
  bool contextClick_ = false;  // the press being handled is a contextual click
};
