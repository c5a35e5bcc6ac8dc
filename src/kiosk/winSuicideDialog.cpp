/*
 * Shows one question, sizes itself to the text and makes sure that a single answer goes back. Load
 * copies the dialog's texts and button descriptions into the controls, and a timer counts down
 * from the moment the window exists. Button presses, Escape, the close box and the end of the
 * count lead to Report, which passes the dialog's own button object to CallAction. The flag
 * answered_ is shared by these paths and keeps a second answer from being reported.
 */
#include "kiosk/winSuicideDialog.h"

#include <QCloseEvent>
#include <QFontMetrics>

#include "controls/cLogoCanvas.h"
#include "kiosk/SuicideDialogLayout.h"
#include "kiosk/SuicideMessageCanvas.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"

namespace Layout = SuicideDialogLayout;

namespace {

PushButton* MakeDialogButton(QWidget* parent, const QString& caption, QRect at) {
  auto* button = new PushButton(parent);
  button->SetCaption(caption);
  button->setAutoDefault(false);
  button->setGeometry(at);
  return button;
}

// A button takes its description over: caption, shown, and its roles.
void Apply(PushButton* button, const SuicideDialogButton& d) {
  button->SetCaption(d.Caption);
  button->setVisible(d.Visible);
  button->SetDefault(d.Default);
  button->SetCancel(d.Cancel);
}

// Visibility comes from the description, because a button's isVisible is false until the window
// itself is shown.
Layout::ButtonInput Measure(const PushButton* button, const SuicideDialogButton& d) {
  return {d.Visible, QFontMetrics(button->font()).horizontalAdvance(d.Caption)};
}

}  // namespace

winSuicideDialog::winSuicideDialog(SuicideDialog* dialog) : dRef_(dialog) {
  setObjectName(QStringLiteral("winSuicideDialog"));
  // The window is created without a parent, so closing it is what frees it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setWindowTitle(QString());
  setFixedSize(Layout::kWindowWidth, Layout::kDesignHeight);

  // Made in their tab order: Cancel, OK, Alternate.
  btnCancel_ = MakeDialogButton(this, QStringLiteral("Cancel"), QRect(282, 260, 80, 20));
  btnCancel_->SetCancel(true);
  btnCancel_->hide();
  btnOK_ = MakeDialogButton(this, QStringLiteral("OK"), QRect(374, 260, 80, 20));
  btnOK_->SetDefault(true);
  btnAlternate_ = MakeDialogButton(this, QStringLiteral("Alternate"), QRect(101, 260, 80, 20));
  btnAlternate_->hide();
  cLogo_ = new cLogoCanvas(this);
  cLogo_->setGeometry(20, 14, 64, 64);
  cLogo_->setFocusPolicy(Qt::NoFocus);
  cMessage_ = new SuicideMessageCanvas(dialog, this);
  cMessage_->setGeometry(Layout::kDesignMessage);
  stDisplay_ = new Label(this);
  stDisplay_->SetText(QStringLiteral("Canceling in 60"));
  stDisplay_->SetTextSize(11);
  stDisplay_->SetTextColor(Color::Rgb(127, 127, 127));
  stDisplay_->SetTextAlign(Label::AlignLeft);
  stDisplay_->setGeometry(7, 260, 89, 20);
  // Running from the window's creation: a window never outlives its count.
  tmrKill_ = new Timer(1000, Timer::ModeMultiple, this);

  connect(btnCancel_, &PushButton::Action, this, &winSuicideDialog::btnCancel_Action);
  connect(btnOK_, &PushButton::Action, this, &winSuicideDialog::btnOK_Action);
  connect(btnAlternate_, &PushButton::Action, this, &winSuicideDialog::btnAlternate_Action);
  connect(tmrKill_, &Timer::Action, this, &winSuicideDialog::tmrKill_Action);
}

QWidget* winSuicideDialog::cMessage() const { return cMessage_; }

// Call it before the window is shown, so that it appears at its final size with the dialog's own
// captions.
void winSuicideDialog::Load() {
  if (!dRef_) {
    answered_ = true;  // nothing to answer to
    close();
    return;
  }
  // The first tick makes this 60, the number the label already shows, so 60 stays up for about two
  // seconds. The 61st tick reaches 0 and answers.
  iCountDown_ = 61;
  SuicideDialog& d = *dRef_;
  Apply(btnOK_, d.ActionButton);
  Apply(btnCancel_, d.CancelButton);
  Apply(btnAlternate_, d.AlternateAction);
  Layout::Input in;
  // The constructor gave the canvas its design width of 353, which Compute keeps, so the text is
  // measured at the width it is later painted at.
  in.textHeight = SuicideMessageCanvas::TextHeight(d.Message, d.Explanation, cMessage_->font(), cMessage_->width());
  in.ok = Measure(btnOK_, d.ActionButton);
  in.cancel = Measure(btnCancel_, d.CancelButton);
  in.alternate = Measure(btnAlternate_, d.AlternateAction);
  const Layout::Result r = Layout::Compute(in);
  setFixedSize(Layout::kWindowWidth, r.windowHeight);
  cMessage_->setGeometry(r.message);
  btnOK_->setGeometry(r.ok);
  btnCancel_->setGeometry(r.cancel);
  btnAlternate_->setGeometry(r.alternate);
  stDisplay_->setGeometry(r.countDown);
}

void winSuicideDialog::tmrKill_Action() {
  --iCountDown_;
  if (iCountDown_ > 0) {
    stDisplay_->SetText(QStringLiteral("Canceling in %1").arg(iCountDown_));
    return;
  }
  tmrKill_->SetMode(Timer::ModeOff);
  // Pressed even when hidden: an unanswered dialog always answers.
  if (!btnCancel_->isHidden()) {
    btnCancel_Action();
  } else {
    btnOK_Action();
  }
}

void winSuicideDialog::btnOK_Action() {
  if (answered_) return;
  // Hidden before the report, so the window is off the screen while the slots connected to Action
  // run. Cancel reports with its window still showing.
  hide();
  // With the dialog gone there is no button to hand over; Report then only stops the timer, and
  // the window still closes.
  Report(dRef_ ? &dRef_->ActionButton : nullptr);
  close();
}

void winSuicideDialog::btnAlternate_Action() {
  if (answered_) return;
  hide();
  Report(dRef_ ? &dRef_->AlternateAction : nullptr);
  close();
}

void winSuicideDialog::btnCancel_Action() {
  if (answered_) return;
  Report(dRef_ ? &dRef_->CancelButton : nullptr);
  close();
}

void winSuicideDialog::Report(SuicideDialogButton* button) {
  // Set before CallAction, since a slot may run an event loop of its own in which another press or
  // a close could arrive.
  answered_ = true;
  tmrKill_->SetMode(Timer::ModeOff);
  if (dRef_ && button) dRef_->CallAction(button, this);
}

// When no shown button has the cancel role, Escape does nothing and the window stays open. The
// base class is not called, as it would hide the window without an answer.
void winSuicideDialog::reject() {
  if (!btnCancel_->isHidden()) return btnCancel_Action();
  if (!btnOK_->isHidden() && btnOK_->Cancel()) return btnOK_Action();
  if (!btnAlternate_->isHidden() && btnAlternate_->Cancel()) return btnAlternate_Action();
}

void winSuicideDialog::closeEvent(QCloseEvent* e) {
  // The button handlers have already reported when they call close, so this branch is skipped for
  // them.
  if (!answered_) {
    answered_ = true;  // the close box: Cancel's answer, then this close goes on
    Report(dRef_ ? &dRef_->CancelButton : nullptr);
  }
  // Not the dialog's own close handling: it would ask reject() again and could keep the window open.
  e->accept();
}
