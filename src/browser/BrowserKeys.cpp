#include "browser/BrowserKeys.h"

namespace BrowserKeys {

namespace {

Action GoBack(const State& s) {
  if (s.position == 0) return Action::CloseBrowser;
  // A filtered level is left in two steps: the filter first, then the level.
  if (s.typingFilters && s.fieldHasText) return Action::LeaveFilter;
  return Action::HistoryBack;
}

}  // namespace

Action Decide(const QString& key, const State& s) {
  if (key == kLeft && s.grid) return Action::TileLeft;
  if (key == kEscape || key == kLeft) return GoBack(s);
  if (key == kRight) return s.grid ? Action::TileRight : Action::Open;
  if (key == kUp) return Action::MoveUp;
  if (key == kDown) return Action::MoveDown;
  if (key == kReturn || key == kEnter) return s.shift && s.selectedPlayable ? Action::BlinkPlay : Action::BlinkOpen;
  return Action::None;
}

FieldAction DecideField(const QString& key, bool fieldEmpty, bool keyboardVisible, bool commandHeld) {
  if (key == kTab) return FieldAction::Unfocus;
  if (key == kEscape) return fieldEmpty ? FieldAction::FocusList : FieldAction::EmptyField;
  if (keyboardVisible) return FieldAction::ToKeyboard;
  if (key == kDown) return FieldAction::FocusList;
  if (key == kUp || key == kReturn || key == kEnter) return FieldAction::ToBrowser;
  if ((key == kLeft || key == kRight) && commandHeld) return FieldAction::ToBrowser;
  return FieldAction::Edit;
}

}  // namespace BrowserKeys
