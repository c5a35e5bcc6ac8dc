#pragma once
#include <QString>
#include <span>

class RemoteKeyTarget;

// Turns the remote page's action texts ("left_start", "play_end" ...) into calls on the main
// window's browser, on-screen keyboard and player keys, and starts and stops the repeat of held
// arrows (RemoteSupport).
namespace RemoteKeyRouter {

struct Action {
  QString key;    // the key word, lower-cased
  QString phase;  // the phase word, lower-cased
};
// One key of the remote page, by the word its button sends (its data-key): an arrow moves, held
// (repeating) or pressed once; any other key acts once per press.
struct PageKey {
  const char* word;
  char16_t arrow;                        // the arrow's key code; 0 for a key that is no arrow
  void (*act)(RemoteKeyTarget& target);  // what a key that is no arrow does
};
// Every key the router knows; the page's buttons send exactly these words.
std::span<const PageKey> PageKeys();

// Splits "key_phase" at "_": missing fields are empty, text after a second "_" is ignored.
Action Split(const QString& text);

// The arrow key code of a key word ("left" -> 28 ... "down" -> 31); empty for any other word.
QString ArrowCode(const QString& keyWord);
// The direction word of an arrow key code (28 -> "left" ...); empty for any other text.
QString Direction(const QString& keyCode);

// Handles one action of the page. A failing call on the target is logged and goes no further: the
// remote's answer never depends on it.
void HandleAction(const QString& text, RemoteKeyTarget& target);

// One performance of a held arrow: to the on-screen keyboard while the browser shows and the focus
// is on the search field or the keyboard, to the browser while it shows, else to the player keys.
void PerformHeld(const QString& keyCode, RemoteKeyTarget& target);

}  // namespace RemoteKeyRouter
