#pragma once

class MyHTTPServerRequestContext;

// What the server's URL table points at: an object that answers a request by setting the
// context's status code, response headers and body. An exception it throws becomes a 500 answer.
class MyHTTPServerRequestHandler {
 public:
  virtual ~MyHTTPServerRequestHandler() = default;
  virtual void HandleRequest(MyHTTPServerRequestContext& context) = 0;
};
