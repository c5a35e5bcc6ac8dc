#pragma once
#include <QUdpSocket>

// The UDP socket through which the program would take datagrams for its sharing. It carries its
// design values (the port to bind, whether datagrams sent to a group come back to it, the number
// of router hops they may take) and raises DataAvailable when a datagram waits to be read; it is
// never bound here, so it receives nothing.
class SharingSocket : public QUdpSocket {
  Q_OBJECT
  Q_PROPERTY(int Port READ Port WRITE SetPort)
  Q_PROPERTY(bool SendToSelf READ SendToSelf WRITE SetSendToSelf)
  Q_PROPERTY(int RouterHops READ RouterHops WRITE SetRouterHops)

 public:
  explicit SharingSocket(QObject* parent = nullptr);

  int Port() const { return port_; }
  void SetPort(int port) { port_ = port; }
  bool SendToSelf() const { return sendToSelf_; }
  void SetSendToSelf(bool on) { sendToSelf_ = on; }
  int RouterHops() const { return routerHops_; }
  void SetRouterHops(int hops) { routerHops_ = hops; }

 Q_SIGNALS:
  void DataAvailable();

 private:
  int port_ = 0;
  bool sendToSelf_ = false;
  int routerHops_ = 32;
};
