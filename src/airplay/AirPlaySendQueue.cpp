/*
 * Keeps the waiting commands in a vector, oldest at the front; Put looks for a matching slot
 * before it appends.
 */
#include "airplay/AirPlaySendQueue.h"

#include "core/TextHelpers.h"

void AirPlaySendQueue::Put(const QString& target, const QString& property, const QString& command) {
  for (Slot& slot : slots_) {
    // Targets must match exactly, property names in any letter case.
    if (slot.target == target && Text::Equals(slot.property, property)) {
      slot.command = command;
      return;
    }
  }
  slots_.push_back({target, property, command});
}

std::optional<QString> AirPlaySendQueue::Take() {
  if (slots_.empty()) return std::nullopt;
  // Copied before erase destroys the slot.
  QString command = slots_.front().command;
  slots_.erase(slots_.begin());
  return command;
}
