#pragma once
#include <QIcon>
#include <QRect>

#include "platform/Picture.h"

// The dock tile of the original, here the application's window icon: a square picture the
// program draws into (the current artwork on the dock logo) and then shows, or resets to the
// application's normal icon.
class DockTile {
 public:
  static constexpr int kSide = 256;

  explicit DockTile(int side = kSide);

  // The drawing surface; nullptr when the picture could not be made. The picture is made on the
  // first request: a run whose tracks have no artwork never needs it, and the start does not wait
  // for it.
  Graphics* Surface();
  int Width() const { return side_; }
  int Height() const { return side_; }
  const PicturePtr& Tile() const { return tile_; }

  // Shows what has been drawn as the application's icon.
  void UpdateNow();
  // Shows the normal icon again.
  void ResetIcon();
  void SetNormalIcon(const QIcon& icon) { normalIcon_ = icon; }
  bool ShowsNormalIcon() const { return showsNormal_; }

 private:
  int side_;
  PicturePtr tile_;
  QIcon normalIcon_;
  bool showsNormal_ = true;
};

// Where the dock drawing puts things on a W x H tile: the black square, 815/1024 of the width,
// centred; and the artwork fitted into a square of that side, keeping its shape, centred on the
// tile. Positions are truncated toward zero.
struct DockTileLayout {
  QRect square;
  QRect art;
};
DockTileLayout LayoutDockTile(int tileWidth, int tileHeight, int artWidth, int artHeight);
