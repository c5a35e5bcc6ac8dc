#include "platform/SessionBusWarmUp.h"

#include <QDBusConnection>
#include <QThreadPool>

#include "platform/WorkerPools.h"

namespace SessionBusWarmUp {

void Start() {
  // The connection is shared by the whole process; asking for it here only makes it early.
  WorkerPools::Awaited()->start([] { QDBusConnection::sessionBus(); });
}

}  // namespace SessionBusWarmUp
