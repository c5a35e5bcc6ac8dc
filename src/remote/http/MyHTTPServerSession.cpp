/*
 * Keeps a client's named values under lower-cased keys and gives each session two numbers, a
 * random one for the cookie and a running one for the log.
 */
#include "remote/http/MyHTTPServerSession.h"

#include <QRandomGenerator>

#include "remote/http/MyHTTPServerLogModule.h"

std::atomic<qint64> MyHTTPServerSession::Lastuid{100};

namespace {
QByteArray Tag(qint64 uid) { return "HTTPServSession(" + QByteArray::number(uid) + "): "; }
}  // namespace

MyHTTPServerSession::MyHTTPServerSession() : uid_(++Lastuid) {
  // Zero is drawn again because LeadingNumber yields 0 for an absent or non-numeric cookie.
  do {
    // The shift clears the sign bit, keeping the number positive.
    id_ = qint64(QRandomGenerator::system()->generate64() >> 1);
  } while (id_ == 0);
  MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kDebug, Tag(uid_) + "Construct");
}

MyHTTPServerSession::~MyHTTPServerSession() {
  MyHTTPServerLogModule::LogMsg(MyHTTPServerLogModule::kDebug, Tag(uid_) + "Destruct");
}

QVariant MyHTTPServerSession::Value(const QByteArray& name) const {
  const auto found = data_.constFind(name.toLower());
  return found == data_.cend() ? QVariant(QString(QLatin1String(""))) : *found;
}

void MyHTTPServerSession::SetValue(const QByteArray& name, const QVariant& value) {
  data_.insert(name.toLower(), value);
}
