#include "platform/DockTile.h"

#include <QApplication>
#include <QPixmap>
#include <algorithm>

#include "platform/Graphics.h"

DockTile::DockTile(int side) : side_(side) {}

Graphics* DockTile::Surface() {
  if (!tile_) tile_ = Picture::CreateAlpha(side_, side_);
  return tile_ ? &tile_->Surface() : nullptr;
}

void DockTile::UpdateNow() {
  if (!tile_) return;
  tile_->Surface().End();
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(tile_->Composite())));
  showsNormal_ = false;
}

void DockTile::ResetIcon() {
  QApplication::setWindowIcon(normalIcon_);
  showsNormal_ = true;
}

DockTileLayout LayoutDockTile(int tileWidth, int tileHeight, int artWidth, int artHeight) {
  constexpr double kSquareShare = 0.7958984375;  // 815 / 1024
  const double w = tileWidth, h = tileHeight;
  const int side = static_cast<int>(w * kSquareShare);
  DockTileLayout out;
  out.square = QRect(static_cast<int>(w / 2 - side / 2.0), static_cast<int>(h / 2 - side / 2.0), side, side);
  if (artWidth > 0 && artHeight > 0) {
    const double scale = std::min(side / static_cast<double>(artWidth), side / static_cast<double>(artHeight));
    const int aw = static_cast<int>(artWidth * scale);
    const int ah = static_cast<int>(artHeight * scale);
    out.art = QRect(static_cast<int>(w / 2 - aw / 2.0), static_cast<int>(h / 2 - ah / 2.0), aw, ah);
  }
  return out;
}
