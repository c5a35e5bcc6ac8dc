#pragma once
#include <QList>

#include "platform/Dialogs.h"

class QAbstractButton;
class QMessageBox;

namespace Dialogs {

// Puts a question's buttons on a message box: the cancel button in the reject role, and only the
// question's default button (if any) answering Return. Returns the buttons in the question's order.
QList<QAbstractButton*> AddQuestionButtons(QMessageBox& box, const Question& question);

}  // namespace Dialogs
