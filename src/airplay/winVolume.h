#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class cImageButton;
class cScalingSlider;

// The floating volume window: a small frameless panel with one slider that shows the player's
// volume (the left end is full volume) and sets it. It is made hidden and only on demand; it marks
// the volume button pressed while it exists, and closes itself on a press outside both its frame
// and the button, or, once its slider has moved, as soon as the mouse button is up.
class winVolume : public QWidget {
  Q_OBJECT
 public:
  // The one window, made (hidden, reading the volume) when there is none.
  static winVolume* Instance(cImageButton* volumeButton);
  // The window when it exists; never makes one.
  static winVolume* Existing();
  // Hides the window when it exists; never makes one, so hiding reads no volume and pins no button.
  static void HideIfOpen();

  bool bWatchForMouseDown = false;  // until the slider first moves after opening
  bool bLoading = false;            // while opening sets the slider
  int iVolumeBackup = 0;            // the volume read at opening; -1: the player gave none
  bool bMouseDownOnOpen = false;    // the press held at opening is not taken for one outside

  cScalingSlider* sld() const { return sld_; }
  void sld_ValueChanged(cScalingSlider* control);
  // One press (true) or release (false) at a point on the screen, as the close rules see it.
  void WatchMouse(bool buttonDown, QPoint global);

  // The volume in a DoGetVolume reply: the number's whole part, 0 for text that is no number,
  // -1 when the player gave no answer.
  static int VolumeFromReply(const QByteArray& text, bool answered);
  static QColor DesignBackground();
  static QColor UnreadableBackground();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit winVolume(cImageButton* volumeButton);
  void Event_Open();
  QCoro::Task<> ReadVolume();
  void Event_Close();
  void SetBackground(const QColor& colour);
  void CloseIfButtonUp();

  cScalingSlider* sld_ = nullptr;
  QPointer<cImageButton> button_;
  bool closed_ = false;
};
