/*
 * Turns a key and the state it meets into one answer, without touching the browser itself; the
 * first test that matches wins, so the order of the tests is part of the rules.
 */
#include "browser/BrowserKeys.h"

#include "platform/KeyCodes.h"

namespace BrowserKeys {

namespace {

Action GoBack(const State& s) {
  // Home is tested first, so going back there closes the panel even with filter text in the field.
  if (s.position == 0) return Action::CloseBrowser;
  // A filtered level is left in two steps: the filter first, then the level.
  if (s.typingFilters && s.fieldHasText) return Action::LeaveFilter;
  return Action::HistoryBack;
}

}  // namespace

Action Decide(const QString& key, const State& s) {
  using namespace KeyCodes;
  const char16_t code = Code(key);
  // Must precede the next test, which reads every remaining Left as going back.
  if (code == kLeft && s.grid) return Action::TileLeft;
  if (code == kEscape || code == kLeft) return GoBack(s);
  if (code == kRight) return s.grid ? Action::TileRight : Action::Open;
  if (code == kUp) return Action::MoveUp;
  if (code == kDown) return Action::MoveDown;
  if (code == kReturn || code == kEnter) return s.shift && s.selectedPlayable ? Action::BlinkPlay : Action::BlinkOpen;
  return Action::None;
}

FieldAction DecideField(const QString& key, bool fieldEmpty, bool keyboardVisible, bool commandHeld) {
  using namespace KeyCodes;
  const char16_t code = Code(key);
  if (code == kTab) return FieldAction::Unfocus;
  // Ahead of the keyboard test, so Escape works while the on-screen keyboard shows: with "ab"
  // typed, it answers EmptyField, and once the field is empty, FocusList.
  if (code == kEscape) return fieldEmpty ? FieldAction::FocusList : FieldAction::EmptyField;
  if (keyboardVisible) return FieldAction::ToKeyboard;
  if (code == kDown) return FieldAction::FocusList;
  if (code == kUp || code == kReturn || code == kEnter) return FieldAction::ToBrowser;
  if ((code == kLeft || code == kRight) && commandHeld) return FieldAction::ToBrowser;
  return FieldAction::Edit;
}

}  // namespace BrowserKeys
