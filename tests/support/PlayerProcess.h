#pragma once
#include <QProcess>
#include <QStringList>

// The stand-in player as a child process of a test: started from the build's bundle with the test
// program's private folders, waited for until it answers, and killed when the test is done.
class PlayerProcess : public QProcess {
 public:
  ~PlayerProcess() override { Stop(); }

  static QString Executable();

  // Starts the player with `arguments` and waits until it answers an operation. With
  // `captureErrors` its standard error is kept for readAllStandardError(); otherwise it goes to the
  // test's output.
  bool Start(const QStringList& arguments = {}, bool captureErrors = false);
  // Starts the player without waiting for it to come up, as the program launches it; false when
  // the process could not be started.
  bool Launch(const QStringList& arguments = {}, bool captureErrors = false);
  // Starts the player with at most `limit` open descriptors (0: the test's own limit).
  void SetDescriptorLimit(int limit) { descriptorLimit_ = limit; }
  // Kills the player (waking it first when a test stopped it) and waits for it to end.
  void Stop();

 private:
  int descriptorLimit_ = 0;
};
