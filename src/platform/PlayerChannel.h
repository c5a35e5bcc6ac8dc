#pragma once
#include <QString>
#include <QtGlobal>

// Where the application and the stand-in player meet: a folder only the user can enter, holding
// the player's socket and lock file and the application's event socket.
namespace PlayerChannel {

// $XDG_RUNTIME_DIR, or "" when it is unset or not an absolute path (which the variable must be: a
// relative one would name another folder for each working folder).
QString RuntimeFolder();

// RuntimeFolder()/varnolite, or, without a runtime folder, <temp>/varnolite-<uid>. Created with
// mode 0700 when missing. Empty when the folder cannot be made private (it is a link, or belongs to
// another user): then nothing connects or listens, rather than talk through a folder others share.
QString SocketFolder();
// What keeps SocketFolder from being used, in words naming the folder ("the folder "/tmp/x" belongs
// to another user"); "" when it can be used.
QString SocketFolderProblem();

QString PlayerSocketPath();  // the player's request socket
QString PlayerLockPath();    // held by a running player for its whole life
// The lock file's path for the liveness probe, which runs several times a second: the folder is
// made and checked as SocketFolder does only the first time for each runtime folder (and again
// while that check fails), so a probe needs only to open the file. Our folder, once checked,
// cannot be swapped by anyone else: the runtime folder is the user's alone, and the shared temp
// folder lets only a folder's owner remove it.
QString PlayerLockPathCheckedOnce();
QString ApplicationSocketPath();  // the application's event socket, named after its bundle identifier

// The bundle identifier of the application.
QString BundleIdentifier();

// The user id of the process at the other end of a connected local socket, or -1 when unknown.
qint64 PeerUserId(qintptr socketDescriptor);
// The process id at the other end of a connected local socket (as it was when it connected), or -1.
qint64 PeerProcessId(qintptr socketDescriptor);
// Whether the process at the other end runs as our own user.
bool PeerIsOwnUser(qintptr socketDescriptor);

// Tests make the peer check expect another user, to show that a foreign peer is turned away.
void SetExpectedPeerUserIdForTest(qint64 uid);  // -1 restores our own user id

}  // namespace PlayerChannel
