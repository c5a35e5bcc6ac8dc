/*
 * Shows modal boxes, colour and file pickers, or answers for the user when none can be shown.
 * MsgBox, Ask, SelectColor and ChooseFile test in one order: quitting first, then an installed
 * hook, then whether a real screen exists; only after that do they build a dialog and run it
 * through ExecTracked. ExecTracked lists each dialog while it runs, and SetQuitting walks that
 * list to reject them. The hooks, the quit flag, the notice time and the list live in
 * function-local statics that the whole program shares.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "platform/ModalKeyboardWait.h"
#include "platform/QuestionBox.h"
#include "platform/SystemUiMode.h"

namespace {

// Handed out by reference so that SetMessageHook can swap the content. An empty std::function
// tests false, which sends callers on to the real box.
Dialogs::MessageHook& MessageHookSlot() {
  static Dialogs::MessageHook hook;
  return hook;
}
Dialogs::QuestionHook& QuestionHookSlot() {
  static Dialogs::QuestionHook hook;
  return hook;
}
Dialogs::BeepHook& BeepHookSlot() {
  static Dialogs::BeepHook hook;
  return hook;
}

Dialogs::ColorHook& ColorHookSlot() {
  static Dialogs::ColorHook hook;
  return hook;
}

Dialogs::FileHook& FileHookSlot() {
  static Dialogs::FileHook hook;
  return hook;
}

// A modal box needs a widget application with a real screen; anywhere else it is logged instead,
// because an invisible modal dialog would hang the program.
bool CanShowModal() {
  // The cast of a null instance is null too, so a call before the application object exists also
  // answers false.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  return QGuiApplication::platformName() != QLatin1String("offscreen") &&
         QGuiApplication::platformName() != QLatin1String("minimal");
}

bool& QuittingFlag() {
  static bool quitting = false;
  return quitting;
}

int& QuittingNoticeMs() {
  static int ms = Dialogs::kQuittingNoticeMs;
  return ms;
}

// The modal dialogs now running, innermost last, so that a quit can dismiss them.
QList<QPointer<QDialog>>& OpenDialogs() {
  static QList<QPointer<QDialog>> open;
  return open;
}

enum class TypedAhead { LeftToTheWindowBehind, TakenByTheDialog };

// The dialog is listed before the keyboard wait, so a quit that arrives during the wait reaches it
// as well. The window flag is set before the first show, because changing flags hides a visible
// window.
int ExecTracked(QDialog& dialog, TypedAhead typedAhead = TypedAhead::LeftToTheWindowBehind) {
  // Kiosk mode's windows stay above everything else; a message or the password window that must be
  // answered stands above them.
  if (SystemUiMode::Locked()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  OpenDialogs().append(&dialog);
  if (typedAhead == TypedAhead::TakenByTheDialog) ModalKeyboardWait::ShowAndWait(dialog);
  // Dismissed while it waited for the keyboard (a quit): not shown again.
  const bool dismissed = typedAhead == TypedAhead::TakenByTheDialog && !dialog.isVisible();
  // A dialog dismissed during the wait already holds its result, Rejected after a quit; exec would
  // put it on the screen again.
  const int result = dismissed ? dialog.result() : dialog.exec();
  OpenDialogs().removeAll(&dialog);
  return result;
}

// No hook stands in for these windows, so the log names them by objectName and the caller gets
// Rejected.
int RunOwnModal(QDialog& dialog, TypedAhead typedAhead) {
  if (Dialogs::Quitting() || !CanShowModal()) {
    qWarning().noquote() << "Window (not shown):" << dialog.objectName();
    return QDialog::Rejected;
  }
  return ExecTracked(dialog, typedAhead);
}

}  // namespace

namespace Dialogs {

void SetQuitting(bool quitting, int noticeMs) {
  // Set before the dialogs are rejected: code that resumes as they close and asks something
  // further gets the cancel answer instead of a new box.
  QuittingFlag() = quitting;
  // Stored even when quitting is false, so SetQuitting(false) puts the default time back.
  QuittingNoticeMs() = noticeMs;
  if (!quitting) return;
  for (const QPointer<QDialog>& dialog : OpenDialogs()) {
    // done() makes the dialog's exec return later, once control is back in its event loop;
    // ExecTracked takes the entry off the list then, not during this walk.
    if (dialog) dialog->done(QDialog::Rejected);
  }
}

bool Quitting() { return QuittingFlag(); }

void MsgBox(const QString& message) {
  if (Quitting()) {
    qWarning().noquote() << "Message (not shown while quitting):" << message;
    return;
  }
  if (MessageHookSlot()) return MessageHookSlot()(message);
  if (!CanShowModal()) {
    qWarning().noquote() << "Message:" << message;
    return;
  }
  QMessageBox box;
  box.setText(message);
  ExecTracked(box);
}

void MsgBoxEvenWhileQuitting(const QString& message) {
  if (!Quitting()) return MsgBox(message);
  qWarning().noquote() << "Message (shown while quitting):" << message;
  if (MessageHookSlot()) return MessageHookSlot()(message);
  if (!CanShowModal()) return;
  QMessageBox box;
  box.setText(message);
  // With the box as the timer's context, a box the user closes earlier takes the pending call with
  // it, and the captured reference is not used after its end.
  QTimer::singleShot(QuittingNoticeMs(), &box, [&box] { box.done(QDialog::Rejected); });
  // Run without ExecTracked, so the box is not on the list and a repeated SetQuitting does not cut
  // the notice short.
  box.exec();
}

// The result keeps the order of question.buttons, whatever order the box lays them out in by role.
// With three buttons, cancelIndex 2 and defaultIndex 0, the roles are accept, accept, reject; with
// defaultIndex -1 they are destructive, destructive, reject. The cancel test comes first, so a
// button that is both cancel and default gets the reject role and is still the default.
QList<QAbstractButton*> AddQuestionButtons(QMessageBox& box, const Question& question) {
  QList<QAbstractButton*> made;
  for (int i = 0; i < question.buttons.size(); ++i) {
    // Without a default button the action is destructive: in the accept role the box would make
    // it the default itself when shown.
    const auto role = i == question.cancelIndex   ? QMessageBox::RejectRole
                      : question.defaultIndex < 0 ? QMessageBox::DestructiveRole
                                                  : QMessageBox::AcceptRole;
    QPushButton* button = box.addButton(question.buttons[i], role);
    if (i == question.defaultIndex) {
      box.setDefaultButton(button);
    } else {
      // An auto-default button would become the one Return presses as soon as it had the focus.
      button->setAutoDefault(false);
    }
    made.append(button);
  }
  return made;
}

int Ask(const Question& question) {
  if (Quitting()) {
    qWarning().noquote() << "Question (cancelled while quitting):" << question.message;
    return question.cancelIndex;
  }
  if (QuestionHookSlot()) return QuestionHookSlot()(question);
  if (!CanShowModal()) {
    qWarning().noquote() << "Question (cancelled, no screen):" << question.message;
    return question.cancelIndex;
  }
  QMessageBox box(question.sheetOf);
  if (question.sheetOf) box.setWindowModality(Qt::WindowModal);
  box.setWindowTitle(question.title);
  box.setText(question.message);
  box.setInformativeText(question.explanation);
  const QList<QAbstractButton*> made = AddQuestionButtons(box, question);
  ExecTracked(box);
  // The answer comes from the clicked button, not from exec's result, which is no index into the
  // question's buttons. A box closed by a quit has no clicked button, so indexOf gives -1 and the
  // cancel index is returned, itself -1 unless the caller set it.
  const int chosen = made.indexOf(box.clickedButton());
  return chosen < 0 ? question.cancelIndex : chosen;
}

int RunModal(QDialog& dialog) { return RunOwnModal(dialog, TypedAhead::LeftToTheWindowBehind); }

int RunModalTakingKeysTypedAhead(QDialog& dialog) { return RunOwnModal(dialog, TypedAhead::TakenByTheDialog); }

// Works while quitting too, since a beep waits for nobody.
void Beep() {
  if (BeepHookSlot()) return BeepHookSlot()();
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

bool SelectColor(Color& colour, const QString& prompt) {
  if (Quitting()) {
    qWarning().noquote() << "Colour dialog (cancelled while quitting):" << prompt;
    return false;
  }
  if (ColorHookSlot()) return ColorHookSlot()(colour, prompt);
  if (!CanShowModal()) {
    qWarning().noquote() << "Colour dialog (cancelled, no screen):" << prompt;
    return false;
  }
  QColorDialog dialog(colour.ToQColor());
  dialog.setWindowTitle(prompt);
  if (ExecTracked(dialog) != QDialog::Accepted) return false;
  const QColor chosen = dialog.selectedColor();
  // The caller's colour is written only past this point, so every cancelled path leaves it as it
  // was.
  if (!chosen.isValid()) return false;
  colour = Color::Rgb(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

QString StartFolder(const FileChoice& choice) {
  // isDir is false for a missing path and for a plain file, so both lead to the home folder.
  if (!choice.folder.isEmpty() && QFileInfo(choice.folder).isDir()) return choice.folder;
  return QDir::homePath();
}

QString ChooseFile(const FileChoice& choice) {
  if (Quitting()) {
    qWarning().noquote() << "File dialog (cancelled while quitting):" << choice.actionCaption;
    return {};
  }
  if (FileHookSlot()) return FileHookSlot()(choice);
  if (!CanShowModal()) {
    qWarning().noquote() << "File dialog (cancelled, no screen):" << choice.actionCaption;
    return {};
  }
  QFileDialog dialog(choice.sheetOf);
  if (choice.sheetOf) dialog.setWindowModality(Qt::WindowModal);
  dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!choice.actionCaption.isEmpty()) dialog.setLabelText(QFileDialog::Accept, choice.actionCaption);
  dialog.setDirectory(StartFolder(choice));
  if (!choice.prompt.isEmpty()) dialog.setWindowTitle(choice.prompt);
  if (choice.save) dialog.selectFile(choice.suggestedName);
  if (ExecTracked(dialog) != QDialog::Accepted) return {};
  // value(0) gives an empty string for an empty list, the same answer as a cancel.
  return dialog.selectedFiles().value(0);
}

// The previous hook is moved out to the caller, who can put it back by passing it in again.
MessageHook SetMessageHook(MessageHook hook) { return std::exchange(MessageHookSlot(), std::move(hook)); }
QuestionHook SetQuestionHook(QuestionHook hook) { return std::exchange(QuestionHookSlot(), std::move(hook)); }
BeepHook SetBeepHook(BeepHook hook) { return std::exchange(BeepHookSlot(), std::move(hook)); }
ColorHook SetColorHook(ColorHook hook) { return std::exchange(ColorHookSlot(), std::move(hook)); }
FileHook SetFileHook(FileHook hook) { return std::exchange(FileHookSlot(), std::move(hook)); }

}  // namespace Dialogs
