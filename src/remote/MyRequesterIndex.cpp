/*
 * Answers each request with the stored remote page and status 200, whatever was asked.
 */
#include "remote/MyRequesterIndex.h"

#include "remote/RemoteIndexPage.h"
#include "remote/http/MyHTTPServerRequestContext.h"

void MyRequesterIndex::HandleRequest(MyHTTPServerRequestContext& context) {
  context.Print(_x_remote_index::remote_index());
  context.StatusCode = 200;
}
