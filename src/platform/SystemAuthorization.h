#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Asks the system for an administrator's authorization through polkit (pkexec).
namespace SystemAuthorization {

// How a request ended. Refused covers an administrator's "no", a dismissed prompt and a time-out;
// Unavailable means nobody could be asked at all (pkexec missing or broken, no polkit service, no
// authentication agent), and `missing` then names what is missing, for the user.
struct Outcome {
  enum Kind { Granted, Refused, Unavailable };
  Kind kind = Refused;
  QString missing;
  bool granted() const { return kind == Granted; }
};

// What pkexec's end says: it exits with the checked program's code (0 here) when granted, 126 when
// the prompt was dismissed and 127 for a refusal or an error, which only its message tells apart.
Outcome ClassifyCheck(bool started, bool crashed, int exitCode, const QByteArray& errorOutput);

// Runs the check and waits for the user's answer, keeping the event loop running, for at most two
// minutes. Only a check that ran and said so is Granted.
Outcome RequestAdministratorRight();

// The sentence that tells the user why no authorization could be asked for.
QString UnavailableMessage(const Outcome& outcome);

// Tests run another program in place of pkexec (an empty program restores pkexec).
void SetCheckCommandForTest(const QString& program, const QStringList& arguments);

}  // namespace SystemAuthorization
