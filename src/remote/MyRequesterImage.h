#pragma once
#include <QByteArray>

#include "remote/http/MyHTTPServerRequestHandler.h"

// "/apple-touch-iphone.jpg": the product logo as a JPEG, for a phone's home screen. Made anew for
// every request (it is asked for rarely), at the logo's own size and the lowest quality.
class MyRequesterImage : public MyHTTPServerRequestHandler {
 public:
  static constexpr int kJpegQuality = 1;

  void HandleRequest(MyHTTPServerRequestContext& context) override;

  // The icon's bytes; throws when the logo cannot be had.
  static QByteArray IconJpeg();
};
