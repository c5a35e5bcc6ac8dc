#pragma once
#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <atomic>

// One client's store of named values on the server, tied to the client by the "session-id" cookie.
// The identifier in the cookie is a random 63-bit number, so that one client cannot guess and take
// over another's session; the log names each session by a separate running number from 101.
class MyHTTPServerSession {
 public:
  MyHTTPServerSession();
  ~MyHTTPServerSession();
  MyHTTPServerSession(const MyHTTPServerSession&) = delete;
  MyHTTPServerSession& operator=(const MyHTTPServerSession&) = delete;

  // The identifier the cookie carries: random, positive, never 0.
  qint64 Identifier() const { return id_; }
  // The number the log knows the session by: 101 for the first of the run, then 102 and on.
  qint64 LogNumber() const { return uid_; }

  // The value stored under `name` (letter case ignored); the empty text when there is none.
  QVariant Value(const QByteArray& name) const;
  void SetValue(const QByteArray& name, const QVariant& value);

 private:
  static std::atomic<qint64> Lastuid;
  QHash<QByteArray, QVariant> data_;
  qint64 uid_;
  qint64 id_;
};
