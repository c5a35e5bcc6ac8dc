/*
 * Runs a menu command on whichever of Qt's text widgets the target turns out to be. Run finds the
 * type by cast and passes the control to RunOn or RunOnText, which both turn away changing
 * commands on a read-only control. The answer tells only that the target was a text control, not
 * that anything changed.
 */
#include "platform/StandardEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace StandardEdit {

namespace {

// Names the harmless commands, so one newly added to the enum counts as changing until listed
// here.
bool Changes(Command command) { return command != Command::Copy && command != Command::SelectAll; }

void RunOn(QLineEdit& field, Command command) {
  if (Changes(command) && field.isReadOnly()) return;
  switch (command) {
    case Command::Undo:
      field.undo();
      break;
    case Command::Cut:
      field.cut();
      break;
    case Command::Copy:
      field.copy();
      break;
    case Command::Paste:
      field.paste();
      break;
    case Command::Delete:
      // Without a selection, del() would erase the character after the cursor.
      if (field.hasSelectedText()) field.del();
      break;
    case Command::SelectAll:
      field.selectAll();
      break;
  }
}

// QTextEdit and QPlainTextEdit offer the same editing slots without a common base that has them.
template <typename Edit>
void RunOnText(Edit& edit, Command command) {
  if (Changes(command) && edit.isReadOnly()) return;
  switch (command) {
    case Command::Undo:
      edit.undo();
      break;
    case Command::Cut:
      edit.cut();
      break;
    case Command::Copy:
      edit.copy();
      break;
    case Command::Paste:
      edit.paste();
      break;
    case Command::Delete: {
      QTextCursor cursor = edit.textCursor();
      cursor.removeSelectedText();
      // textCursor() returned a copy, so the control's own cursor is set from it after the
      // removal.
      edit.setTextCursor(cursor);
      break;
    }
    case Command::SelectAll:
      edit.selectAll();
      break;
  }
}

}  // namespace

bool Run(QWidget* target, Command command) {
  if (auto* field = qobject_cast<QLineEdit*>(target)) {
    RunOn(*field, command);
    return true;
  }
  if (auto* edit = qobject_cast<QTextEdit*>(target)) {
    RunOnText(*edit, command);
    return true;
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(target)) {
    RunOnText(*edit, command);
    return true;
  }
  // A null target ends here too, as qobject_cast passes null through.
  return false;
}

}  // namespace StandardEdit
