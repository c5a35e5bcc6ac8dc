/*
 * Answers questions about processes with 8-byte records built from process ids, and slides windows
 * to new geometry. Both process lookups go through the creator table, and the records they yield
 * can be passed on to the front-process calls. Those calls consult the shared test hooks first,
 * and the platform services only when no hook is set. The resize functions compute a target
 * without touching a window, and a single helper then applies it, so the plans can be checked
 * without a desktop.
 */
#include "platform/CarbonDeclares.h"

#include <QPropertyAnimation>
#include <QWidget>
#include <QtEndian>

#include "platform/ProcessServices.h"

namespace CarbonDeclares {

namespace {

Hooks& TestHooks() {
  static Hooks hooks;
  return hooks;
}

// Each half is written little-endian whatever the host, high half first: Record(0, 258) gives the
// bytes 0 0 0 0 2 1 0 0.
QByteArray Record(quint32 high, quint32 low) {
  QByteArray psn(8, '\0');
  qToLittleEndian(high, psn.data());
  qToLittleEndian(low, psn.data() + 4);
  return psn;
}

QByteArray NoProcess() { return Record(0, 0); }

// The creator codes we know, as they lie in memory, and how to find each one's process.
struct KnownCreator {
  const char* code;
  qint64 (*processId)();
  bool (*running)();  // the same answer as processId() > 0, without reading the id
};
const KnownCreator kCreators[] = {
    {"kooh", &ProcessServices::PlayerProcessId, &ProcessServices::IsPlayerRunning},  // the player
};

int Truncate(double v) { return static_cast<int>(v); }  // toward zero

constexpr int kAnimationMs = 200;

void AnimateTo(QWidget* window, const QRect& target) {
  if (!window) return;
  // A running slide of the same window gives way to the new one.
  if (auto* running =
          window->findChild<QPropertyAnimation*>(QStringLiteral("smoothWindowChange"), Qt::FindDirectChildrenOnly)) {
    // Stopping leaves the window where the slide had got to, and the new slide starts from there.
    // Deleting at once, not when the event loop returns, keeps the old animation from being found
    // again by its name.
    running->stop();
    delete running;
  }
  if (!window->isVisible()) {
    window->setGeometry(target);
    return;
  }
  auto* animation = new QPropertyAnimation(window, "geometry", window);
  // The name is what the next call searches for among the window's direct children; change both
  // together.
  animation->setObjectName(QStringLiteral("smoothWindowChange"));
  animation->setDuration(kAnimationMs);
  animation->setStartValue(window->geometry());
  animation->setEndValue(target);
  QObject::connect(animation, &QPropertyAnimation::finished, window, [window] { window->update(); });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

Bounds FrameOf(const QWidget* window) {
  const QRect f = window->frameGeometry();
  // QRect's own bottom() and right() are one less than these sums: top 10 with height 100 gives
  // 110 here, not 109.
  return Bounds{f.top(), f.left(), f.top() + f.height(), f.left() + f.width()};
}

}  // namespace

QByteArray GetCurrentProcess() { return Record(0, quint32(ProcessServices::CurrentProcessId())); }

QByteArray GetFrontProcess() {
  if (TestHooks().frontProcess) return TestHooks().frontProcess();
  return ProcessServices::ApplicationIsActive() ? GetCurrentProcess() : NoProcess();
}

bool GetIsAppFrontmost(const QByteArray& psn) {
  // A hook may return a null record, and two null arrays compare equal, so this test must come
  // first.
  if (psn.isNull()) return false;
  return psn == GetFrontProcess();
}

bool GetIsAppFrontmost() { return GetIsAppFrontmost(GetCurrentProcess()); }

void BringAllWindowsToFront() { SetFrontProcess(GetCurrentProcess()); }

void SetFrontProcess(const QByteArray& psn) {
  if (TestHooks().setFrontProcess) {
    TestHooks().setFrontProcess(psn);
    return;
  }
  if (psn == GetCurrentProcess()) ProcessServices::RaiseApplicationWindows();
}

QByteArray GetProcessByCreator(const QString& creator) {
  for (const KnownCreator& known : kCreators) {
    if (creator != QLatin1String(known.code)) continue;  // the code is four exact bytes
    const qint64 pid = known.processId();
    if (pid > 0) return Record(0, quint32(pid));
  }
  return QByteArray();
}

// Asked several times a second (the player's liveness): the probe then skips reading the id.
bool IsProcessRunning(const QString& creator) {
  for (const KnownCreator& known : kCreators)
    if (creator == QLatin1String(known.code) && known.running()) return true;
  return false;
}

void BringProcessForward(const QString& creator) {
  const QByteArray psn = GetProcessByCreator(creator);
  if (!psn.isNull()) SetFrontProcess(psn);
}

// Multiplying before dividing keeps the precision: 400 ms gives 24000 / 1000 = 24 ticks, while 400
// / 1000 would already be 0.
int GetDoubleClickTime() { return ProcessServices::DoubleClickIntervalMs() * 60 / 1000; }

ResizePlan PlanSmoothResize(Bounds r, int t, int l, int contentWidth, int contentHeight, int width, int height,
                            int anchor) {
  const int dw = width - contentWidth;
  const int dh = height - contentHeight;
  const double hw = dw / 2.0;
  const double hh = dh / 2.0;
  switch (anchor) {
    case 0:
      r.bottom += dh, r.right += dw;
      break;
    case 1:
      r.left -= dw, r.bottom += dh, l -= dw;
      break;
    case 2:
      r.top -= dh, r.right += dw, t -= dh;
      break;
    case 3:
      r.top -= dh, r.left -= dw, t -= dh, l -= dw;
      break;
    case 4:
      // Growing from 400 to 405 wide gives hw = 2.5: a frame from 100 to 500 becomes 97 to 502.
      // Below zero the cut goes the other way, -102.5 to -102.
      r.left = Truncate(r.left - hw), r.right = Truncate(r.right + hw), r.bottom += dh, l = Truncate(l - hw);
      break;
    case 5:
      r.top = Truncate(r.top - hh), r.bottom = Truncate(r.bottom + hh), r.right += dw, t = Truncate(t - hh);
      break;
    case 6:
      r.top -= dh, r.left = Truncate(r.left - hw), r.right = Truncate(r.right + hw), t -= dh, l = Truncate(l - hw);
      break;
    case 7:
      r.top = Truncate(r.top - hh), r.bottom = Truncate(r.bottom + hh), r.left -= dw, t = Truncate(t - hh), l -= dw;
      break;
    default:
      break;
  }
  return ResizePlan{r, t, l};
}

Bounds PlanSmoothMovement(Bounds r, int t0, int l0, int w0, int h0, int top, int left, int width, int height) {
  const int dy = top - t0;
  const int dx = left - l0;
  // The far edges take the move plus the growth: moved down 20 and made 50 taller, top rises by 20
  // and bottom by 70.
  return Bounds{r.top + dy, r.left + dx, r.bottom + dy + (height - h0), r.right + dx + (width - w0)};
}

void SmoothResize(QWidget* window, int width, int height, int anchor) {
  if (!window) return;
  const QRect g = window->geometry();
  const ResizePlan plan =
      PlanSmoothResize(FrameOf(window), g.top(), g.left(), g.width(), g.height(), width, height, anchor);
  // geometry() leaves out the window's frame, so the plan's content corner is used here with the
  // requested size, not its frame bounds.
  AnimateTo(window, QRect(plan.left, plan.top, width, height));
}

void SmoothMovement(QWidget* window, int top, int left, int width, int height) {
  if (!window) return;
  AnimateTo(window, QRect(left, top, width, height));
}

Hooks SetHooksForTest(Hooks hooks) {
  // The old hooks are handed back so that a test can restore them; passing empty Hooks returns to
  // the platform's answers.
  Hooks previous = std::move(TestHooks());
  TestHooks() = std::move(hooks);
  return previous;
}

}  // namespace CarbonDeclares
