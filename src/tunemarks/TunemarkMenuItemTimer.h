#pragma once
#include <QString>
#include <QVariant>

#include "platform/Timer.h"

// Runs one chosen tunemark command from the event loop, from its own copies of the command word
// and the entry id (the menu that held the item may be gone by then).
class TunemarkMenuItemTimer : public Timer {
  Q_OBJECT
 public:
  explicit TunemarkMenuItemTimer(QObject* parent = nullptr);

  QString Type;
  QVariant Tag;

  void Event_Action();
  void DoMenuAction();
  // Its command is running (a dialog may be open); it removes itself when that ends.
  bool Running() const { return running_; }

 private:
  bool running_ = false;
};
