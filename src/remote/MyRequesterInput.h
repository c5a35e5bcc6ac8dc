#pragma once
#include <QString>
#include <functional>

#include "remote/http/MyHTTPServerRequestHandler.h"

// "/input": one key action of the remote page ("left_start", "play_end" ...). The answer is always
// "<html></html>" with status 200, except that a request another site's page made is refused with
// 403 and does nothing.
//
// The action goes to `perform` from the serving thread's event loop right after the answer is
// queued, not inside the request: where the server runs on the window's thread (tests), a key may
// open a modal window (a question, a password), whose nested event loop would otherwise run inside
// this connection's read handler and re-enter it. The web remote's `perform` hands the action to the
// window's thread (RemoteCommandQueue).
class MyRequesterInput : public MyHTTPServerRequestHandler {
 public:
  using Perform = std::function<void(const QString& action)>;
  explicit MyRequesterInput(Perform perform) : perform_(std::move(perform)) {}

  void HandleRequest(MyHTTPServerRequestContext& context) override;

 private:
  Perform perform_;
};
