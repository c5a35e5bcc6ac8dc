#pragma once
#include <QtGlobal>
#include <functional>
#include <memory>

class QDBusConnection;

// Keeps the display awake while the program shows music. Each UpdateIdle reports user activity:
// the desktop's screen saver is inhibited (org.freedesktop.ScreenSaver over the session bus) and
// the inhibit is held until kHoldMs after the last report, so a caller that reports on every
// status poll keeps the display on exactly while it keeps reporting. Without a session bus, or
// when no screen saver answers, it does nothing and says so once in the log.
namespace PowerManager {

constexpr int kHoldMs = 5 * 60 * 1000;

void UpdateIdle();
// Whether an inhibit is held now.
bool IsInhibiting();
// Whether reports are still counting: the hold has not run out since the last one.
bool IsHolding();

// The desktop service that holds an inhibit.
class Inhibitor {
 public:
  virtual ~Inhibitor() = default;
  // Asks for an inhibit; `done` gets whether it was granted and its cookie, now or later.
  virtual void Inhibit(std::function<void(bool granted, quint32 cookie)> done) = 0;
  virtual void UnInhibit(quint32 cookie) = 0;
};

// The screen saver on a bus (the session bus for the running program).
std::unique_ptr<Inhibitor> MakeScreenSaverInhibitor(const QDBusConnection& bus);

// Tests put in an inhibitor of their own (nullptr: none, as without a session bus) and a shorter hold.
void SetInhibitorForTest(std::unique_ptr<Inhibitor> inhibitor);
void SetHoldMsForTest(int ms);
// Drops any inhibit held and goes back to the session bus on the next report.
void Reset();

}  // namespace PowerManager
