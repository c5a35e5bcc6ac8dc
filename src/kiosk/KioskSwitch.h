#pragma once
#include <QString>

class SuicideDialog;

// Entering and leaving kiosk mode, and the kiosk command.
// The switch reaches the program around it only through a Host, so that the application gives it
// the real main window and tests give it a recorder.
namespace KioskSwitch {

class Host {
 public:
  virtual ~Host() = default;
  virtual bool KioskMode() = 0;
  virtual void SetKioskFlag(bool on) = 0;
  // Asks for the existing kiosk password (or, with none stored, has one set up); true when given.
  virtual bool AskPassword() = 0;
  virtual void SetSystemUiMode(int mode, int options) = 0;
  virtual void SetMenuCheck(bool on) = 0;
  // The main window.
  virtual void ShowMainWindow() = 0;
  virtual bool IsResizing() = 0;
  virtual void ToggleInfo(const QString& type, bool force, bool animated) = 0;
  virtual QString LyricsText() = 0;
  virtual void LoadExtendedInfoFromQue() = 0;
  virtual void UpdatePlayerPositionNow() = 0;
  virtual void UpdatePlayer() = 0;
  virtual void UpdateForFullscreen() = 0;  // recording the screen the window is on
  virtual void AlignControls() = 0;
  virtual QString CurrentPlaylistID() = 0;
  virtual bool IsPlaying() = 0;
  // The main window's confirmation dialog; null without a main window.
  virtual SuicideDialog* KioskDialog() = 0;
  // The browser.
  virtual bool BrowserDidOpen() = 0;
  virtual void BrowserReloadList() = 0;
  // The player: play a playlist as the browser's play button does ("" + ":" + playlist id), and
  // the switch's own start of playback, which asks no visitor's password.
  virtual void PlayPlaylist(const QString& trackAndPlaylist) = 0;
  virtual void StartPlayback() = 0;
};

// What entering kiosk mode does to the player: start the target playlist, then (when the player was
// not playing before) start playback.
struct PlaylistSwitch {
  bool playTarget = false;
  bool startPlayback = false;
};
PlaylistSwitch DecidePlaylistSwitch(bool kioskMode, bool hasBrowser, bool switchOnStart,
                                    const QString& currentPlaylistID, const QString& targetPlaylistID, bool isPlaying);

// Enters (enter true) or leaves kiosk mode. Entering at start asks no password; every other switch
// asks, and a refused password changes nothing (entering only brings the main window forward).
void SetKioskMode(Host& host, bool enter, bool atStart);
// Leaves kiosk mode without asking, for a stop that comes from the system or the owner (a signal
// at log-out or shut-down), never from a visitor at the screen: the desktop's locks go and the flag
// clears, and the window is left as it is for the quit that follows.
void LeaveForStop(Host& host);
// The kiosk command: leaves kiosk mode, or outside it shows the confirmation dialog. Ignored while
// the main window is being resized, and outside kiosk mode without a main window to confirm on.
void ToggleKiosk(Host& host);

inline const QString kDialogMessage = QStringLiteral(
    "Entering Kiosk Mode requires authorization to ensure that you have rights to lock the machine down, as well as "
    "unlock it.");
inline const QString kDialogExplanation =
    QStringLiteral("You can exit Kiosk mode by clicking the action button in the lower left of the Varnolite window.");
inline constexpr int kKioskPrefPane = 3;

}  // namespace KioskSwitch
