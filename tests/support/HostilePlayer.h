#pragma once
#include <QByteArray>
#include <QLocalServer>
#include <QPointer>
#include <vector>

class QLocalSocket;

// A stand-in player on the player's own socket that answers every request with the bytes a test
// sets, sound or not, and may then dribble: a frame of five bytes marked "more follows" every
// 20 ms, for as long as the connection stays open. It keeps the connections it was given, so a test
// can tell whether the program ended them.
class HostilePlayer {
 public:
  HostilePlayer();
  ~HostilePlayer();
  HostilePlayer(const HostilePlayer&) = delete;
  HostilePlayer& operator=(const HostilePlayer&) = delete;

  bool Listening() const { return server_.isListening(); }
  // What the next requests are answered with, and whether the answer then dribbles.
  void Answer(QByteArray bytes, bool dribbles = false);
  // A sound answer in one frame: `text` as the reply.
  void AnswerWith(const QByteArray& text);
  // The connections the program still holds open.
  int OpenConnections() const;

 private:
  void Accept();
  void Respond(QLocalSocket* socket);

  QLocalServer server_;
  QByteArray bytes_;
  bool dribbles_ = false;
  std::vector<QPointer<QLocalSocket>> sockets_;
};
