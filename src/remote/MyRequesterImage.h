#pragma once
#include <QByteArray>
#include <QImage>
#include <optional>

#include "remote/http/MyHTTPServerRequestHandler.h"

// "/apple-touch-iphone.jpg": the product logo as a JPEG, for a phone's home screen. Made anew for
// every request (it is asked for rarely), at the logo's own size and the lowest quality.
class MyRequesterImage : public MyHTTPServerRequestHandler {
 public:
  static constexpr int kJpegQuality = 1;

  // Draws the bundle's logo picture, on the thread that serves.
  MyRequesterImage() = default;
  // Draws `logo`, the logo as LogoImage took it. The bundle's pictures belong to the window's
  // thread (drawing one keeps a cache in it), so a server on a thread of its own draws its own copy.
  explicit MyRequesterImage(QImage logo) : logo_(std::move(logo)) {}

  void HandleRequest(MyHTTPServerRequestContext& context) override;

  // The logo as it is drawn; null when the logo cannot be had.
  static QImage LogoImage();
  // The icon's bytes made from `logo` (LogoImage's when not given); throws when it is null.
  static QByteArray IconJpeg();
  static QByteArray IconJpeg(const QImage& logo);

 private:
  std::optional<QImage> logo_;
};
