#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class Timer;

// The translucent list of the keys that drive the display, dropped over the top of the main
// window. It closes on OK (or Return or Enter) and by itself 30 seconds after it was made, its
// footer counting down the last 14. There is at most one; a closed one is gone, and the next
// starts again from the hint and a full 30 seconds.
//
// A sheet of the window it belongs to: here a frameless panel inside that window, above its
// content (a separate translucent window would need a compositor under X11).
class winShortcuts : public QWidget {
  Q_OBJECT
 public:
  // The open overlay, or a new hidden one in `host`, made with its countdown at 0 and running.
  static winShortcuts* Instance(QWidget* host);
  static bool HasInstance();
  // Shows the overlay over `host`, centred at its top (below a menu bar inside it). An open one
  // is shown again as it is: its countdown runs on.
  static winShortcuts* ShowOver(QWidget* host);

  // The two columns, one line per shortcut, joined by carriage returns.
  static QString KeysColumn();
  static QString DescriptionsColumn();
  static QString Hint() { return QStringLiteral("These don't apply when using the Browser."); }

  QPushButton* btnOK() const { return btnOK_; }
  QLabel* StaticText1() const { return staticText1_; }
  Timer* tmrAutoClose() const { return tmrAutoClose_; }
  QLabel* st() const { return st_; }
  QLabel* StaticText2() const { return staticText2_; }
  QLabel* StaticText3() const { return staticText3_; }
  qint64 iCloseCountdown() const { return iCloseCountdown_; }
  // Whether the overlay paints a background of its own (the theme's, when it is not white).
  bool HasOwnBackground() const { return ownBackground_; }

  void btnOK_Action();
  void StaticText1_Open();
  void tmrAutoClose_Action();
  void StaticText2_Open();
  void StaticText3_Open();
  void Event_Open();
  void UpdateText();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  explicit winShortcuts(QWidget* host);

  QPushButton* btnOK_;
  QLabel* staticText1_;
  Timer* tmrAutoClose_;
  QLabel* st_;
  QLabel* staticText2_;
  QLabel* staticText3_;
  qint64 iCloseCountdown_ = 0;
  bool ownBackground_ = false;
  bool closed_ = false;  // closed, and only waiting to be deleted
};
