#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Helpers every test program shares.
namespace TestEnvironment {

// Sends HOME and the XDG configuration, cache and data folders into `root`, so no test ever reads
// or writes the real user's files.
void PointUserFoldersAt(const QString& root);

// Dialogs raised by code under test are recorded here instead of shown.
void InstallDialogRecorder();
QStringList& RecordedMessages();
int& RecordedBeeps();
void ClearRecordedDialogs();
// The answer the recorder gives to the next questions (index of a button); -1 cancels.
void SetQuestionAnswer(int buttonIndex);

// Runs the event loop until `done` is true or `timeoutMs` passes; returns whether `done` became true.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Puts every setting back to its default from the settings table (list settings get the empty
// stored text), as a fresh start with no settings file would load them.
void ResetSettingsToDefaults();

// Path of a file under tests/fixtures.
QString FixturePath(const QString& name);

}  // namespace TestEnvironment
