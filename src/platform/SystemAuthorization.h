#pragma once
#include <QString>
#include <QStringList>

// Asks the system for an administrator's authorization through polkit (pkexec).
namespace SystemAuthorization {

// True only when the authorization check itself reported success; false when it was refused,
// dismissed, failed, timed out or pkexec is not installed. Waits for the user's answer, keeping the
// event loop running, for at most two minutes.
bool RequestAdministratorRight();

// Tests run another program in place of pkexec (an empty program restores pkexec).
void SetCheckCommandForTest(const QString& program, const QStringList& arguments);

}  // namespace SystemAuthorization
