#include "controls/PopupMenuExtension.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <cmath>

namespace PopupMenuExtension {

namespace {
constexpr double kRowImageHeight = 16;
// Row images are drawn at twice their point size, so they stay sharp on double-density screens.
constexpr double kDensity = 2;
}  // namespace

QSizeF RowImageSize(QSizeF size) {
  if (size.height() <= 0 || size.width() <= 0) return QSizeF(0, 0);
  return QSizeF(size.width() / size.height() * kRowImageHeight, kRowImageHeight);
}

void AddRowWithTagAndPicture(QComboBox* menu, const QString& text, const QVariant& tag, const PicturePtr& picture) {
  if (!menu) return;
  menu->addItem(text, tag);
  if (picture) SetIcon(menu, menu->count() - 1, false, picture);
}

void SetIcon(QComboBox* menu, int row, bool isTemplate, const PicturePtr& image) {
  if (!menu || row < 0 || row >= menu->count()) return;
  if (!image) {
    menu->setItemIcon(row, QIcon());
    return;
  }
  const QSizeF points = RowImageSize(QSizeF(image->Width(), image->Height()));
  const QSize pixels(qMax(1, int(std::ceil(points.width() * kDensity))), int(kRowImageHeight * kDensity));
  QPixmap pixmap =
      QPixmap::fromImage(image->Composite().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(kDensity);
  QIcon icon(pixmap);
  icon.setIsMask(isTemplate);
  menu->setItemIcon(row, icon);
  // One icon size serves every row: make room for the widest image so none is shrunk.
  const QSize room(qMax(menu->iconSize().width(), int(std::ceil(points.width()))), int(kRowImageHeight));
  if (room != menu->iconSize()) menu->setIconSize(room);
}

}  // namespace PopupMenuExtension
