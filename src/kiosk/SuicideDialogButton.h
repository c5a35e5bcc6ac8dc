#pragma once
#include <QString>

// The description of one button of a SuicideDialog. The dialog's window takes it over when it is
// laid out; its Action event hands back the very object, so answers are told apart by identity.
class SuicideDialogButton {
 public:
  bool Visible = false;
  QString Caption;
  bool Cancel = false;   // answers the Escape key
  bool Default = false;  // answers the Return key
};
