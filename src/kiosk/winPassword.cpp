/*
 * Builds the password window at its full height, then fits it to one request in Setup. Edits to
 * either field and presses of OK push the closing time forward, while a one-second timer compares
 * it with the clock and presses Cancel once it is reached. OK either stores a new password or
 * checks the typed one, and a failure leaves the window open with a message. Success, Cancel,
 * Escape and the time-out all end in Finish, which writes the result into the request.
 */
#include "kiosk/winPassword.h"

#include "controls/cLogoCanvas.h"
#include "core/Preferences.h"
#include "kiosk/KioskPasswordRules.h"
#include "kiosk/PasswordDialog.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

namespace Rules = KioskPasswordRules;

namespace {

const Color kGrey = Color::Rgb(127, 127, 127);
const Color kDarkRed = Color::Rgb(128, 0, 0);

// Entry mode is the compact window: one row fewer, the bottom row 43 points higher.
constexpr int kDesignHeight = 176;
constexpr int kEntryHeight = 133;
// Distances from the bottom edge, 40 here and 39 for the count-down label, so in the compact
// window they land at 133 - 40 = 93 and 133 - 39 = 94.
constexpr int kBottomButtons = kDesignHeight - 136;
constexpr int kBottomGiveUp = kDesignHeight - 137;

Label* MakeLabel(QWidget* parent, const QString& text, QRect at, float size = 0) {
  auto* label = new Label(parent);
  label->SetText(text);
  if (size > 0) label->SetTextSize(size);
  label->setGeometry(at);
  return label;
}

TextField* MakeField(QWidget* parent, QRect at) {
  auto* field = new TextField(parent);
  field->SetPassword(true);
  field->setGeometry(at);
  return field;
}

PushButton* MakeButton(QWidget* parent, const QString& caption, QRect at) {
  auto* button = new PushButton(parent);
  button->SetCaption(caption);
  // Qt makes push buttons in a dialog auto-default; left on, a focused Cancel would take the
  // Return key from OK.
  button->setAutoDefault(false);
  button->setGeometry(at);
  return button;
}

}  // namespace

winPassword::winPassword(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("winPassword"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no title-bar buttons
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QString());
  setFixedSize(474, kDesignHeight);
  MakeControls();
}

void winPassword::MakeControls() {
  cLogo_ = new cLogoCanvas(this);
  cLogo_->setGeometry(20, 14, 64, 64);
  cLogo_->setFocusPolicy(Qt::NoFocus);
  stMessage_ = MakeLabel(this, QStringLiteral("Enter the Kiosk Password"), QRect(96, 14, 358, 20));
  stDesc_ = MakeLabel(this, QString(), QRect(96, 38, 358, 16), 11);
  stDesc_->SetTextColor(kGrey);
  stFieldName_ = MakeLabel(this, QStringLiteral("Password"), QRect(96, 66, 65, 20));
  // Made in their tab order: the two fields, Cancel, OK.
  editPass_ = MakeField(this, QRect(165, 66, 289, 22));
  stFieldName2_ = MakeLabel(this, QStringLiteral("Confirm"), QRect(96, 99, 65, 20));
  stFieldName2_->hide();
  editPassConfirm_ = MakeField(this, QRect(165, 98, 289, 22));
  editPassConfirm_->hide();
  stGiveUp_ = MakeLabel(this, QStringLiteral("Giving up in 60"), QRect(0, 137, 103, 20), 11);
  stGiveUp_->SetTextColor(kGrey);
  stGiveUp_->SetTextAlign(Label::AlignCenter);
  btnCancel_ = MakeButton(this, QStringLiteral("Cancel"), QRect(282, 136, 80, 20));
  btnCancel_->SetCancel(true);
  btnOK_ = MakeButton(this, QStringLiteral("OK"), QRect(374, 136, 80, 20));
  btnOK_->SetDefault(true);
  btnOK_->setEnabled(false);
  tmrGiveUp_ = new Timer(1000, Timer::ModeMultiple, this);

  connect(btnOK_, &PushButton::Action, this, &winPassword::btnOK_Action);
  connect(btnCancel_, &PushButton::Action, this, &winPassword::btnCancel_Action);
  connect(editPass_, &TextField::TextChange, this, &winPassword::editPass_TextChange);
  connect(editPassConfirm_, &TextField::TextChange, this, &winPassword::editPassConfirm_TextChange);
  connect(tmrGiveUp_, &Timer::Action, this, &winPassword::tmrGiveUp_Action);
}

// Without a request, as before Setup, this answers false and the window counts as being in entry
// mode.
bool winPassword::IsNewPassword() const { return dRef && dRef->NewPassword; }

// Call it once per window and before the event loop runs. The closing time is 0 until then, and
// the compact layout set for entry mode is not undone by a later call for a new password.
void winPassword::Setup(PasswordDialog& request) {
  dRef = &request;
  stDesc_->SetText(QString());
  const bool stored = !Preferences::KioskPassword.isEmpty();
  stMessage_->SetText(Rules::Headline(request.NewPassword, stored));
  if (request.NewPassword) {
    stFieldName2_->show();
    editPassConfirm_->show();
  } else {
    stDesc_->move(stDesc_->x(), 34);
    stFieldName2_->hide();
    editPassConfirm_->hide();
    stFieldName_->move(stFieldName_->x(), 56);
    editPass_->move(editPass_->x(), 56);
    setFixedSize(width(), kEntryHeight);
    for (QWidget* bottom : {static_cast<QWidget*>(btnCancel_), static_cast<QWidget*>(btnOK_)})
      bottom->move(bottom->x(), kEntryHeight - kBottomButtons);
    stGiveUp_->move(stGiveUp_->x(), kEntryHeight - kBottomGiveUp);
  }
  editPass_->setFocus();
  CheckOKenable();
  // The closing time has to be set before CheckGiveUp reads it, since that call can press Cancel.
  // Calling it here also refreshes the label at once instead of at the first tick.
  SetupCountdown();
  CheckGiveUp();
}

// Runs after each edit, so it also replaces an error left by ShowError: with the tip for a new
// password, with nothing in entry mode.
void winPassword::CheckOKenable() {
  if (IsNewPassword()) {
    if (stDesc_->Text() != Rules::kTip) ShowTip(Rules::kTip);
  } else if (!stDesc_->Text().isEmpty()) {
    ShowTip(QString());
  }
  // Asks isHidden and not isVisible, because Setup calls this before the window is shown, when
  // isVisible is still false for the confirm field too.
  btnOK_->setEnabled(Rules::OkEnabled(editPass_->Text(), editPassConfirm_->Text(), !editPassConfirm_->isHidden()));
}

// Keeps a point in time rather than a count of ticks, so late or missed timer ticks do not
// lengthen the wait.
void winPassword::SetupCountdown() { iCloseTarget_ = Ticks() + Rules::kGiveUpTicks; }

void winPassword::CheckGiveUp() {
  const qint64 left = Rules::SecondsLeft(iCloseTarget_, Ticks());
  stGiveUp_->SetText(QStringLiteral("Giving up in %1").arg(left));
  // Goes through the button, so giving up takes the same path as a press of Cancel.
  if (left < 1) btnCancel_->click();
}

void winPassword::tmrGiveUp_Action() { CheckGiveUp(); }

void winPassword::editPass_TextChange() {
  CheckOKenable();
  SetupCountdown();
}

void winPassword::editPassConfirm_TextChange() {
  CheckOKenable();
  SetupCountdown();
}

void winPassword::btnOK_Action() {
  // A press of OK counts as activity even when the password is then refused.
  SetupCountdown();
  if (!dRef) return;
  const QString typed = editPass_->Text();
  if (IsNewPassword()) {
    const QString error = Rules::NewPasswordError(typed, editPassConfirm_->Text());
    // Nothing has been stored at this point, so the earlier password stays in force while the user
    // corrects the entry.
    if (!error.isEmpty()) return ShowError(error);
    Preferences::KioskPassword = Rules::StoredForm(typed, Preferences::KioskPasswordSalt);
    dRef->WasSuccessful = true;
    // The new password holds for this run even when the file cannot be written; the owner is told.
    if (!Preferences::Save()) {
      Dialogs::MsgBox(QStringLiteral("The new Kiosk Password could not be saved. It holds until Varnolite quits."));
    }
    return Finish(true);
  }
  if (!Rules::Verifies(typed, Preferences::KioskPassword, Preferences::KioskPasswordSalt)) {
    ShowError(Rules::kIncorrect);
    // Selecting changes no text, so the error stays up. The next key typed replaces the whole
    // entry and clears the message through CheckOKenable.
    editPass_->selectAll();
    return;
  }
  Finish(true);
}

void winPassword::btnCancel_Action() { Finish(false); }

// Replaces QDialog's own handling so that the result is recorded first. Finish closes through
// done, which does not call reject again.
void winPassword::reject() { btnCancel_Action(); }

void winPassword::ShowError(const QString& message) {
  Dialogs::Beep();
  stDesc_->SetText(message);
  stDesc_->SetTextColor(kDarkRed);
}

void winPassword::ShowTip(const QString& text) {
  stDesc_->SetText(text);
  stDesc_->SetTextColor(kGrey);
}

void winPassword::Finish(bool successful) {
  // Only the first outcome counts; a later Cancel or tick can't overwrite the result or close the
  // window twice.
  if (finished_) return;
  finished_ = true;
  tmrGiveUp_->SetMode(Timer::ModeOff);
  if (dRef) dRef->WasSuccessful = successful;
  done(successful ? Accepted : Rejected);
}
