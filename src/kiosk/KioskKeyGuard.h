#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;
class QWindow;

// Keeps the keyboard away from the program's windows while a kiosk request is under way: from the
// kiosk command until its password windows are done, the request's own windows come and go (the
// confirmation, the alert, the system's authorization, the password window), and between them the
// window system hands the keyboard back to the main window, where a password typed ahead would
// become a library search or a Return would play a song.
//
// While a hold is on, every key addressed to a window that was open when the hold began, or to a
// window already closed (an answered question), is taken before any control or shortcut sees it.
// The keys are kept for the password window: once it has the keyboard they are typed into it, in
// order, before any key that comes later. Keys typed ahead of any other question (the alert) or of
// another program's window (the system's own prompt, which takes the keyboard from the program)
// were not meant for the password and are dropped, as are the keys still kept when the last hold
// ends. Keys typed as the password window comes, still addressed to the window it blocks, never
// reach a filter here (the toolkit drops them first): they wait unread for the password window
// instead (Dialogs::RunModalTakingKeysTypedAhead).
class KioskKeyGuard : public QObject {
 public:
  static KioskKeyGuard& Instance();

  // One hold for as long as it lives; holds nest, and the windows held are those open when the
  // first began.
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };

  bool Holding() const { return holds_ > 0; }
  // How many key events are kept for the password window.
  qsizetype KeptKeys() const { return qsizetype(kept_.size()); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KioskKeyGuard() = default;
  ~KioskKeyGuard() override;
  void Begin();
  void End();

  bool KeyEvent(QWidget* window, QEvent* event);
  void KeyboardArrived(QWidget* window);
  void TypeKeptKeys();
  void Drop();
  bool Held(const QWidget* window) const;

  int holds_ = 0;
  bool typing_ = false;         // the kept keys are being typed into the password window
  bool typingPlanned_ = false;  // ... and will be, once the window's own focus change is over
  QList<QPointer<QWidget>> held_;
  QPointer<QWidget> passwordWindow_;
  std::vector<std::unique_ptr<QKeyEvent>> kept_;
};
