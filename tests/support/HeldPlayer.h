#pragma once
#include <QHash>
#include <QLocalServer>
#include <QStringList>
#include <memory>
#include <vector>

class QLocalSocket;

// A stand-in player on the player's own socket that keeps the answers to the operations a test
// names until the test lets them go, as a busy or stopped player keeps them. The program's
// requests reach it for real (no ScriptRunner::SetFake), so a window that waited for one of those
// answers would still be waiting when the test looks. Every other operation is answered at once.
// Each answer is the reply given for its operation (empty when none).
class HeldPlayer {
 public:
  explicit HeldPlayer(QStringList held);
  ~HeldPlayer();
  HeldPlayer(const HeldPlayer&) = delete;
  HeldPlayer& operator=(const HeldPlayer&) = delete;

  bool Listening() const { return server_.isListening(); }
  void Reply(const QString& operation, const QByteArray& text) { replies_[operation] = text; }
  // The requests received, as "operation arg1|arg2", in order.
  const QStringList& Received() const { return received_; }
  int Count(const QString& operation) const;
  // Requests of an operation kept unanswered now.
  int Waiting(const QString& operation) const;
  // Answers the kept requests of an operation (all when empty), in the order they came.
  void Release(const QString& operation = QString());

 private:
  struct Kept {
    QLocalSocket* socket;
    QString operation;
  };
  void Accept();
  void Answer(QLocalSocket* socket, const QString& operation);

  QLocalServer server_;
  QStringList held_;
  QHash<QString, QByteArray> replies_;
  QStringList received_;
  std::vector<Kept> kept_;
};
