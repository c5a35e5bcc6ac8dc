#pragma once
#include <QString>

// One button of a SuicideDialog.
class SuicideDialogButton {
 public:
  QString Caption;
};
