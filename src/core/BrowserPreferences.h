#pragma once
#include <QString>

// The library browser's settings, loaded and saved with the others by Preferences::Load and
// Preferences::Save. Zero values until the load.
namespace BrowserPreferences {

inline bool OpenOnStartup{};
inline qint64 Orientation{};  // 0 automatic, 1 beside the display, 2 above or below it
inline double ListScale{};    // interface scale in percent; loaded without bounds
inline bool TouchMode{};      // key "BrowserTouchMode"
inline qint64 IdleTimeout{};  // key "BrowserIdleTimeout": seconds, 0 to 600, 0 never
inline bool HasCloseButton{};
inline bool HasBackNextButton{};
inline bool ListItemInfoUnderTitle{};
inline bool ScrollLongText{};  // key "BrowserScrollLongText"
inline bool DisplayCheckboxes{};
inline bool GetCoverArt{};  // key "GetAlbumArt"
inline bool PlaylistsFlatListing{};
inline bool IncludeVideoSources{};
inline bool FrontiTunesForVideo{};
inline QString SourcePlaylistID;  // empty: the whole library
inline QString TargetPlaylistID;  // "[default]": the playlist now playing
inline bool VirtualKeyboardAlwaysOn{};
inline QString VirtualKeyboardLayout;  // "QWERTY", anything else alphabetical
inline qint64 RadioMinBitrate{};       // kbit/s, 0 no minimum
inline bool RadioMultipleBitrates{};
// The identifier the station directory issued to the program, sent with every request; none by default.
inline QString RadioDirectoryID;
// How long a directory download may receive nothing before it fails, in milliseconds; 0 or less
// gives 30 seconds.
inline qint64 RadioDirectoryTimeoutMs{};
inline bool KioskCanChangePlaylist{};
inline QString KioskSourcePlaylistID;
inline QString KioskTargetPlaylistID;

}  // namespace BrowserPreferences
