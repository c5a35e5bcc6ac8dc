#include "journeys/JourneySettings.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/Preferences.h"
#include "support/TestEnvironment.h"

namespace JourneySettings {

namespace {

// Restores an environment variable of the test program when it goes.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {}
  ~EnvGuard() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

}  // namespace

void WithSettingsOf(const QString& home, const std::function<void()>& use) {
  EnvGuard guard("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral("config")).toUtf8());
  use();
  TestEnvironment::ResetSettingsToDefaults();
}

void Write(const QString& home, const std::function<void()>& change) {
  WithSettingsOf(home, [&] {
    Preferences::Load();  // no file yet: the defaults, and the settings count as loaded
    change();
    EXPECT_TRUE(Preferences::Save());
  });
}

void Read(const QString& home, const std::function<void()>& read) {
  WithSettingsOf(home, [&] {
    Preferences::Load();
    read();
  });
}

}  // namespace JourneySettings
