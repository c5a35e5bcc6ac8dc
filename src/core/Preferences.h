#pragma once
#include <QByteArrayView>
#include <QString>
#include <QVariant>

class KeyList;

// The settings: module properties read and written directly by all code, loaded once at start
// (Load) and written whole by Save. Every property holds its type's zero value until Load has run;
// the defaults are applied by Load only. The keys, defaults and load rules are one table
// (core/PreferencesTable.h); the library browser's settings are in BrowserPreferences.
namespace Preferences {

// ---- display and presentation ----
inline qint64 Theme{};             // 0 dark; 1 light unless full screen (anything else loads as 0)
inline qint64 ThemeDynamicType{};  // read but never written
inline QString DisplayFont;
inline bool SolidTags{};
inline double TransitionDuration{};  // seconds, 0.25 to 2
inline qint64 AutoFlipDelay{};       // seconds
inline bool UseCustomBlankArt{};
inline QString CustomBlankArtFileRef;
inline bool LightArt{};
inline bool AutoCrop{};
inline bool TiltArt{};
inline bool DockArt{};  // never read: every load sets it True
inline qint64 Quality{};
inline QString AlbumArtOrientation_LegacyDataHolder;
inline bool ForceCGAnimate{};
inline bool ForceCGAnimateOnMain{};
inline bool DisableCGanimate{};
inline qint64 TransitionFPS{};
inline bool CGfullscreenonly{};

// ---- player bar, panes and windows ----
inline bool ShowPosition{};
inline bool AlwaysShowTime{};
inline bool ShowDurationAsRemains{};
inline bool AutoHideLinks{};  // key "ShowLink"
inline bool AutoHideRating{};
inline bool ViewLinks{};
inline bool ViewRecent{};
inline bool ViewShuffleLoop{};
inline bool ViewGenius{};
inline bool ViewTunemarks{};
inline bool ViewInfo{};
inline bool ViewBrowser{};
inline bool ViewFullscreen{};
inline bool ShowAlbumArtInMenus{};  // never read: every load sets it True
inline bool ShowLastFMlinks{};      // key "ShowLFMlinks", never read
inline bool ShowInfo{};
inline bool KaraokeMode{};
inline QString TrackInfoType;  // "lyr", "des" or "cmt"
inline double ViewInfoWidth{};
inline double ViewInfoHeight{};
inline bool AskBeforeOverwriteLongField{};
inline bool Fullscreen{};
inline qint64 MainScreen{};
inline bool BlankOtherScreens{};
inline bool NoHide{};
inline bool AllSpaces{};

// ---- library browser (the rest is in BrowserPreferences) ----
inline double BrowserOrientationHorizontal{};
inline double BrowserOrientationVertical{};
inline QString BrowserDefaultView;  // "hybrid" or "list"

// ---- kiosk mode ----
inline bool KioskMode{};
inline QString KioskPassword;      // key "KioskPassword2", in the password window's stored form
inline QString KioskPasswordSalt;  // appended to the kiosk password before it is hashed
inline bool KioskHasBrowser{};
inline bool KioskBrowserShowPlaylists{};
inline bool KioskAllowInfo{};
inline bool KioskAllowInput{};
inline bool KioskAllowControl{};
inline bool KioskSwitchPlaylistOnStart{};

// ---- iTunes, announcements, network and start-up ----
inline bool AskToOpeniTunes{};
inline bool HideiTunes{};
inline bool QuitWithiTunes{};
inline bool AlertiTunesUnresponsive{};
inline qint64 StatusUpdateDelay{};  // seconds; loaded without bounds
inline bool PreventSleep{};
inline bool LocateTrackOnStartup{};
inline bool CleanTags{};
inline qint64 TrackCountType{};
inline bool DoiTunesLocationCheck{};
inline double dDidWarniTunesNotFound{};  // key "DidWarniTunesNotFound"
inline quint32 RPtimeoffset{};
inline bool VirtualDJmedia{};   // key "SpeakTracks"
inline bool VirtualDJstream{};  // key "SpeakTrackStream"
inline qint64 VirtualDJbacklog{};
inline qint64 VirtualDJvolume{};
inline bool VirtualDJrelativevolume{};
inline bool VirtualDJnoads{};
inline bool DownloadArt{};
inline QString AmazonLocation;  // "ca", "com", "co.uk", "de", "fr", "co.jp" or "cn"
// The account at the web shop's product search: access key id, secret key, associate tag. Empty
// until the user enters them; while any is empty the artwork search there does not start.
inline QString WebShopAccessKey;
inline QString WebShopSecretKey;
inline QString WebShopAssociateTag;
inline bool WebRemote{};
// The longest a web remote key may be held (ms): a phone whose release is lost stops repeating then.
// Not stored in the settings file, whose keys other readers expect as they are.
inline qint64 WebRemoteMaxHoldMs = 10000;
inline QString ShareLinkToService;
inline QString ShareLinkToStore;
inline bool ShareBroadcast{};
inline bool ShareReceive{};
inline bool AutoCheckSoftwareUpdate{};
inline bool FirstRun{};  // every save writes False
inline qint64 LaunchCount{};
inline bool MASReviewShown{};
inline qint64 PrefPane{};
inline double LastLaunchTime{};
inline bool DidAskToUpgradeIntegration{};  // key "DidAskToUpgradeIntegration" + the short version
inline bool AppleRemoteCapture{};
inline bool AppleRemoteFront{};
inline bool AppleRemoteFullscreen{};
inline bool InterfaceSoundEffects{};

// ---- derived at load, not stored under keys of their own ----
inline bool ForwardShortcuts{};  // every load sets it False
inline double UIScale{};         // interface scale in percent; loaded from BrowserPreferences::ListScale

// True when the settings came from the older location, so that every save deletes that file.
inline bool PrefsLoadedFromOldFile{};
// True once Load has assigned every setting. Save writes nothing before: the properties would still
// hold zero values.
inline bool SettingsLoaded{};

// The settings file at its current location ("com.zavri.varnolite" in the folder
// "com.zavri.varnolite" of the user's configuration folder), whether or not it exists; with
// `create` the folder is made when missing. Empty when the system names no configuration folder.
QString GetPrefFile(bool create);
// The settings file at its older location: "Library/Preferences/com.zavri.varnolite" under the
// home folder. Only ever read, and deleted by the save after a load from it.
QString GetPrefFileOld();

// Where the settings as they were before a run's first save are kept: beside the settings file,
// its name followed by ".previous".
QString PreviousSaveFile(const QString& settingsFile);

// Reads the settings file into every setting (defaults for what it lacks). Call once at start.
// A missing file gives the defaults. A file that cannot be read whole (damaged, cut short, larger
// than any settings file, unreadable) is first kept as a dated copy beside the settings file; the
// complete records before the damage are used, the rest take their defaults, and a message says
// where the copy is. A settings path that can be neither read nor replaced (a folder, a link to
// nothing, a folder that is a file) is said on screen too. Nothing is thrown.
void Load();
// Writes every setting to the settings file, replacing it atomically (owner-only permissions). The
// first save after a Load keeps the file it replaces as PreviousSaveFile. On failure it says so in
// a message box (also while quitting) and returns false; the file and the older copy are then
// left as they were. Before Load has finished it writes nothing, and it never writes over a damaged
// file that could not be kept as a copy. A save running in the background is waited for first, so
// that every way of quitting ends with this save's newer settings on the disk.
bool Save();

// ---- saving without holding the window ----
// Save, with only the taking of the values on the calling (main) thread: the file is encoded and
// written on a worker, and a failure is said on the main thread when it has ended. Saves never run
// at once: one asked for while another runs follows it, with the values as they are then. Needs a
// running event loop for its outcome. While the program quits it is Save.
void SaveInBackground();
// Whether a background save has begun and its outcome is not yet handled.
bool BackgroundSaveRunning();
// Waits until a background save has written its file and drops one still to follow (the caller
// saves next). Its failure is only logged then: the caller's save writes everything newer and says
// its own failure.
void WaitForBackgroundSave();

// ---- saving soon after a change ----
// A change the user makes to a stored list (a tunemark added or removed, an import, a favourite
// station) reaches the file a few seconds after the last of a run of such changes, so that a
// crash, a kill or a power cut loses at most those seconds, while a burst of changes is written
// once. The save at quit stays as it is.
inline constexpr qint64 kSaveSoonQuietMs = 2000;     // after the last change
inline constexpr qint64 kSaveSoonLongestMs = 10000;  // after the first unsaved change, however busy
inline constexpr qint64 kSaveMinGapMs = 1000;        // between two saves of any kind

// Asks for a save soon after this change (see above), made by SaveInBackground; every save, whoever
// calls it, answers the request. Needs a running event loop for the save to happen.
void SaveSoon();
// Whether a change waits for its save.
bool SaveSoonPending();
// When the save asked for by SaveSoon is due, in ms from `now`, all times on one monotonic clock in
// ms: a quiet time after the last change, at most the longest wait after the first unsaved one,
// and never sooner than the gap after the last save (`lastSave` < 0: none yet).
qint64 SaveSoonDelayMs(qint64 now, qint64 firstChange, qint64 lastChange, qint64 lastSave);

// The stored value of `key` as a variant holding its stored text, or `defaultValue` itself when
// the list has no such key (a key present with an empty value gives the empty text).
QVariant LoadItem(KeyList& list, QByteArrayView key, const QVariant& defaultValue);

// The key under which DidAskToUpgradeIntegration is stored: the name followed by the short version.
QByteArray DidAskToUpgradeIntegrationKey();

}  // namespace Preferences
