#include "platform/KioskLockDown.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/KioskLockDownLive.h"
#include "platform/SystemUiMode.h"

namespace {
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

// The newest open modal window holds the keyboard, else the main window.
void KioskLockDown::MoveGrab() {
  modals_.removeAll(nullptr);
  QWidget* target = modals_.isEmpty() ? keyboardWindow_.data() : modals_.last().data();
  if (target == holder_) return;
  ReleaseGrab();
  if (target && backend_->GrabKeyboard(target)) holder_ = target;
}

void KioskLockDown::ReleaseGrab() {
  if (holder_) backend_->ReleaseKeyboard(holder_);
  holder_ = nullptr;
}

bool KioskLockDown::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::Hide) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !widget->isWindow()) return false;
  if (!widget->isModal()) return false;
  modals_.removeAll(widget);
  if (type == QEvent::Show) modals_.append(widget);
  if (locked_) MoveGrab();
  return false;
}

// The class's meta-object code lives here, so linking the class pulls in no other (see src/CMakeLists.txt).
#include "moc_KioskLockDown.cpp"
