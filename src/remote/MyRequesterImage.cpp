#include "remote/MyRequesterImage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "core/BundlePictures.h"
#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"

QByteArray MyRequesterImage::IconJpeg() {
  const PicturePtr logo = _x_Logo_VarnoliteLarge::Logo_VarnoliteLarge();
  if (!logo || logo->Image().isNull()) throw std::runtime_error("no logo picture");
  const QImage shown = logo->Composite();
  QImage icon(shown.size(), QImage::Format_RGB32);
  icon.fill(Qt::white);
  {
    QPainter painter(&icon);
    painter.drawImage(0, 0, shown);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!icon.save(&buffer, "JPG", kJpegQuality)) throw std::runtime_error("JPEG encoding failed");
  return bytes;
}

void MyRequesterImage::HandleRequest(MyHTTPServerRequestContext& context) {
  context.Headers.Set("Content-Type", MyHTTPServerModule::HTTPMimeString(QStringLiteral("jpg")));
  context.Print(IconJpeg());
  context.StatusCode = 200;
}
