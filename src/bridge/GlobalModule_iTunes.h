#pragma once
#include <QString>

#include "platform/Hook.h"
#include "platform/Picture.h"

// The share of GlobalModule that knows about the player ("iTunes"): whether it runs (and quitting
// together with it), its version and logo, whether the main window shows a track, reading a long
// field of a track, the web shop's host, and the open or closed state of the main window, the
// preferences window and the browser pane. Main thread only, no locks.
namespace GlobalModule {

inline HookGroup& iTunesHooks() {
  static HookGroup group("GlobalModule (player)");
  return group;
}

inline bool bWinMainOpen = false;           // the main window is open
inline bool bWinPrefsOpen = false;          // the preferences window is open
inline bool BrowserOpen = false;            // the browser pane of the main window is open
inline bool iTunesResponsive = false;       // the player answered the last status poll
inline qint64 iLastiTunesUnresponsive = 0;  // tick of the last "not answering" record; 0 none
inline bool biTunesWasOpen = false;         // the player was seen running since the start
inline qint64 iTunesNotOpenCount = 0;       // consecutive probes that found it not running
inline QString sRunningiTunesVersion;       // "12.9.0"; empty = not read yet; "0" = could not be read
inline bool bRunningiTunes9 = false;
inline bool bRunningiTunes10 = false;
inline bool bRunningiTunes12 = false;
inline bool bRunningiTunes12_2 = false;
inline PicturePtr piTunesLogoCache;

// The player is asked for by its creator code in memory order.
inline const QString kiTunesCreator = QStringLiteral("kooh");

// One probe: whether the player runs. With the quit-with-player setting on, the second negative
// probe in a row after the player was once seen running asks the application to quit.
bool iTunesIsOpen();

// Reads the player's version once (until it is forgotten) and sets the four flags: asks the
// player; when it does not answer, takes the version of the installed stand-in player when one is
// found; else "0". No shell command runs. The player is asked without waiting for its answer:
// until it comes, the installed player's version answers (and is not kept).
void GetiTunesVersion();
QString GetiTunesVersionString();
bool RunningiTunes9();
bool RunningiTunes10();
bool RunningiTunes12();
// The flags a version text gives: major > 8, > 9, > 11, and 12.2 or later.
struct VersionFlags {
  bool v9 = false, v10 = false, v12 = false, v12_2 = false;
  bool operator==(const VersionFlags&) const = default;
};
VersionFlags FlagsForVersion(const QString& version);

// The player's logo for the version in use (the newest one rendered once and kept).
PicturePtr GetiTunesLogo();

// A track id that stands for no track: empty, "0" or "closed" (any case).
bool IsNoTrackID(const QString& trackId);

// A long field ("lyr", "des", "cmt") of a track from the player; with several field names
// separated by blanks, the whole reply.
QString GetLongFieldFromiTunes(const QString& trackId, const QString& field);

// Host of the web shop's product search: the configured host prefix (a dot added when it lacks
// one), then the country suffix setting.
QString GetAmazonDomain();

// Makes the player the front process (it has no windows of its own here, so nothing shows).
void BringToFrontiTunes();

// No effect; always false.
bool ActivateGenius(const QString& text, bool flag);

// How the probe asks the application to quit. By default a queued quit of the application object
// with exit code 0; the application shell puts its own quit in place, and tests record the request.
inline Hook<void()> QuitRequest{iTunesHooks(), "QuitRequest"};

}  // namespace GlobalModule
