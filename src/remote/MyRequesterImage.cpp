/*
 * Serves the logo as a JPEG encoded anew for each request, from the image given at construction or
 * else from the bundle's picture. A logo that cannot be had travels as a null image until IconJpeg
 * throws.
 */
#include "remote/MyRequesterImage.h"

#include <QBuffer>
#include <QPainter>
#include <stdexcept>

#include "core/BundlePictures.h"
#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"

QImage MyRequesterImage::LogoImage() {
  const PicturePtr logo = _x_Logo_VarnoliteLarge::Logo_VarnoliteLarge();
  if (!logo || logo->Image().isNull()) return {};
  return logo->Composite();
}

QByteArray MyRequesterImage::IconJpeg() { return IconJpeg(LogoImage()); }

QByteArray MyRequesterImage::IconJpeg(const QImage& logo) {
  if (logo.isNull()) throw std::runtime_error("no logo picture");
  QImage icon(logo.size(), QImage::Format_RGB32);
  // JPEG has no transparency, so the see-through parts of the logo come out white.
  icon.fill(Qt::white);
  {
    // The painter's scope ends before the image is saved, so the drawing is finished by then.
    QPainter painter(&icon);
    painter.drawImage(0, 0, logo);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!icon.save(&buffer, "JPG", kJpegQuality)) throw std::runtime_error("JPEG encoding failed");
  return bytes;
}

void MyRequesterImage::HandleRequest(MyHTTPServerRequestContext& context) {
  context.Headers.Set("Content-Type", MyHTTPServerModule::HTTPMimeString(QStringLiteral("jpg")));
  // A throw here leaves the handler before the status is set to 200.
  context.Print(logo_ ? IconJpeg(*logo_) : IconJpeg());
  context.StatusCode = 200;
}
