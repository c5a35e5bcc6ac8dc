#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// The player bar's decisions as plain functions of plain values: which bezel an action shows
// before it is sent, how the player's replies are read, which rating menu item carries the check
// mark, and the repeat button's steps. The part's handlers gather the inputs and apply the results.
namespace PlayerBarLogic {

// The player action codes the window sends.
enum ActionCode : int {
  kPlayPause = 0,
  kPlay = 1,
  kNext = 3,
  kPrevious = 4,
  kSkipForward = 5,
  kSkipBack = 6,
  kVolumeUp = 7,
  kVolumeDown = 8,
};

// The bezel kind an action shows at once, before the player is asked: 1 pause or 5 play for
// play/pause, 3 next, 4 previous, 6 volume; 0 for the codes that show none.
int BezelBeforeAction(int code, bool isPlaying);
// The slide the next track change uses after a successful next (400) or previous (500); 0 else.
int TransitionOverrideFor(int code);
bool IsVolumeAction(int code);

// The number a reply text starts with (blanks around it allowed, a sign, digits, a fraction).
// No value when the text does not start with a number, so garbage never becomes 0 or NaN.
std::optional<double> ReplyNumber(const QString& text);
// Its whole part, as a volume or a position is read.
std::optional<qint64> ReplyInteger(const QString& text);

// The rating menu item (0 "None" … 5 five stars) that matches a rating of 0 to 100: half stars
// never count up, so 59 and 50 mark two stars.
int RatingMenuIndex(int rating);

// The repeat button's next mode: off, all, one, then off again; anything unknown starts over.
int NextLoopMode(int mode);
// The repeat mode a "loop" value names (off 0, all 1, one 2); no value for anything else.
std::optional<int> LoopModeFromReply(const QString& loop);
// The argument that sets the repeat mode: the command, one blank, the playlist id. A mode the
// player has no command for sends no command, which the player refuses.
QVariantList RepeatArgument(int mode, const QString& playlistId);

// The band of the volume button's picture for a value of the upside-down volume slider (volume =
// 100 - value): 0 muted, 100 full (volume 51 to 100), 50 half (volume 1 to 50).
int VolumeBand(int sliderValue);

// The second a seek lands on for a pointer at `x` in the position bar: the share of the slider
// from its start (`sliderMinX`) to its end (`sliderMaxX`), clamped to 0..1, times the duration,
// truncated. No second for a slider without width: there is nothing to point at.
std::optional<qint64> SeekSecond(int x, int sliderMinX, int sliderMaxX, double duration);

// The track-count text for the count setting (1 place in the album, 2 in the playlist) from the
// player's reply: " - " read as " "; the album's "0 of 0" is "Stream" or "Single"; nothing is "--".
QString TrackCountText(const QString& reply, qint64 countType, bool isStream);

// One item of the window's contextual menu, as it is built for the state of the moment.
struct MenuItem {
  enum Command {
    None,
    Shuffle,
    Repeat,
    RepeatOff,
    RepeatAll,
    RepeatOne,
    Fullscreen,
    Info,
    Browser,
    Kiosk,
    Preferences,
    Quit,
    Separator
  };
  QString text;
  Command command = None;
  bool checked = false;
  QList<MenuItem> children;
};
struct MenuState {
  bool kioskMode = false;
  bool shuffleEnabled = false;  // the bar's shuffle and repeat buttons
  bool loopEnabled = false;
  bool shuffleMode = false;
  int loopMode = 0;
  bool displayFullscreen = false;
  bool fullscreenSetting = false;
  bool showInfo = false;
  bool browserOpen = false;
};
QList<MenuItem> ContextualMenuItems(const MenuState& state);

}  // namespace PlayerBarLogic
