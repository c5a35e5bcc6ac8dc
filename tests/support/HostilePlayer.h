#pragma once
#include <QByteArray>
#include <QLocalServer>
#include <QPointer>
#include <vector>

class QLocalSocket;

// A stand-in player on the player's own socket that answers every request with the bytes a test
// sets, sound or not, and may then go on sending frames marked "more follows" at a steady rate, for
// as long as the connection stays open: a dribble of a few bytes a second, or a trickle above the
// least rate a sound reply keeps. It keeps the connections it was given, so a test can tell whether
// the program ended them.
class HostilePlayer {
 public:
  HostilePlayer();
  ~HostilePlayer();
  HostilePlayer(const HostilePlayer&) = delete;
  HostilePlayer& operator=(const HostilePlayer&) = delete;

  bool Listening() const { return server_.isListening(); }
  // What the next requests are answered with, and how many bytes a second follow the answer in
  // frames marked "more follows" (0: none).
  void Answer(QByteArray bytes, int thenBytesPerSecond = 0);
  // A sound answer in one frame: `text` as the reply.
  void AnswerWith(const QByteArray& text);
  // The connections the program still holds open.
  int OpenConnections() const;

 private:
  void Accept();
  void Respond(QLocalSocket* socket);

  QLocalServer server_;
  QByteArray bytes_;
  int thenBytesPerSecond_ = 0;
  std::vector<QPointer<QLocalSocket>> sockets_;
};
