#pragma once
#include <QString>

// The desktop's speech settings, which "Voice Settings..." opens when the player's script has not.
namespace VoiceSettings {

// The program (with its arguments) that opens them; empty opens nothing, as when a system has no
// such settings. Set at start from VARNOLITE_VOICE_SETTINGS_PROGRAM; not stored in the settings
// file, whose keys other readers expect as they are.
inline QString Program = qEnvironmentVariable("VARNOLITE_VOICE_SETTINGS_PROGRAM");

}  // namespace VoiceSettings
