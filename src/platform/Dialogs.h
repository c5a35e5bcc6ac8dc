#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Color.h"

class QDialog;
class QWidget;

// Modal message boxes and the system beep. Every part of the program reaches them only through
// these functions, so a test (or a headless run) can replace them with a recorder and no code
// path ever blocks on a dialog nobody can see.
namespace Dialogs {

// A question with buttons: the answer is the index of the chosen button in `buttons`
// (or `cancelIndex` when the dialog is dismissed).
struct Question {
  QString title;
  QString message;
  QString explanation;
  QStringList buttons;  // first is the default button
  int cancelIndex = -1;
  // The button that Return presses; -1 for none (a destructive action the user must click).
  int defaultIndex = 0;
  // Shown over this window, blocking only it (the place of a sheet here); null: over the application.
  QWidget* sheetOf = nullptr;
};

// An open or a save dialog for one file.
struct FileChoice {
  bool save = false;      // a save dialog (the user names a new file), else an open dialog
  QString actionCaption;  // the caption of its action button
  QString suggestedName;  // the name proposed by a save dialog
  QString folder;         // the folder it opens in; empty or missing: the home folder
  QString prompt;         // the line that says what the file is chosen for
  QWidget* sheetOf = nullptr;
};

using MessageHook = std::function<void(const QString& message)>;
// Answers true with the chosen colour in `colour`, false when cancelled (colour untouched).
using ColorHook = std::function<bool(Color& colour, const QString& prompt)>;
using QuestionHook = std::function<int(const Question& question)>;
using BeepHook = std::function<void()>;
// Answers the chosen file's path, or "" when the user cancelled.
using FileHook = std::function<QString(const FileChoice& choice)>;

void MsgBox(const QString& message);
// A message about something the user is losing, which must reach them even while the program quits
// (settings that could not be saved): MsgBox until the quit has begun; while quitting it still goes
// through the message hook, or shows in a box that closes itself after kQuittingNoticeMs, so that
// it never holds up the quit for longer. A quit the desktop asked for (a stop request) must end
// within the desktop's bound of about 2 s: there the box closes after kStopRequestNoticeMs.
inline constexpr int kQuittingNoticeMs = 10000;
inline constexpr int kStopRequestNoticeMs = 1000;
void MsgBoxEvenWhileQuitting(const QString& message);
int Ask(const Question& question);
void Beep();
// The system colour dialog, opened on `colour` with `prompt` as its title.
bool SelectColor(Color& colour, const QString& prompt);
// The path of the file the user chose (a save dialog has asked before an existing file is
// replaced), or "" when cancelled. Any file may be chosen: no filter is set.
QString ChooseFile(const FileChoice& choice);
// The folder a file dialog opens in: the one asked for when it exists, else the user's home folder
// (never the folder the program happened to be started from).
QString StartFolder(const FileChoice& choice);

// Runs one of the program's own modal windows as the boxes above run: dismissed (rejected) by a quit,
// and not shown at all while quitting or without a real screen, where it answers Rejected at once.
int RunModal(QDialog& dialog);
// As RunModal, for a window that keys typed ahead of it are meant for: the keys typed from its
// showing until it has the keyboard reach it, in order, instead of being lost at the window behind
// (ModalKeyboardWait).
int RunModalTakingKeysTypedAhead(QDialog& dialog);

// Once the program has begun to quit nothing may wait on the user: a quit asked for by the desktop
// must end the program. Setting it dismisses the boxes that are open (as if cancelled); from then
// on (MsgBoxEvenWhileQuitting aside) MsgBox, Ask, SelectColor and ChooseFile show nothing (not even through a hook) and
// log instead, Ask answering its cancel index, SelectColor false and ChooseFile "". `noticeMs`: how long
// MsgBoxEvenWhileQuitting's box stays up during this quit.
void SetQuitting(bool quitting, int noticeMs = kQuittingNoticeMs);
bool Quitting();

// Replacing a hook returns the previous one; an empty hook restores the real dialog.
MessageHook SetMessageHook(MessageHook hook);
QuestionHook SetQuestionHook(QuestionHook hook);
BeepHook SetBeepHook(BeepHook hook);
ColorHook SetColorHook(ColorHook hook);
FileHook SetFileHook(FileHook hook);

}  // namespace Dialogs
