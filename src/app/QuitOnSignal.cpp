/*
 * Turns a stop signal into an ordinary callback: OnSignal writes a byte to one end of a socket
 * pair, and a notifier on the other end wakes the event loop.
 */
#include "app/QuitOnSignal.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <csignal>

Q_LOGGING_CATEGORY(lcSignal, "varnolite.signal")

namespace QuitOnSignal {

namespace {

int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
}

}  // namespace

void Install(std::function<void()> quit) {
  // A second call changes nothing, so the first callback stays in force.
  if (g_pipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
    qCWarning(lcSignal) << "cannot follow stop requests";
    return;
  }
  auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [quit = std::move(quit)] {
    char buffer[16];
    // Takes up to 16 waiting bytes, so signals arriving close together may share one call.
    [[maybe_unused]] const ssize_t n = ::read(g_pipe[1], buffer, sizeof buffer);
    quit();
  });
  // Handlers go in last, once the pair they write to exists.
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

}  // namespace QuitOnSignal
