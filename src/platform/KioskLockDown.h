#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;
class QWindow;

// What kiosk mode can lock on a Linux desktop while the system UI mode is (3, 56): a logind
// inhibitor that blocks shut-down, sleep and the power and suspend keys; the session manager's
// inhibit of log-out and user switching where the desktop has one; and on X11 a keyboard grab, held
// by the main window and handed to a modal window (a password prompt, a message) while it is open.
// Each piece is taken on its own: one that cannot be had is logged once and the others still hold.
// Everything is released when the mode leaves (3, 56), and at quit.
// While locked, a window of ours that another program unmaps or destroys is shown again on a new
// native window with the keyboard grab retaken (a prompt taken away is cancelled), so the display
// never runs on without its window nor its way out.
class KioskLockDown : public QObject {
  Q_OBJECT
 public:
  // The system side; the live one speaks D-Bus and X11, tests put a recorder in its place.
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual bool TakeInhibitor() = 0;
    virtual void ReleaseInhibitor() = 0;
    virtual bool TakeSessionInhibit() = 0;
    virtual void ReleaseSessionInhibit() = 0;
    // True only when the keyboard is really held; the X server grabs for a window on screen only,
    // so a window still being mapped answers false and is asked again once it shows.
    virtual bool GrabKeyboard(QWidget* window) = 0;
    virtual void ReleaseKeyboard(QWidget* window) = 0;
  };

  static KioskLockDown& Instance();
  // Replaces the system side (tests); returns the previous one. Releases what the old one held.
  std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend);

  // Starts following the system UI mode (once; later calls do nothing).
  void Follow();
  // The window that holds the keyboard while nothing modal is open.
  void SetKeyboardWindow(QWidget* window);
  bool Locked() const { return locked_; }
  // The widget that holds the keyboard grab now, or null.
  QWidget* KeyboardHolder() const { return holder_; }
  // Releases every piece (the main window closing, quit); the next (3, 56) takes them again.
  void ReleaseAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KioskLockDown();
  void ModeChanged(int mode, int options);
  void ExposeChanged(QWindow* window);
  void Restore(QWindow* window);
  void BringFrontForward();
  void Lock();
  void MoveGrab();
  void ReleaseGrab();

  std::unique_ptr<Backend> backend_;
  bool following_ = false;
  bool locked_ = false;
  bool inhibitor_ = false;
  bool sessionInhibit_ = false;
  QPointer<QWidget> keyboardWindow_;
  QPointer<QWidget> holder_;
  QList<QPointer<QWidget>> modals_;  // open modal windows, newest last
};
