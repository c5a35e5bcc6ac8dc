#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <functional>
#include <memory>

#include "remote/HostNameSource.h"

class MyHTTPServerSocket;

// Owns the web remote's server while the remote runs: the page, the touch icon and the key input on
// port 24523, and the address a phone should open. Preferences.WebRemote says whether it should run;
// CheckRunState brings the server in line with it.
//
// The server runs on a thread of its own (WebRemoteServerThread): whatever clients send, and however
// many of them, the window's thread sees only the keys the user pressed, handed over through a
// bounded queue (RemoteCommandQueue). Every function here is called on the window's thread.
namespace WebRemoteManager {

inline constexpr int kPort = 24523;

// The port named by `value` (VARNOLITE_REMOTE_PORT's text): a number from 1 to 65535; kPort when
// it is empty, and kPort with a warning when it is anything else.
int PortFromSetting(const QByteArray& value);

// Where Start listens: port 24523 on every address of the machine, unless VARNOLITE_REMOTE_PORT
// names another at start, so that two programs on one machine (a test's and the user's) need not
// share it. Tests take 127.0.0.1 and port 0 (a free port, which the address then reports).
inline int Port = PortFromSetting(qgetenv("VARNOLITE_REMOTE_PORT"));
inline QHostAddress ListenAddress = QHostAddress::Any;
// The local-network name (Avahi's) and the LAN address, unless a test sets its own.
inline std::shared_ptr<HostNameSource> HostNames;
// What a key action of the page calls, on the window's thread; unless set, the key target the main
// window's remote part registers (RemoteSupport::Target), and nothing without one.
inline std::function<void(const QString& action)> ActionSink;

// (Re)starts the remote: a fresh server and handlers on a fresh thread, listening once this returns.
// A port that cannot be opened is logged; the remote then still counts as running, and its address
// is "".
void Start();
// Closes the server and releases it and the handlers, and ends its thread; a held key stops
// repeating. Called at quit too, and when Qt goes without a quit.
void Stop();
bool IsRunning();
// Starts or stops the remote so that it runs exactly when Preferences.WebRemote is on.
void CheckRunState();
// "http://" + local host name + ".local:" + port + "/"; where no local-network name is published,
// "http://" + the machine's LAN address + ":" + port + "/" (and without one, the machine's name
// with ".local"); "" when no server is listening.
QString GetRemoteURL();

// The server while the remote runs (null when stopped), for tests. It lives on the server's thread:
// read what stays put while it listens (its port), nothing else.
MyHTTPServerSocket* Server();

}  // namespace WebRemoteManager
