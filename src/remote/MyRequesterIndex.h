#pragma once
#include "remote/http/MyHTTPServerRequestHandler.h"

// "/index.html" (and "/"): the remote page, as stored in the bundle.
class MyRequesterIndex : public MyHTTPServerRequestHandler {
 public:
  void HandleRequest(MyHTTPServerRequestContext& context) override;
};
