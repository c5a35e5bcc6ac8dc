#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "platform/KeyCodes.h"
#include "remote/RemoteKeyRouter.h"
#include "remote/RemoteKeyTarget.h"
#include "remote/RemoteSupport.h"
#include "remote/RepeatTicker.h"

namespace RemoteTest {

// A readable name for a key code in the recorded calls.
inline QString KeyName(const QString& key) {
  if (key == QStringLiteral(" ")) return QStringLiteral("space");
  if (KeyCodes::Code(key) == KeyCodes::kReturn) return QStringLiteral("return");
  if (KeyCodes::Code(key) == KeyCodes::kEscape) return QStringLiteral("escape");
  const QString direction = RemoteKeyRouter::Direction(key);
  return direction.isEmpty() ? QStringLiteral("?") + key : direction;
}

// Records every call the router makes, as "player(left)", "browser(return,1)", "move(up)",
// "click", "toggle(1)", "activity"; the window's state is set by the test.
struct RecordingTarget : RemoteKeyTarget {
  bool BrowserVisible() override { return browserVisible; }
  bool FocusOnKeyboard() override { return focusOnKeyboard; }
  bool BrowserKey(const QString& key, bool feedback) override {
    calls << QStringLiteral("browser(%1,%2)").arg(KeyName(key)).arg(int(feedback));
    return true;
  }
  bool PlayerKey(const QString& key) override {
    calls << QStringLiteral("player(%1)").arg(KeyName(key));
    if (clock) times << clock();
    if (playerThrows) throw std::runtime_error("player gone");
    return true;
  }
  bool PlayerKeysLocked() override { return locked; }
  void KeyboardMove(const QString& direction) override { calls << QStringLiteral("move(%1)").arg(direction); }
  void KeyboardClick() override { calls << QStringLiteral("click"); }
  void ToggleBrowser(bool animate) override { calls << QStringLiteral("toggle(%1)").arg(int(animate)); }
  void UserActivity() override {
    calls << QStringLiteral("activity");
    if (activityThrows) throw std::runtime_error("no power manager");
  }

  bool browserVisible = false;
  bool focusOnKeyboard = false;
  bool locked = false;
  bool playerThrows = false;
  bool activityThrows = false;
  QStringList calls;
  // When set, the time of every player key is kept in `times`.
  std::function<qint64()> clock;
  QList<qint64> times;
};

// A repeat clock moved by hand: Advance runs every tick that falls due, in order, each at its time.
struct FakeTicker : RepeatTicker {
  void Start(int periodMs) override {
    on = true;
    period = periodMs;
    next = now + periodMs;
  }
  void Stop() override { on = false; }
  bool IsOn() const override { return on; }
  int Period() const override { return period; }
  void SetPeriod(int periodMs) override {
    period = periodMs;
    if (on) next = now + periodMs;
  }
  qint64 NowMs() const override { return now; }

  void Advance(qint64 ms) {
    const qint64 end = now + ms;
    while (on && next <= end) {
      now = next;
      next = now + period;
      if (Tick) Tick();
    }
    now = end;
  }

  bool on = false;
  int period = 0;
  qint64 now = 0;
  qint64 next = 0;
};

// Installs a recording target and a fake clock for the repeat, and puts both back afterwards.
struct RepeatFixture {
  RepeatFixture() {
    savedTarget = RemoteSupport::Target;
    RemoteSupport::tmr.reset();
    RemoteSupport::Target = &target;
    target.clock = [this] { return ticker ? ticker->now : qint64(-1); };
    RemoteSupport::MakeTicker = [this] {
      auto made = std::make_unique<FakeTicker>();
      ticker = made.get();
      return made;
    };
  }
  ~RepeatFixture() {
    RemoteSupport::tmr.reset();
    RemoteSupport::MakeTicker = nullptr;
    RemoteSupport::Target = savedTarget;
  }
  void Action(const QString& text) { RemoteKeyRouter::HandleAction(text, target); }
  bool Repeating() const { return RemoteSupport::tmr && RemoteSupport::tmr->IsOn(); }

  RecordingTarget target;
  FakeTicker* ticker = nullptr;
  RemoteKeyTarget* savedTarget = nullptr;
};

}  // namespace RemoteTest
