#pragma once
#include <QDialog>
#include <QPointer>

#include "kiosk/SuicideDialog.h"

class Label;
class PushButton;
class Timer;
class cLogoCanvas;
class SuicideMessageCanvas;

// The window of one SuicideDialog::Show: the question beside the logo, up to three buttons, and a
// count-down in its bottom-left corner that presses Cancel (or OK when Cancel is hidden) after 61
// seconds. It reports its one answer through the dialog's CallAction and then closes and deletes
// itself.
class winSuicideDialog : public QDialog {
  Q_OBJECT
 public:
  explicit winSuicideDialog(SuicideDialog* dialog);

  // Lays the window out from its dialog's texts and buttons; closes it when the dialog is gone.
  void Load();

  void btnCancel_Action();
  void btnOK_Action();
  void btnAlternate_Action();
  void tmrKill_Action();

  SuicideDialog* dRef() const { return dRef_; }
  int iCountDown() const { return iCountDown_; }
  PushButton* btnCancel() const { return btnCancel_; }
  PushButton* btnOK() const { return btnOK_; }
  PushButton* btnAlternate() const { return btnAlternate_; }
  cLogoCanvas* cLogo() const { return cLogo_; }
  QWidget* cMessage() const;
  Label* stDisplay() const { return stDisplay_; }
  Timer* tmrKill() const { return tmrKill_; }

  // Escape presses Cancel when it is shown, else a shown button with the cancel role.
  void reject() override;

 protected:
  // The close box answers as Cancel does.
  void closeEvent(QCloseEvent* e) override;

 private:
  void Report(SuicideDialogButton* button);

  QPointer<SuicideDialog> dRef_;
  int iCountDown_ = 61;
  bool answered_ = false;

  cLogoCanvas* cLogo_;
  SuicideMessageCanvas* cMessage_;
  PushButton* btnCancel_;
  PushButton* btnOK_;
  PushButton* btnAlternate_;
  Label* stDisplay_;
  Timer* tmrKill_;
};
