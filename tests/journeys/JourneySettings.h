#pragma once
#include <QString>
#include <functional>

// The program's settings file in a journey's private home, written before the program starts and
// read back after it ended, through this test program's own settings module.
namespace JourneySettings {

// Runs `use` with the settings read from and written to `home`'s configuration folder; the test
// program's own settings are the defaults again afterwards.
void WithSettingsOf(const QString& home, const std::function<void()>& use);
// Writes a settings file of the defaults with `change` applied.
void Write(const QString& home, const std::function<void()>& change);
// Loads what the program saved and lets `read` look at it.
void Read(const QString& home, const std::function<void()>& read);

}  // namespace JourneySettings
