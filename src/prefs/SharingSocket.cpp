/*
 * Forwards readyRead, Qt's notice of waiting datagrams, as DataAvailable.
 */
#include "prefs/SharingSocket.h"

SharingSocket::SharingSocket(QObject* parent) : QUdpSocket(parent) {
  connect(this, &QUdpSocket::readyRead, this, &SharingSocket::DataAvailable);
}
