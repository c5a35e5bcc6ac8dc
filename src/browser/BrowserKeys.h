#pragma once
#include <QString>

// Which browser action a key asks for, as plain decisions over the key and the state it meets: the
// list's view, the level shown, whether typing filters there and whether the search field holds
// text. Browser::HandleKey and the search field's key handler carry the answers out.
namespace BrowserKeys {

enum class Action {
  None,       // not a browser key
  TileLeft,   // the previous shown tile
  TileRight,  // the next shown tile
  Open,       // open the selected row (Right in the rows view: no blink)
  BlinkOpen,  // Return: the row blinks, then opens
  BlinkPlay,  // Shift+Return on a row with a play button: the row blinks, then plays
  MoveUp,
  MoveDown,
  CloseBrowser,  // going back from the home list closes the panel
  LeaveFilter,   // going back from a filtered level clears the filter instead
  HistoryBack,
};

struct State {
  bool grid = false;              // the list shows tiles
  bool shift = false;             // Shift is held
  bool selectedPlayable = false;  // a row is selected and it has a play button
  int position = 0;               // the history level shown; 0 is home
  bool typingFilters = false;     // typing filters this level rather than searching
  bool fieldHasText = false;      // the search field holds the user's text (not the cue)
};

// The browser's action for a key that the player did not take.
Action Decide(const QString& key, const State& state);

enum class FieldAction {
  Edit,        // not taken: the field edits as usual
  Unfocus,     // Tab: no control keeps the focus
  FocusList,   // Escape in an empty field, Down with the keyboard hidden
  EmptyField,  // Escape with text
  ToKeyboard,  // the on-screen keyboard shows: it takes every other key
  ToBrowser,   // Up, Return, Enter, and Command with Left or Right
};

// What the search field does with a key typed into it.
FieldAction DecideField(const QString& key, bool fieldEmpty, bool keyboardVisible, bool commandHeld);

}  // namespace BrowserKeys
