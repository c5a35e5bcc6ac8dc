#pragma once
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/Hook.h"
#include "platform/Timer.h"

// The gate in front of every user action that needs the player: answers at once when the player
// runs, otherwise asks the user (unless told not to) and starts the player, then keeps putting the
// application that was in front back in front while the player comes up. Main thread only.
namespace iTunesAccessManager {

inline HookGroup& Hooks() {
  static HookGroup group("iTunesAccessManager");
  return group;
}

inline qint64 iLastAccessRequest = 0;     // tick at which the question last closed
inline bool bLastAccessResponse = false;  // the answer given then
inline qint64 iTriedToOpen = 0;           // tick of the last launch attempt

// Puts the saved front process back in front every 100 ms until another process is in front or
// 240 ticks after the launch have passed, then once more and stops.
class DelayProcessToFront : public Timer {
  Q_OBJECT
 public:
  explicit DelayProcessToFront(QObject* parent = nullptr);
  QByteArray procRef;      // the process in front just before the launch (8-byte record)
  qint64 timerCutoff = 0;  // tick after which the timer gives up
  void Event_Action();
};

// The one pending return-to-front timer, or none; replaced (and so stopped) by the next launch.
inline QPointer<DelayProcessToFront> tmrProcess;

// Whether the action that needs the player may go ahead. May ask the user and start the player.
bool CanAccess(const QString& reason);
// The player's executable: beside our own executable, else on the PATH; empty when none is found.
QString LocateiTunesApp();
// Starts the player (when found, detached, without a shell) and records the attempt.
void OpeniTunes();
qint64 TimeSinceTriedToOpen();
void BringProcessForwardFromPointer(const QByteArray& psn);
void ReturnProcessToFront();

// The question's texts and buttons.
inline const QString kOpenButton = QStringLiteral("Open iTunes");
inline const QString kAlwaysOpenButton = QStringLiteral("Always Open");

// Tests start something else than the player (or nothing: the function returns whether it started).
inline std::function<bool(const QString& executable)> LaunchOverride;

// Told after each launch attempt, so that what shows the player's state (the browser list's launch
// button) can follow. The application installs it.
inline Hook<void()> LaunchStarted{Hooks(), "LaunchStarted"};

}  // namespace iTunesAccessManager
