#pragma once
#include <QString>

// The desktop's speech settings, which "Voice Settings..." opens when the player's script has not.
namespace VoiceSettings {

// The first of the known desktops' accessibility settings programs (where their screen reader's
// voice is set) that is installed here, with its arguments; empty when none is.
QString FindDesktopProgram();

// The program (with its arguments) that opens them: VARNOLITE_VOICE_SETTINGS_PROGRAM when set,
// else the desktop's own; empty opens nothing and says so. Not stored in the settings file, whose
// keys other readers expect as they are.
inline QString Program = [] {
  const QString named = qEnvironmentVariable("VARNOLITE_VOICE_SETTINGS_PROGRAM");
  return named.trimmed().isEmpty() ? FindDesktopProgram() : named;
}();

}  // namespace VoiceSettings
