#pragma once
#include <QString>

#include "platform/VarnoliteWindow.h"

class QLabel;
class cLogoCanvas;

// The small fixed window with the program's logo, name, running version and copyright line. It
// has no buttons; the user closes it. There is at most one: asking again brings it forward.
class winAbout : public VarnoliteWindow {
  Q_OBJECT
 public:
  // The open window brought to the front, or a new one made for `shortVersion` (the version shown
  // to users), centred on the main screen and shown. `owner` (the main window, or null) is the
  // window it belongs to: the desktop keeps it above its owner and minimizes the two together.
  static winAbout* Show(const QString& shortVersion, QWidget* owner = nullptr);
  static bool HasInstance();
  static winAbout* Instance();  // the open one, or null

  cLogoCanvas* cIcon() const { return cIcon_; }
  QLabel* stApp() const { return stApp_; }
  QLabel* stVersion() const { return stVersion_; }
  QLabel* stCopyright() const { return stCopyright_; }

  void stVersion_Open(QLabel* label);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  winAbout(const QString& shortVersion, QWidget* owner);

  cLogoCanvas* cIcon_;
  QLabel* stApp_;
  QLabel* stVersion_;
  QLabel* stCopyright_;
  QString shortVersion_;
  bool closed_ = false;  // closed, and only waiting to be deleted
};
