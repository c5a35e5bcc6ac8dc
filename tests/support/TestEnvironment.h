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
// stored text), as a fresh start with no settings file would load them. In TestSettings.cpp: the
// test programs of the core layer and above have it.
void ResetSettingsToDefaults();

// Where the tests find the clone and its build. The folders are found from the test program's own
// folder when it runs, so no compile line names the clone's folder and a clone in another folder
// finds its compiles in a compiler cache another clone filled.
// A file under tests/fixtures.
QString FixturePath(const QString& name);
// The clone's top folder, and a file of it by its path from there: "docs/HOOKS.md".
QString SourceFolder();
QString SourcePath(const QString& relative);
// The built bundle's programs ("varnolite-player") and its resources.
QString BundleProgram(const QString& name);
QString BundleProgramsFolder();
QString BundleResourcesFolder();

// Those of the programs `names` that are not found on PATH, as "a, b"; "" when every one is.
QString MissingTools(const QStringList& names);

// Whether this run is CI's (CI set), whose set-up (tools/install-deps) installs every tool a test uses.
bool UnderCI();

}  // namespace TestEnvironment

// Ends the running test (or its SetUp) when tools it needs are missing (`missing` as MissingTools
// gives it, "" for none): a skip on a developer's machine, a failure under CI, where a missing tool
// means a broken set-up and a skip would hide every check behind it.
#define VARNOLITE_NEEDS_TOOLS(missing)                                                     \
  do {                                                                                     \
    const QString varnoliteMissing_ = (missing);                                           \
    if (varnoliteMissing_.isEmpty()) break;                                                \
    if (TestEnvironment::UnderCI()) FAIL() << "needs " << varnoliteMissing_.toStdString(); \
    GTEST_SKIP() << "needs " << varnoliteMissing_.toStdString();                           \
  } while (false)
