/*
 * Keeps one screen saver inhibit over D-Bus for as long as reports keep coming. A report restarts
 * the hold timer and, when nothing is asked or held, sends a request; the answer reaches Granted,
 * which keeps the cookie, and the timer's end gives it back through Release. The functions at the
 * end share one KeepAwake without a lock, so they belong on one thread.
 */
#include "platform/PowerManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>

#include "platform/Timer.h"

Q_LOGGING_CATEGORY(lcPower, "varnolite.power")

namespace PowerManager {

namespace {

const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";
const char* const kInterface = "org.freedesktop.ScreenSaver";

class ScreenSaverInhibitor : public Inhibitor {
 public:
  explicit ScreenSaverInhibitor(const QDBusConnection& bus) : bus_(bus) {}

  void Inhibit(std::function<void(bool, quint32)> done) override {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Inhibit"));
    call << QStringLiteral("Varnolite") << QStringLiteral("Showing the music that plays");
    // The call returns at once and the answer comes through the event loop. The watcher has no
    // parent, so it deletes itself once it has answered.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                       const QDBusPendingReply<quint32> reply = *w;
                       if (reply.isError())
                         qCInfo(lcPower) << "screen saver refused an inhibit:" << reply.error().message();
                       done(!reply.isError(), reply.isError() ? 0 : reply.value());
                       w->deleteLater();
                     });
  }

  void UnInhibit(quint32 cookie) override {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("UnInhibit"));
    call << cookie;
    // Sent without waiting for a reply, so releasing never stalls the caller.
    bus_.call(call, QDBus::NoBlock);
  }

 private:
  QDBusConnection bus_;
};

// The inhibit and its hold. States: none; asked (waiting for the cookie); held.
class KeepAwake {
 public:
  KeepAwake() : release_(nullptr) {
    release_.SetPeriod(kHoldMs);
    QObject::connect(&release_, &Timer::Action, [this](Timer*) { Release(); });
  }

  void Report() {
    if (!ready_) Setup();
    if (!inhibitor_) return;
    // Comes before the check below so that a report extends the hold even while an inhibit is
    // asked or held: with the five-minute hold, reports at 0 and 4 minutes end it at 9.
    release_.SetMode(Timer::ModeSingle);  // (re)starts the hold
    if (asked_ || held_) return;
    // Set before the request because an inhibitor may answer inside Inhibit itself; set
    // afterwards, it would undo Granted's clearing and block later requests.
    asked_ = true;
    const quint64 generation = ++generation_;
    inhibitor_->Inhibit([this, generation](bool granted, quint32 cookie) { Granted(generation, granted, cookie); });
  }

  bool Holding() const { return held_; }
  bool HoldRunning() const { return release_.Mode() != Timer::ModeOff; }

  void Use(std::unique_ptr<Inhibitor> inhibitor) {
    Drop();
    inhibitor_ = std::move(inhibitor);
    // Drop has just cleared this. Set again, it keeps Report from calling Setup, so a null
    // inhibitor stays "none" instead of being replaced by the session bus.
    ready_ = true;
  }
  void SetHold(int ms) { release_.SetPeriod(ms); }
  void Drop() {
    // Must come before the inhibitor is destroyed, since a held cookie is given back through it.
    Release();
    ++generation_;  // an answer still on its way is for an inhibit nobody wants
    asked_ = false;
    ready_ = false;
    inhibitor_.reset();
    release_.SetPeriod(kHoldMs);
  }

 private:
  void Setup() {
    // Set even when no bus is found, so later reports neither try again nor repeat the log line
    // until Drop.
    ready_ = true;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
      inhibitor_ = MakeScreenSaverInhibitor(bus);
    } else {
      qCInfo(lcPower) << "no session bus: the display is not kept awake";
    }
  }

  void Granted(quint64 generation, bool granted, quint32 cookie) {
    if (generation != generation_) return;
    // Cleared for a refusal too, so the next report asks again.
    asked_ = false;
    if (!granted) return;
    if (release_.Mode() == Timer::ModeOff) {
      // The hold ran out while the answer was on its way.
      inhibitor_->UnInhibit(cookie);
      return;
    }
    held_ = true;
    cookie_ = cookie;
  }

  void Release() {
    release_.SetMode(Timer::ModeOff);
    // Does nothing without a held inhibit; clearing held_ afterwards means a cookie is given back
    // only once.
    if (held_ && inhibitor_) inhibitor_->UnInhibit(cookie_);
    held_ = false;
  }

  std::unique_ptr<Inhibitor> inhibitor_;
  Timer release_;
  bool ready_ = false;
  bool asked_ = false;
  bool held_ = false;
  quint32 cookie_ = 0;
  quint64 generation_ = 0;
};

KeepAwake& State() {
  static KeepAwake* state = new KeepAwake();  // lives for the whole run
  return *state;
}

}  // namespace

void UpdateIdle() { State().Report(); }

bool IsInhibiting() { return State().Holding(); }

bool IsHolding() { return State().HoldRunning(); }

std::unique_ptr<Inhibitor> MakeScreenSaverInhibitor(const QDBusConnection& bus) {
  return std::make_unique<ScreenSaverInhibitor>(bus);
}

void SetInhibitorForTest(std::unique_ptr<Inhibitor> inhibitor) { State().Use(std::move(inhibitor)); }

void SetHoldMsForTest(int ms) { State().SetHold(ms); }

void Reset() { State().Drop(); }

}  // namespace PowerManager
