#include "kiosk/KioskKeyGuard.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "kiosk/winPassword.h"

namespace {

// The program's window that an event's receiver belongs to; null for anything else (the
// application object, a timer). Keys reach a window's handle before its widgets.
QWidget* WindowOf(QObject* receiver) {
  if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window();
  if (!receiver->isWindowType()) return nullptr;
  const auto* handle = static_cast<QWindow*>(receiver);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowHandle() == handle) return window;
  }
  return nullptr;
}

bool IsKey(const QEvent* event) {
  return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
         event->type() == QEvent::ShortcutOverride;
}

}  // namespace

KioskKeyGuard& KioskKeyGuard::Instance() {
  static KioskKeyGuard* instance = new KioskKeyGuard;  // lives for the whole run
  return *instance;
}

KioskKeyGuard::~KioskKeyGuard() = default;

KioskKeyGuard::Hold::Hold() { Instance().Begin(); }
KioskKeyGuard::Hold::~Hold() { Instance().End(); }

void KioskKeyGuard::Begin() {
  if (holds_++ > 0 || !qApp) return;
  held_.clear();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) held_ << window;
  }
  qApp->installEventFilter(this);
}

void KioskKeyGuard::End() {
  if (holds_ == 0 || --holds_ > 0) return;
  if (qApp) qApp->removeEventFilter(this);
  Drop();
  held_.clear();
}

bool KioskKeyGuard::Held(const QWidget* window) const {
  for (const QPointer<QWidget>& held : held_) {
    if (held == window) return true;
  }
  return false;
}

bool KioskKeyGuard::eventFilter(QObject* watched, QEvent* event) {
  if (typing_) return false;
  if (IsKey(event)) {
    QWidget* window = WindowOf(watched);
    return window && KeyEvent(window, event);
  }
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
      if (QWidget* window = WindowOf(watched)) KeyboardArrived(window);
      break;
    case QEvent::ApplicationStateChange:
      // Another program took the keyboard (the system's prompt): what was typed before was not
      // for the password window.
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) Drop();
      break;
    default:
      break;
  }
  return false;
}

// A key for a window held is taken and kept; the check before a shortcut is answered as taken, so
// that no shortcut of the window acts on it. So is a key for a window already closed: a question
// answered with keys still queued behind the answer, typed on for what comes next. A key for
// another window while kept keys wait tells that this window has the keyboard, even when the
// toolkit does not count it active yet (a kiosk's grab gives it the keys first): in the password
// window the kept keys go first, then this one; any other window's drops them.
bool KioskKeyGuard::KeyEvent(QWidget* window, QEvent* event) {
  if (Held(window) || !window->isVisible()) {
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    kept_.emplace_back(static_cast<QKeyEvent*>(event->clone()));
    return true;
  }
  if (kept_.empty()) return false;
  if (!qobject_cast<winPassword*>(window)) {
    Drop();
    return false;
  }
  passwordWindow_ = window;
  TypeKeptKeys();
  return false;
}

// A window closed already (the toolkit's late word of an answered question's focus) has not taken
// the keyboard: the keys kept stay.
void KioskKeyGuard::KeyboardArrived(QWidget* window) {
  if (Held(window) || !window->isVisible() || kept_.empty()) return;
  if (!qobject_cast<winPassword*>(window)) return Drop();
  passwordWindow_ = window;
  if (typingPlanned_) return;
  // Once the window's own focus change is over; the kept keys' Tab may move it on.
  typingPlanned_ = true;
  QTimer::singleShot(0, this, [this] {
    typingPlanned_ = false;
    TypeKeptKeys();
  });
}

// Into the control of the password window that has, or is to get, the keyboard, as the window
// system would send them.
void KioskKeyGuard::TypeKeptKeys() {
  if (kept_.empty()) return;
  if (!passwordWindow_ || !passwordWindow_->isVisible()) return Drop();
  typing_ = true;
  // Taken out first: a key may close the window and end the last hold on the way.
  std::vector<std::unique_ptr<QKeyEvent>> keys;
  keys.swap(kept_);
  for (const std::unique_ptr<QKeyEvent>& key : keys) {
    if (!passwordWindow_ || !passwordWindow_->isVisible()) break;
    QWidget* focus = passwordWindow_->focusWidget();
    key->setAccepted(true);
    QCoreApplication::sendEvent(focus ? focus : passwordWindow_.data(), key.get());
  }
  typing_ = false;
}

void KioskKeyGuard::Drop() {
  kept_.clear();
  passwordWindow_ = nullptr;
}
