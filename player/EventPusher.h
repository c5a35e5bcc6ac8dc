#pragma once
#include <QByteArray>
#include <QLocalSocket>
#include <QObject>

namespace player {

// Pushes the track event (class "updt", id "TRAK", the status text as its direct parameter) to the
// application's event socket. When the application does not listen the event is dropped: the
// application's own status poll catches up. Only the newest status waits while connecting.
class EventPusher : public QObject {
  Q_OBJECT
 public:
  explicit EventPusher(QObject* parent = nullptr);
  void Push(const QByteArray& status);
  int SentCount() const { return sent_; }

 private:
  void SendPending();

  QLocalSocket socket_;
  QByteArray pending_;
  bool hasPending_ = false;
  int sent_ = 0;
};

}  // namespace player
