#pragma once
#include <QString>

class PlayerBar;

// The keys that drive the player, shared by the main window, the list control, the library
// browser and the web remote: Space plays or pauses, up and down change the volume, right and
// left skip (with Shift: move within the track). Whichever control took the key, the action goes
// to the SendAction of the player bar the caller holds.
namespace iTunesControls {

// The action code a key sends (Shift as held now); -1 for a key that is not a player key.
int ActionForKey(const QString& key, bool shift);
// Sends the key's action; true when the key was a player key. Shift is read from the keyboard at
// the moment of the call, not from the key's event.
bool HandleKey(const QString& key, PlayerBar& bar);

}  // namespace iTunesControls
