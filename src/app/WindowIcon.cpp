#include "app/WindowIcon.h"

#include <QImage>
#include <QPixmap>

#include "core/BundlePictures.h"
#include "core/WindowIconFiles.h"
#include "platform/Bundle.h"

namespace {

QIcon ScaledFromTheLogo() {
  QIcon icon;
  const PicturePtr logo = _x_Logo_VarnoliteLarge::Logo_VarnoliteLarge();
  if (!logo) return icon;
  // From the logo's own pixels: made through Composite(), the logo, which lives as long as the
  // program, would keep a second megabyte-sized premultiplied copy cached for nothing.
  for (const int side : WindowIconFiles::kSides)
    icon.addPixmap(QPixmap::fromImage(logo->Image().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  return icon;
}

}  // namespace

QIcon MakeWindowIcon() {
  QIcon icon;
  for (const int side : WindowIconFiles::kSides) {
    const QImage picture(Bundle::ResourcePath(WindowIconFiles::FileName(side)));
    if (picture.size() != QSize(side, side)) return ScaledFromTheLogo();
    icon.addPixmap(QPixmap::fromImage(picture));
  }
  return icon;
}
