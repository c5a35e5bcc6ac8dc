#pragma once
#include <QString>

// The interface-sound hook. The list control calls it with "sel_change" when the keyboard moves
// the selection, the browser with "sel_made" when the keyboard opens an item and "go_back" when
// the keyboard goes back. The program ships no interface sounds, so it plays nothing.
namespace SoundEffectsSupport {

inline void Play(const QString& name) { Q_UNUSED(name); }

}  // namespace SoundEffectsSupport
