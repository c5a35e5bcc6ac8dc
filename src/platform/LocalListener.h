#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <memory>

class QLocalSocket;

// A listening local (Unix domain) socket that keeps listening whatever happens to one accept.
//
// When the process runs out of descriptors, accept fails; rather than give up the socket (and with
// it the path that tells others we run), accepting pauses, says so once in the debug log, and is
// tried again after a short wait, so the peers that queued meanwhile are taken once descriptors are
// free. The socket file is removed only by Stop, and only while it is still the one we made: a
// socket file that another process has put in its place is never deleted.
class LocalListener : public QObject {
  Q_OBJECT
 public:
  explicit LocalListener(QObject* parent = nullptr);
  ~LocalListener() override;

  // Listens at `path`, readable and writable only by our user. A file already there is replaced
  // (the caller has made sure that nobody answers there). False, with the reason in `error`, when
  // the socket cannot be made.
  bool Listen(const QString& path, QString* error = nullptr);
  void Stop();
  bool IsListening() const { return fd_ >= 0; }
  QString Path() const { return path_; }

  // Whether accepting is paused because the process has no descriptor left.
  bool AcceptPaused() const { return retry_.isActive(); }
  // How long a paused accept waits before trying again.
  void SetRetryIntervalMs(int ms) { retry_.setInterval(ms); }
  // Takes no new peer for `ms` (or until an earlier hold ends, if that is later): they wait in the
  // socket's queue, and are taken once the hold ends.
  void HoldFor(int ms);
  bool Held() const { return hold_.isActive(); }

 Q_SIGNALS:
  // A peer connected; the socket belongs to the receiver, which must take it (reparent or delete).
  void NewConnection(QLocalSocket* socket);

 private:
  void AcceptAll();
  void PauseAccepting(int error);
  void ResumeAccepting();
  bool SocketFileIsOurs() const;

  int fd_ = -1;
  QString path_;
  // The socket file we made, so that Stop never removes one another process has made since.
  quint64 fileDevice_ = 0;
  quint64 fileInode_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer retry_;
  QTimer hold_;
  bool pauseLogged_ = false;
};
