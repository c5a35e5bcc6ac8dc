#pragma once
#include <QDialog>

class Label;
class PasswordDialog;
class PushButton;
class TextField;
class Timer;
class cLogoCanvas;

// The small modal window in which the kiosk password is typed: in entry mode it checks the
// password against the stored form, in new-password mode it takes the password twice and stores
// it. It gives up (as Cancel) after 60 seconds without a keystroke or a press of OK. The outcome
// goes back through the request's WasSuccessful.
class winPassword : public QDialog {
  Q_OBJECT
 public:
  explicit winPassword(QWidget* parent = nullptr);

  // Prepares the window for the request, which must outlive it.
  void Setup(PasswordDialog& request);

  void btnOK_Action();
  void btnCancel_Action();
  void editPass_TextChange();
  void editPassConfirm_TextChange();
  void tmrGiveUp_Action();
  void CheckGiveUp();
  void SetupCountdown();
  void CheckOKenable();

  cLogoCanvas* cLogo() const { return cLogo_; }
  Label* stMessage() const { return stMessage_; }
  Label* stDesc() const { return stDesc_; }
  Label* stFieldName() const { return stFieldName_; }
  TextField* editPass() const { return editPass_; }
  Label* stFieldName2() const { return stFieldName2_; }
  TextField* editPassConfirm() const { return editPassConfirm_; }
  Label* stGiveUp() const { return stGiveUp_; }
  PushButton* btnCancel() const { return btnCancel_; }
  PushButton* btnOK() const { return btnOK_; }
  Timer* tmrGiveUp() const { return tmrGiveUp_; }
  qint64 iCloseTarget() const { return iCloseTarget_; }
  bool IsNewPassword() const;

  // Escape, and any other way the window is dismissed, answers as Cancel does.
  void reject() override;

 private:
  void MakeControls();
  void ShowError(const QString& message);
  void ShowTip(const QString& text);
  void Finish(bool successful);

  PasswordDialog* dRef = nullptr;
  qint64 iCloseTarget_ = 0;
  bool finished_ = false;

  cLogoCanvas* cLogo_;
  Label* stMessage_;
  Label* stDesc_;
  Label* stFieldName_;
  TextField* editPass_;
  Label* stFieldName2_;
  TextField* editPassConfirm_;
  Label* stGiveUp_;
  PushButton* btnCancel_;
  PushButton* btnOK_;
  Timer* tmrGiveUp_;
};
