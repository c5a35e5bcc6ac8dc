// The browser pane's keys, search field and on-screen keyboard: the search runs 250 ms after the
// last change of the user's text, keys go to the browser's one dispatcher, and the on-screen
// keyboard types into the field without ever keeping the focus.
#include <QGuiApplication>

#include "browser/Browser.h"
#include "browser/BrowserKeys.h"
#include "browser/BrowserPane.h"
#include "browser/HeldKeySource.h"
#include "controls/LargeList.h"
#include "controls/PathNavigator.h"
#include "controls/VirtualKeyboard.h"
#include "platform/CarbonDeclares.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/PointerKeys.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

namespace {

// Gives the field the focus without losing what was selected in it.
void FocusKeepingSelection(TextField* field) {
  const int start = field->SelStart();
  const int length = field->SelLength();
  field->setFocus(Qt::OtherFocusReason);
  field->SetSelection(start, length);
}

}  // namespace

// ---- Keys of the panel and the list.

bool BrowserPane::cBrowser_KeyDown(Canvas* control, const QString& key) {
  Browser::HandleKey(key, false);
  return true;
}

bool BrowserPane::list_KeyDown(LargeList* control, const QString& key) {
  if (KeyCodes::Code(key) == KeyCodes::kTab) {
    editSearch()->setFocus(Qt::TabFocusReason);
  } else {
    Browser::HandleKey(key, false);
  }
  return true;
}

void BrowserPane::list_SelectionExitTop(LargeList* control) { FocusKeepingSelection(editSearch()); }

// ---- Search field.

void BrowserPane::editSearch_TextChange(TextField* control) {
  ResetBrowserIdleTimer();
  // Grey text is the cue, not a search.
  if (control->isEnabled() && Browser::SearchHasUserText()) tmrSearchDelay()->SetMode(Timer::ModeSingle);
}

void BrowserPane::editSearch_GotFocus(TextField* control) {
  ResetBrowserIdleTimer();
  if (!Browser::SearchHasUserText()) {
    control->SetText(QString());
    control->SetTextColor(Color::Rgb(0, 0, 0));
  }
  nav()->SearchField = 2;
  nav()->Redraw();
  w.AlignBrowserControls();
  control->selectAll();
}

void BrowserPane::editSearch_LostFocus(TextField* control) {
  if (nav()->SearchField != 0) {
    nav()->SearchField = 1;
    nav()->Redraw();
  }
  tmrSearchlostFocus()->SetMode(Timer::ModeSingle);
}

bool BrowserPane::editSearch_KeyDown(TextField* control, const QString& key) {
  using BrowserKeys::FieldAction;
  const FieldAction action =
      BrowserKeys::DecideField(key, control->Text().isEmpty(), vKeyboard()->isVisible(), PointerKeys::CommandKeyDown());
  switch (action) {
    case FieldAction::Edit:
      return false;
    case FieldAction::Unfocus:
      control->clearFocus();
      break;
    case FieldAction::FocusList:
      list()->setFocus(Qt::OtherFocusReason);
      break;
    case FieldAction::EmptyField:
      control->SetText(QString());
      break;
    case FieldAction::ToKeyboard:
      vKeyboard()->HandleKeyDown(key);
      break;
    case FieldAction::ToBrowser:
      Browser::HandleKey(key, false);
      break;
  }
  return true;
}

void BrowserPane::tmrSearchDelay_Action(Timer* timer) {
  TextField* field = editSearch();
  const QString text = field->isEnabled() && Browser::SearchHasUserText() ? field->Text() : QString();
  if (Browser::SearchShouldFilter()) {
    Browser::FilterList(text);
  } else {
    Browser::LoadSearch(text, QString(), QString(), false);
  }
}

void BrowserPane::tmrSearchlostFocus_Action(Timer* timer) {
  if (ListClickGoesOn()) {
    timer->SetMode(Timer::ModeSingle);
    return;
  }
  // A press on the on-screen keyboard takes the focus for a moment and hands it straight back:
  // the field was never left, so an empty field stays empty with the keyboard up, as after the
  // same key typed.
  const bool back = editSearch()->hasFocus() || vKeyboard()->hasFocus();
  if (!back && editSearch()->Text().isEmpty()) Browser::ClearSearch();
  w.AlignBrowserControls();
}

// The list took the focus from the field with a click while the on-screen keyboard stands above
// it: hiding the keyboard grows the list upwards and moves its rows under the pointer, so the
// keyboard stays while the button is held and while the click may still become a double click.
bool BrowserPane::ListClickGoesOn() const {
  const LargeList* list = this->list();
  if (!vKeyboard()->isVisible() || !list->hasFocus()) return false;
  if (QGuiApplication::mouseButtons() != Qt::NoButton) return true;
  const qint64 lastClick = list->input.iLastClickTick;
  return lastClick != 0 && Ticks() - lastClick < CarbonDeclares::GetDoubleClickTime();
}

void BrowserPane::ClearSearch() { Browser::ClearSearch(); }

bool BrowserPane::KeepsVirtualKeyboard() const { return FocusIsOnVirtualKeyboard() || ListClickGoesOn(); }

bool BrowserPane::FocusIsOnVirtualKeyboard() const {
  const QWidget* focus = w.Widget().focusWidget();
  return focus && (focus == editSearch() || focus == vKeyboard());
}

// ---- On-screen keyboard.

void BrowserPane::vKeyboard_KeyDown(VirtualKeyboard* control, const QString& key) {
  TextField* field = editSearch();
  if (w.Widget().focusWidget() != field) FocusKeepingSelection(field);
  if (KeyCodes::Code(key) == KeyCodes::kBackspace) {
    if (field->SelLength() == 0 && field->SelStart() > 0) field->SetSelection(field->SelStart() - 1, 1);
    field->SetSelText(QString());
  } else if (key.compare(QLatin1String("CLEAR"), Qt::CaseInsensitive) == 0) {
    field->SetText(QString());
  } else {
    field->SetSelText(key);
  }
}

void BrowserPane::vKeyboard_SelectionExitBottom(VirtualKeyboard* control) {
  list()->setFocus(Qt::OtherFocusReason);
  if (list()->ListIndexAsDisplayed() == -1) list()->SelectNextItem(false);
}

// The keyboard never keeps the focus: the field takes it back with its insertion point, and a key
// held on the web remote stops repeating.
void BrowserPane::vKeyboard_GotFocus(VirtualKeyboard* control) {
  if (HeldKeySource* keys = Browser::HeldKeys()) keys->StopKeyRepeat();
  FocusKeepingSelection(editSearch());
}
