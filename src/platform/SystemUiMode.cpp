#include "platform/SystemUiMode.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUiMode, "varnolite.uimode")

SystemUiMode& SystemUiMode::Instance() {
  static SystemUiMode* instance = new SystemUiMode();  // lives for the whole run
  return *instance;
}

int SystemUiMode::Set(int mode, int options) {
  SystemUiMode& self = Instance();
  if (self.mode_ != mode || self.options_ != options)
    qCDebug(lcUiMode) << "system UI mode" << mode << "options" << options;
  self.mode_ = mode;
  self.options_ = options;
  Q_EMIT self.Changed(mode, options);
  return 0;
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_SystemUiMode.cpp"
