// The server's list of sessions.
#include <QMutex>

#include "remote/http/MyHTTPServerModule.h"
#include "remote/http/MyHTTPServerSession.h"

namespace MyHTTPServerModule {

namespace {
// Servers may run on other threads than the main one (the benchmark's does); the list is shared.
QMutex& SessionsMutex() {
  static QMutex mutex;
  return mutex;
}
QList<SessionPtr>& SessionList() {
  static QList<SessionPtr> sessions;
  return sessions;
}
}  // namespace

const QList<SessionPtr>& Sessions() { return SessionList(); }

SessionPtr CreateSession() {
  auto session = std::make_shared<MyHTTPServerSession>();
  QMutexLocker lock(&SessionsMutex());
  QList<SessionPtr>& list = SessionList();
  // 63 random bits make a clash all but impossible; should one happen, the newer session wins.
  list.removeIf([&](const SessionPtr& other) { return other->Identifier() == session->Identifier(); });
  if (list.size() >= kMaxSessions) list.removeFirst();
  list.append(session);
  return session;
}

SessionPtr FindSession(qint64 id) {
  if (id == 0) return nullptr;
  QMutexLocker lock(&SessionsMutex());
  for (const SessionPtr& session : SessionList()) {
    if (session->Identifier() == id) return session;
  }
  return nullptr;
}

void ClearSessions() {
  QList<SessionPtr> old;
  {
    QMutexLocker lock(&SessionsMutex());
    old.swap(SessionList());
  }
}

}  // namespace MyHTTPServerModule
