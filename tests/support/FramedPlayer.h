#pragma once
#include <QByteArray>
#include <QLocalServer>

// A stand-in player on the player's own socket that answers every request with one reply text,
// sent as a long reply is sent: in frames, here of `frameBytes` each, every one but the last marked
// as followed by more. With `framesSent` at 0 or more it stops after that many frames and closes
// the connection, as a player that quits or crashes mid-reply does.
class FramedPlayer {
 public:
  FramedPlayer(QByteArray text, qsizetype frameBytes, int framesSent = -1);
  ~FramedPlayer();
  FramedPlayer(const FramedPlayer&) = delete;
  FramedPlayer& operator=(const FramedPlayer&) = delete;

  bool Listening() const { return server_.isListening(); }
  // The frames the reply is sent in, when sent whole.
  int Frames() const;
  int Requests() const { return requests_; }

 private:
  void Accept();

  QLocalServer server_;
  QByteArray payload_;
  qsizetype frameBytes_;
  int framesSent_;
  int requests_ = 0;
};
