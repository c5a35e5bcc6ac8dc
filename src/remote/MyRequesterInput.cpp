/*
 * Turns a request into one key action: the origin headers are checked first, then the fixed answer
 * is filled in, and the action is queued to run after the handler. Its outcome therefore cannot
 * change the answer, and a failure shows only in the log.
 */
#include "remote/MyRequesterInput.h"

#include <QTimer>

#include "remote/RemoteRequestOrigin.h"
#include "remote/http/MyHTTPServerLogModule.h"
#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerRequestContext.h"

void MyRequesterInput::HandleRequest(MyHTTPServerRequestContext& context) {
  const RemoteRequestOrigin::Headers from{context.SentHeader("Host"), context.SentHeader("Sec-Fetch-Site"),
                                          context.SentHeader("Origin"), context.SentHeader("Referer")};
  if (!RemoteRequestOrigin::SameOrigin(from)) {
    MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kNotice, "WebRemote: refused a key from another site");
    context.StatusCode = 403;
    context.Buffer = MyHTTPServerModule::HTTPErrorHTML(403);
    return;
  }
  context.Print("<html></html>");
  context.StatusCode = 200;
  const QString action = QString::fromUtf8(context.Variable("action"));
  // Queued on this thread's event loop: it runs once the handler has returned and the answer is out.
  QTimer::singleShot(0, [perform = perform_, action] {
    if (!perform) return;
    try {
      perform(action);
    } catch (...) {
      MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kError, "WebRemote: action failed");
    }
  });
}
