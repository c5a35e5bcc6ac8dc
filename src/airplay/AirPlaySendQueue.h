#pragma once
#include <QString>
#include <optional>
#include <vector>

// The drop-down's commands waiting for the send timer: one slot per target and property, sent
// first in, first out. A newer value for a waiting slot replaces its value and keeps its place, so
// a burst of master moves still sends only the latest, while a selection is never lost to another
// device's volume.
class AirPlaySendQueue {
 public:
  void Put(const QString& target, const QString& property, const QString& command);
  // The oldest waiting command, taken out of the queue.
  std::optional<QString> Take();
  bool IsEmpty() const { return slots_.empty(); }
  size_t Size() const { return slots_.size(); }
  // The command that goes out next; empty when none waits.
  QString Front() const { return slots_.empty() ? QString() : slots_.front().command; }

 private:
  struct Slot {
    QString target, property, command;
  };
  std::vector<Slot> slots_;
};
