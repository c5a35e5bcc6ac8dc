#include "platform/DockTile.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "platform/Graphics.h"

namespace {

// The tile as an icon that hands out its one picture as it is. A plain pixmap icon files every
// size asked of it (the window system asks when the icon is set) in the application's pixmap
// cache under the picture's key, where it stays until the cache fills: with a new tile at every
// cover, each tile shown lived on long after it was replaced.
class TileIconEngine : public QIconEngine {
 public:
  explicit TileIconEngine(QPixmap tile) : tile_(std::move(tile)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->drawPixmap(rect, tile_);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (size == tile_.size() || tile_.isNull()) return tile_;
    return tile_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return tile_.size().scaled(size, Qt::KeepAspectRatio).boundedTo(tile_.size());
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {tile_.size()}; }
  QIconEngine* clone() const override { return new TileIconEngine(tile_); }
  QString key() const override { return QStringLiteral("VarnoliteDockTile"); }

 private:
  QPixmap tile_;
};

}  // namespace

DockTile::DockTile(int side) : side_(side) {}

Graphics* DockTile::Surface() {
  if (!tile_) tile_ = Picture::CreateAlpha(side_, side_);
  return tile_ ? &tile_->Surface() : nullptr;
}

void DockTile::UpdateNow() {
  if (!tile_) return;
  tile_->Surface().End();
  QApplication::setWindowIcon(QIcon(new TileIconEngine(QPixmap::fromImage(tile_->Composite()))));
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
