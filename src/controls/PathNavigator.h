#pragma once
#include <QStringList>

#include "platform/Canvas.h"

// The browser's navigation bar: back, forward, the path, the action menu and the search box frame.
class PathNavigator : public Canvas {
  Q_OBJECT
  // The selected path level.
  Q_PROPERTY(int iSelected MEMBER iSelected)
  // Non-zero reserves the search box at the bar's right end.
  Q_PROPERTY(int SearchField MEMBER SearchField)
  Q_PROPERTY(bool HasBackground MEMBER HasBackground)
  // While True, Redraw and the bar's drawing do nothing.
  Q_PROPERTY(bool IgnoreRedrawRequest MEMBER IgnoreRedrawRequest)
  // A one-pixel line in the theme's border colour at the left edge.
  Q_PROPERTY(bool BorderLeft MEMBER BorderLeft)

 public:
  explicit PathNavigator(QWidget* parent = nullptr) : Canvas(parent) {}

  int iSelected = 0;
  int SearchField = 0;
  bool HasBackground = false;
  bool IgnoreRedrawRequest = false;
  bool BorderLeft = false;

  void Redraw() {
    if (!IgnoreRedrawRequest) update();
  }
  // The path's titles, forward levels included, and the level shown.
  void SetPathList(const QStringList& titles, int selected) {
    pathTitles = titles;
    iSelected = selected;
  }
  QStringList pathTitles;
  // Drops the pictures drawn in the present colours (none are kept yet).
  void ClearCaches() {}
  // Geometry of the search box inside the bar, as the bar last laid it out.
  int GetSearchBoxX() const { return 0; }
  int SearchBoxHeight() const { return 0; }
  double SearchBoxTextSize() const { return 0; }

 Q_SIGNALS:
  // Mouse releases over the back, forward and close buttons.
  void ActionBack();
  void ActionNext();
  void ActionClose();
  // A path level chosen on the bar or from the action menu.
  void ActionPath(int level);
  // Raised at every paint so that the window can place its search field.
  void UpdateSearchBoxPosition();
};
