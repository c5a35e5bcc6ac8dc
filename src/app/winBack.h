#pragma once
#include <QWidget>

class QScreen;

// A black backdrop that covers one whole screen while kiosk mode is on, or while the main window
// is full screen with the other screens blanked. It shows nothing and no pointer, stays above
// other programs' windows (the main window is raised in front of it), takes no focus when shown,
// and passes what the user does on it to the main window: keys to its key handling, a contextual
// click to its contextual menu, any other click brings the main window forward. On the main
// screen, moving the pointer onto its bottom row asks for the whole desktop back for now.
// The application object makes, places and closes backdrops (App::UpdateKioskBacks); a closed
// backdrop deletes itself.
class winBack : public QWidget {
  Q_OBJECT
 public:
  winBack();

  int iOnScreen = 0;  // the screen it covers; 0 is the main screen

  // Gives it the whole area of the screen, panels included.
  void PlaceOn(QScreen* screen);
  // Hides it from the desktop's window overview.
  void UpdateOptionalAttributes();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Open();
  void PointerAt(int y);
  // A contextual click opens the main window's contextual menu at the pointer; any other click
  // brings the main window forward.
  void PassClick(bool contextual);
};
