#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

// The few process services the program needs on Linux: whether the player process runs (it holds
// its lock file for its whole life, so a crashed player never counts as running), starting it,
// whether this application is the active one, and raising our windows.
namespace ProcessServices {

// The player holds its lock file. One cheap probe: a try-lock of the file a running player was
// last seen holding (kept open), else of the file at its path; a player that goes or comes is seen
// by the next probe.
bool IsPlayerRunning();
// The running player's process id, 0 when none runs.
qint64 PlayerProcessId();

// The stand-in player's executable name and the version it reports. The version of an installed
// player is known without running it: the installed stand-in is ours. Empty for any other file.
inline const QString kPlayerExecutableName = QStringLiteral("varnolite-player");
inline const QString kPlayerVersion = QStringLiteral("12.9.0");
QString InstalledPlayerVersion(const QString& executable);

// Starts a program detached from us, with arguments and no shell; false when it could not start.
bool StartDetached(const QString& program, const QStringList& arguments = {});

// This process's id.
qint64 CurrentProcessId();
// Whether one of our windows is active (the desktop's notion of "frontmost").
bool ApplicationIsActive();
// Shows, raises and activates our visible top-level windows.
void RaiseApplicationWindows();
// The user's double-click interval in milliseconds.
int DoubleClickIntervalMs();

// Tests decide whether the player counts as running (an empty probe restores the real one).
using PlayerProbe = std::function<bool()>;
PlayerProbe SetPlayerProbeForTest(PlayerProbe probe);

}  // namespace ProcessServices
