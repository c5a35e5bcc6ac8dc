#include "platform/KioskLockDown.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/KioskLockDownLive.h"
#include "platform/SystemUiMode.h"

Q_LOGGING_CATEGORY(lcKioskWindows, "varnolite.kiosk.windows")

namespace {

// A window that leaves the screen and is not back this long after is taken to be lost; our own
// hide-and-show (new window flags) is over well before.
constexpr int kLostWindowDelayMs = 250;

QWidget* WidgetOf(QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == window) return widget;
  }
  return nullptr;
}

bool IsKioskLock(int mode, int options) {
  return mode == SystemUiMode::kModeAllHidden &&
         options == (SystemUiMode::kOptionDisableProcessSwitch | SystemUiMode::kOptionDisableForceQuit |
                     SystemUiMode::kOptionDisableSessionTerminate);
}
}  // namespace

KioskLockDown& KioskLockDown::Instance() {
  static KioskLockDown* instance = new KioskLockDown();  // lives for the whole run
  return *instance;
}

KioskLockDown::KioskLockDown() : backend_(std::make_unique<KioskLockDownLive>()) {}

std::unique_ptr<KioskLockDown::Backend> KioskLockDown::SetBackend(std::unique_ptr<Backend> backend) {
  ReleaseAll();
  std::swap(backend_, backend);
  return backend;
}

void KioskLockDown::Follow() {
  if (following_) return;
  following_ = true;
  connect(&SystemUiMode::Instance(), &SystemUiMode::Changed, this, &KioskLockDown::ModeChanged);
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->installEventFilter(this);
    connect(app, &QCoreApplication::aboutToQuit, this, &KioskLockDown::ReleaseAll);
  }
}

void KioskLockDown::SetKeyboardWindow(QWidget* window) {
  keyboardWindow_ = window;
  if (locked_) MoveGrab();
}

void KioskLockDown::ModeChanged(int mode, int options) {
  if (IsKioskLock(mode, options)) {
    Lock();
  } else {
    ReleaseAll();
  }
}

void KioskLockDown::Lock() {
  locked_ = true;
  if (!inhibitor_) inhibitor_ = backend_->TakeInhibitor();
  if (!sessionInhibit_) sessionInhibit_ = backend_->TakeSessionInhibit();
  MoveGrab();
}

void KioskLockDown::ReleaseAll() {
  if (!locked_ && !inhibitor_ && !sessionInhibit_ && !holder_) return;
  locked_ = false;
  ReleaseGrab();
  modals_.clear();
  if (inhibitor_) backend_->ReleaseInhibitor();
  if (sessionInhibit_) backend_->ReleaseSessionInhibit();
  inhibitor_ = sessionInhibit_ = false;
}

// The newest open modal window holds the keyboard, else the main window while it is shown: the X
// server ends a grab on a window that is unmapped, so a hidden window is not counted as holding it.
void KioskLockDown::MoveGrab() {
  modals_.removeAll(nullptr);
  QWidget* main = keyboardWindow_ && keyboardWindow_->isVisible() ? keyboardWindow_.data() : nullptr;
  QWidget* target = modals_.isEmpty() ? main : modals_.last().data();
  if (target == holder_) return;
  ReleaseGrab();
  if (!target || !backend_->GrabKeyboard(target)) return;
  holder_ = target;
  // A modal window stands in front of the kiosk windows and has the keyboard's focus too.
  if (target != main) {
    target->raise();
    target->activateWindow();
  }
}

void KioskLockDown::ReleaseGrab() {
  if (holder_) backend_->ReleaseKeyboard(holder_);
  holder_ = nullptr;
}

// The X server tells a window that it went off the screen (unmapped by another program, or
// destroyed) only through the expose state of its native window.
void KioskLockDown::ExposeChanged(QWindow* window) {
  if (!locked_) return;
  if (window->isExposed()) {
    if (!holder_) MoveGrab();  // a grab that had to wait for the window to show
    return;
  }
  if (!window->handle()) return;
  const QPointer<QWindow> lost(window);
  const WId native = window->winId();
  QTimer::singleShot(kLostWindowDelayMs, this, [this, lost, native] {
    // A window given a new native window meanwhile (restored already) is left alone.
    if (lost && lost->handle() && lost->winId() == native) Restore(lost);
  });
}

// Still off the screen while the program shows it: a new native window takes its place (the old
// one may be gone), and the kiosk's front is brought forward again. The widget is hidden first so
// that it knows it is off the screen; shown again, it makes the new native window, and the keyboard
// grab follows once that window is on the screen (ExposeChanged).
void KioskLockDown::Restore(QWindow* window) {
  if (!locked_ || !window || window->isExposed()) return;
  QWidget* widget = WidgetOf(window);
  if (!widget || !widget->isVisible()) return;  // the program hid or closed it itself
  // A prompt taken away is cancelled, as with its close box: its caller is waiting for an answer,
  // and the kiosk window under it is where the keyboard goes next.
  if (widget->isModal() && widget->close()) {
    qCWarning(lcKioskWindows) << "kiosk: a prompt was taken off the screen; cancelled it" << widget;
    window->destroy();  // shown again later, it gets a native window of its own
    // Its window gone, nothing handed the focus back to the window under it: keys (Ctrl+Q) go
    // to the active window only.
    BringFrontForward();
    return;
  }
  qCWarning(lcKioskWindows) << "kiosk: a window was taken off the screen; showing it again" << widget;
  widget->hide();
  window->destroy();
  widget->show();
  BringFrontForward();
}

// The main window stands above the backdrops and an open prompt above both; the front one is active.
void KioskLockDown::BringFrontForward() {
  modals_.removeAll(nullptr);
  QWidget* main = keyboardWindow_ && keyboardWindow_->isVisible() ? keyboardWindow_.data() : nullptr;
  QWidget* front = modals_.isEmpty() ? main : modals_.last().data();
  if (main) main->raise();
  if (!front) return;
  front->raise();
  front->activateWindow();
}

bool KioskLockDown::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Expose) {
    if (auto* window = qobject_cast<QWindow*>(watched)) ExposeChanged(window);
    return false;
  }
  if (type != QEvent::Show && type != QEvent::Hide) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !widget->isWindow()) return false;
  if (widget == keyboardWindow_) {
    // The main window closing lets go of the keyboard; shown again, it takes it back.
    if (locked_) MoveGrab();
    return false;
  }
  if (!widget->isModal()) return false;
  modals_.removeAll(widget);
  if (type == QEvent::Show) {
    modals_.append(widget);
    // Still before the window is mapped: a window manager keeps a window above the one it is
    // transient for, so the prompt cannot open behind the kiosk window.
    if (locked_ && keyboardWindow_ && widget->windowHandle() && !widget->windowHandle()->transientParent())
      widget->windowHandle()->setTransientParent(keyboardWindow_->windowHandle());
  }
  if (locked_) MoveGrab();
  return false;
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_KioskLockDown.cpp"
