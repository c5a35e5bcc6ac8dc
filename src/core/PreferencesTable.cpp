/*
 * Builds the single table that ties each stored settings key to the property or list it fills,
 * with its default, its load rule and any fix-up to run after loading. Rows come from small
 * builder functions, and chained modifiers adjust a copy of a row before it enters the table.
 * Lists that belong to modules above this layer go through a registry: their rows create the
 * entries, the modules register functions under the same key, and the rows find those functions
 * when they run. While no module has registered, the loaded text is kept and handed back on
 * saving, so the list survives.
 */
#include "core/PreferencesTable.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/BrowserPreferences.h"
#include "core/MyWindowManager.h"
#include "core/Preferences.h"
#include "core/SoftwareUpdateManager_Settings.h"
#include "core/StoredText.h"
#include "core/TrackDisplayModule.h"
#include "core/TransitionManager.h"

namespace Preferences {

// Like the other modifiers, this returns a changed copy and leaves the row it is called on alone,
// so calls can be chained inside the table. A row holds one fix-up; a second call replaces the
// first. The fix-up takes no argument and works on the properties directly.
Setting Setting::After(void (*fixUp)()) const {
  Setting s = *this;
  s.afterLoad = fixUp;
  return s;
}
// The rule maps a number to the one to be used, as a double even for whole-number rows.
// VirtualDJvolume with AtLeastOneRule, for example, turns a stored 0 into 1.
Setting Setting::Rule(NumberRule numberRule) const {
  Setting s = *this;
  s.rule = numberRule;
  return s;
}
// Clears only the writing side: the row still has a key and a default to load from.
Setting Setting::ReadOnly() const {
  Setting s = *this;
  s.written = false;
  return s;
}
// Loading passes such a row by, so its default never reaches the property. DockArt and
// ShowAlbumArtInMenus get their value from fix-ups hung on other rows instead; ShowLastFMlinks has
// none and keeps what it held.
Setting Setting::WriteOnly() const {
  Setting s = *this;
  s.read = false;
  return s;
}
// Only sets the mark; StoredKey turns it into the real key. As the short version is part of that
// key, an answer stored under one version is not found under another and the default applies
// again.
Setting Setting::VersionedKey() const {
  Setting s = *this;
  s.versionedKey = true;
  return s;
}
// Paired with a default of true, this makes FirstRun true until a save has left False in the
// settings file, whatever the property holds when saving.
Setting Setting::AlwaysWrittenFalse() const {
  Setting s = *this;
  s.alwaysWrittenFalse = true;
  return s;
}

// Gives the key as it stands in the file, which for a versioned row differs from the row's own
// key. The versioned branch ignores the row's key altogether, so the mark fits the
// DidAskToUpgradeIntegration row alone; a second versioned row would share its key.
QByteArray StoredKey(const Setting& setting) {
  return setting.versionedKey ? DidAskToUpgradeIntegrationKey() : QByteArray(setting.key);
}

namespace {

// ---- lists kept by modules above the settings ----

struct OwnedList {
  // Its functions are empty until a module registers, and each is tested separately before use.
  ListOwner owner;
  QByteArray kept;  // the text last loaded, written back while no owner is registered
};

// Every owned list by key; its rows enter it as the table is built.
std::map<QByteArray, OwnedList>& OwnedLists() {
  // Created on first use, so it exists whenever the table is built. References to its entries stay
  // valid as further lists are added, since a map does not move its elements.
  static std::map<QByteArray, OwnedList> lists;
  return lists;
}

// With an owner the text goes straight to it and no copy is kept. Without one it is kept for
// SaveOwnedList. Nothing hands a kept text to an owner that registers later, so an owner has to be
// registered before the settings are loaded to receive its list.
void LoadOwnedList(const QByteArray& key, const QByteArray& text) {
  OwnedList& list = OwnedLists()[key];
  if (list.owner.Load) {
    list.owner.Load(text);
  } else {
    list.kept = text;
  }
}

// Falls back to the text last loaded, so a save made with no owner registered writes the list back
// as it was instead of emptying it.
QByteArray SaveOwnedList(const QByteArray& key) {
  const OwnedList& list = OwnedLists()[key];
  return list.owner.Save ? list.owner.Save() : list.kept;
}

// Splits a save in two: the values are taken during this call, and the returned encoder yields the
// text whenever it is run, which may be later and on another thread.
ListEncoder SnapshotOwnedList(const QByteArray& key) {
  const OwnedList& list = OwnedLists()[key];
  if (list.owner.Snapshot) return list.owner.Snapshot();
  // Without a snapshot function the text is produced here, while the capture is initialised, and
  // the encoder merely returns it. Calling SaveOwnedList inside the body instead would read the
  // owner's list at the time the encoder runs.
  return [text = SaveOwnedList(key)] { return text; };
}

// ---- lists this layer keeps ----

void LoadTransitionSettings(const QByteArray& text) { TransitionManager::Load(text); }
QByteArray SaveTransitionSettings() { return TransitionManager::Save(); }

// The table becomes what the settings hold, as every other setting does: appended to what it held,
// each load after the first would list every window again, and each save write the longer table.
void LoadWindowBounds(const QByteArray& text) {
  MyWindowManager::ClearWindowBounds();
  MyWindowManager::WindowBoundsFromString(StoredText::FromBytes(text));
}
QByteArray SaveWindowBounds() { return StoredText::ToBytes(MyWindowManager::WindowBoundsString()); }

// ---- load rules and fix-ups ----

// Every value the program's windows can store loads back as itself; the clamps keep out only what
// none of them offers. The transition lengths offered run from 1/4 to 2 seconds.
double TransitionDurationRule(double v) { return std::max(std::min(v, 2.0), 0.25); }
// The frequency is a row of "Every Song" (0) to "Last Three Songs" (3).
double AtLeastZeroRule(double v) { return std::trunc(std::max(v, 0.0)); }
// The volume slider runs from 1 to 100.
double AtLeastOneRule(double v) { return std::trunc(std::max(v, 1.0)); }
// Limits to 0 to 600 and drops the fraction: 900 gives 600, -5 gives 0 and 12.9 gives 12.
double IdleTimeoutRule(double v) { return std::trunc(std::min(std::max(v, 0.0), 600.0)); }

// ForwardShortcuts has no row, so this hangs on the AutoCrop row simply to run with every load;
// the two settings are unrelated.
void ResetForwardShortcuts() { ForwardShortcuts = false; }
// The DockArt row is not read, so without this the property would stay at its zero value and be
// saved as False.
void SetDockArt() { DockArt = true; }
// Needed for the same reason as SetDockArt, and hung on the AlwaysShowTime row.
void SetShowAlbumArtInMenus() { ShowAlbumArtInMenus = true; }
// Has to hang on the ListScale row or a later one, as it copies the value just loaded. A later
// change to ListScale does not reach UIScale through here.
void CopyListScaleToUIScale() { UIScale = BrowserPreferences::ListScale; }
// Only the dark and the light theme are offered; the switching theme is not kept.
void LimitTheme() {
  // Hung on InterfaceSoundEffects, which stands below Theme in the table; a row above Theme would
  // be too early, before the stored theme is in place.
  if (Theme != 0 && Theme != 1) Theme = 0;
}

// ---- row builders ----

Setting Bool(const char* key, bool& p, bool def) { return {key, &p, QVariant(def)}; }
// The cast fixes the variant's type to a 64-bit integer, matching the property. The row keeps the
// property's address, so the property must live as long as the table.
Setting Int(const char* key, qint64& p, qint64 def) { return {key, &p, QVariant(qlonglong(def))}; }
Setting UInt(const char* key, quint32& p, quint32 def) { return {key, &p, QVariant(uint(def))}; }
// The double parameter matters for defaults written as whole numbers: the 100 of ListScale enters
// the variant as a double, not an int.
Setting Real(const char* key, double& p, double def) { return {key, &p, QVariant(def)}; }
Setting Text(const char* key, QString& p, const char* def) { return {key, &p, QVariant(QString::fromUtf8(def))}; }
// A list has no default value, hence the invalid variant, and no snapshot function is given here.
// The entry key stays null for a list such as WindowBounds that names none.
Setting List(const char* key, void (*load)(const QByteArray&), QByteArray (*save)(), const char* entryKey = nullptr) {
  Setting row{key, ListHandOver{load, save}, QVariant()};
  row.entryKey = entryKey;
  return row;
}
// A list whose owner, above this layer, registers its load and save under the key; its entries are
// key lists under `entryKey`.
Setting Owned(const char* key, const char* entryKey) {
  const QByteArray k(key);
  // Indexing creates the empty registry entry. RegisterListOwner accepts only keys that have one,
  // so this line is what makes the list known.
  OwnedLists()[k];
  // The functions hold their own copy of the key because they outlive this call, and they look the
  // owner up each time they run. An owner registered or exchanged after the table was built is
  // therefore used without touching the row.
  Setting row{key,
              ListHandOver{[k](const QByteArray& text) { LoadOwnedList(k, text); }, [k] { return SaveOwnedList(k); },
                           [k] { return SnapshotOwnedList(k); }},
              QVariant()};
  row.entryKey = entryKey;
  return row;
}

}  // namespace

// The web shop's countries; any other suffix falls back to the United States shop.
void ValidateAmazonLocation() {
  // The comparison is case-sensitive, so "DE" becomes "com". The table's default is the empty
  // text, which is not in the list either, so a missing setting ends as "com" too.
  static const QStringList known{"ca", "com", "co.uk", "de", "fr", "co.jp", "cn"};
  if (!known.contains(AmazonLocation)) AmazonLocation = QStringLiteral("com");
}

const std::vector<Setting>& SettingsTable() {
  namespace B = BrowserPreferences;
  namespace T = TrackDisplayModule;
  namespace U = SoftwareUpdateManager;
  // Built once, on the first call. The first argument is the key used in the file and often
  // differs from the property's name; renaming it would leave stored values unfound and bring back
  // the default. A fix-up that reads a property stands on that property's row or below it, so keep
  // this order when moving rows.
  static const std::vector<Setting> table{
      Bool("AllSpaces", AllSpaces, false),
      Int("AutoFlipDelay", AutoFlipDelay, 300),
      Bool("DownloadArt", DownloadArt, true),
      Bool("Legacy_ForceCGAnimate", ForceCGAnimate, false),
      Bool("Legacy_ForceCGAnimateOnMain", ForceCGAnimateOnMain, false),
      Bool("KioskMode", KioskMode, false),
      Text("KioskPassword2", KioskPassword, ""),
      Text("KioskPasswordSalt", KioskPasswordSalt, "C29B40D"),
      Int("LaunchCount", LaunchCount, 0),
      Int("MainScreen", MainScreen, 0),
      Bool("NoHide", NoHide, false),
      Int("PrefPane", PrefPane, 0),
      Bool("PreventSleep", PreventSleep, false),
      Int("Quality", Quality, 0),
      UInt("RPtimeoffset", RPtimeoffset, 0),
      Bool("ShareBroadcast", ShareBroadcast, false),
      Bool("ShareReceive", ShareReceive, false),
      Real("LastLaunchTime", LastLaunchTime, 0),
      Bool("ShowDurationAsRemains", ShowDurationAsRemains, true),
      Bool("ShowLink", AutoHideLinks, true),
      Bool("ShowPosition", ShowPosition, true),
      Bool("SpeakTracks", VirtualDJmedia, false),
      Bool("SpeakTrackStream", VirtualDJstream, false),
      Int("VirtualDJbacklog", VirtualDJbacklog, 2).Rule(AtLeastZeroRule),
      Int("VirtualDJvolume", VirtualDJvolume, 50).Rule(AtLeastOneRule),
      Bool("VirtualDJrelativevolume", VirtualDJrelativevolume, true),
      Bool("VirtualDJnoads", VirtualDJnoads, true),
      Bool("TiltArt", TiltArt, true),
      Int("TrackCountType", TrackCountType, 0),
      Real("TransitionDuration", TransitionDuration, 0.5).Rule(TransitionDurationRule),
      List("TransitionSettings", LoadTransitionSettings, SaveTransitionSettings, "t"),
      Bool("CleanTags", CleanTags, false),
      Bool("BlankOtherScreens", BlankOtherScreens, false),
      Bool("Legacy_DisableCGanimate", DisableCGanimate, true),
      Int("Legacy_TransitionFPS", TransitionFPS, 60),
      Int("StatusUpdateDelay", StatusUpdateDelay, 3),
      Bool("LightArt", LightArt, true),
      Bool("AutoCrop", AutoCrop, true).After(ResetForwardShortcuts),
      Text("AmazonLocation", AmazonLocation, "").After(ValidateAmazonLocation),
      Bool("FirstRun", FirstRun, true).After(SetDockArt).AlwaysWrittenFalse(),
      Bool("DockArt", DockArt, true).WriteOnly(),
      Text("AlbumArtOrientation", AlbumArtOrientation_LegacyDataHolder, ""),
      Bool("Fullscreen", Fullscreen, false),
      List("WindowBounds", LoadWindowBounds, SaveWindowBounds),
      Bool("DidAskToUpgradeIntegration", DidAskToUpgradeIntegration, false).VersionedKey(),
      Bool("HideiTunes", HideiTunes, false),
      Bool("KioskHasBrowser", KioskHasBrowser, false),
      Bool("AskToOpeniTunes", AskToOpeniTunes, false),
      Bool("Legacy_CGfullscreenonly", CGfullscreenonly, true),
      Text("DisplayFont", DisplayFont, "Times"),
      Bool("AutoHideRating", AutoHideRating, true),
      Bool("QuitWithiTunes", QuitWithiTunes, false),
      Bool("AlwaysShowTime", AlwaysShowTime, true).After(SetShowAlbumArtInMenus),
      Bool("ShowAlbumArtInMenus", ShowAlbumArtInMenus, true).WriteOnly(),
      Bool("ShowLFMlinks", ShowLastFMlinks, false).WriteOnly(),
      Bool("AlertiTunesUnresponsive", AlertiTunesUnresponsive, true),
      Bool("AutoCheckSoftwareUpdate", AutoCheckSoftwareUpdate, true),
      Real("DidWarniTunesNotFound", dDidWarniTunesNotFound, 0),
      Bool("DoiTunesLocationCheck", DoiTunesLocationCheck, true),
      Text("ShareLinkToService", ShareLinkToService, "facebook"),
      Text("ShareLinkToStore", ShareLinkToStore, "itms"),
      Real("BrowserOrientationHorizontal", BrowserOrientationHorizontal, 0.5),
      Real("BrowserOrientationVertical", BrowserOrientationVertical, 0.5),
      Text("CustomBlankArtFileRef", CustomBlankArtFileRef, ""),
      Bool("UseCustomBlankArt", UseCustomBlankArt, false),
      Bool("KioskBrowserShowPlaylists", KioskBrowserShowPlaylists, false),
      Bool("ShowInfo", ShowInfo, false),
      Bool("KaraokeMode", KaraokeMode, false),
      Text("TrackInfoType", TrackInfoType, "lyr"),
      Real("ViewInfoWidth", ViewInfoWidth, 0.55),
      Real("ViewInfoHeight", ViewInfoHeight, 0.45),
      Bool("AskBeforeOverwriteLongField", AskBeforeOverwriteLongField, true),
      Bool("SolidTags", SolidTags, false),
      Int("ThemeDynamicType", ThemeDynamicType, 1).ReadOnly(),
      Int("Theme", Theme, 0),
      Bool("LocateTrackOnStartup", LocateTrackOnStartup, true),
      Bool("WebRemote", WebRemote, false),
      Bool("AppleRemoteCapture", AppleRemoteCapture, true),
      Bool("AppleRemoteFront", AppleRemoteFront, false),
      Bool("AppleRemoteFullscreen", AppleRemoteFullscreen, false),
      Bool("InterfaceSoundEffects", InterfaceSoundEffects, false).After(LimitTheme),
      Text("TrackDisplayLine1", T::sTrackLine1, "nam"),
      Text("TrackDisplayLine2", T::sTrackLine2, "art"),
      Text("TrackDisplayLine3", T::sTrackLine3, "alm"),
      Text("TrackDisplayLine4", T::sTrackLine4, "yer"),
      Text("TrackDisplayLine5", T::sTrackLine5, "num_alb"),
      Real("LastUpdateCheck", U::dLastUpdateCheck, 0),
      Text("UpdateSourceVersion", U::sNewUpdateSourceVersion, ""),
      Text("UpdateVersion", U::sNewUpdateVersion, ""),
      Text("UpdateURL", U::sNewUpdateURL, ""),
      Text("UpdateNote", U::sNewUpdateNote, ""),
      Text("UpdateProductURL", U::sNewUpdateProductURL, ""),
      Bool("ViewLinks", ViewLinks, true),
      Bool("ViewRecent", ViewRecent, true),
      Bool("ViewShuffleLoop", ViewShuffleLoop, true),
      Bool("ViewGenius", ViewGenius, true),
      Bool("ViewTunemarks", ViewTunemarks, true),
      Bool("ViewInfo", ViewInfo, true),
      Bool("ViewBrowser", ViewBrowser, true),
      Bool("ViewFullscreen", ViewFullscreen, true),
      Owned("RadioFavorites", "item"),  // an empty text gives the radio's built-in favourites
      Owned("RadioRecent", "item"),
      Owned("Tunemarks", "item"),  // the tunemarks and the recent songs
      Owned("BrowserPathSettings", "i"),
      Bool("MASReviewShown", MASReviewShown, false),
      Text("BrowserDefaultView", BrowserDefaultView, "hybrid"),
      Bool("BrowserTouchMode", B::TouchMode, false),
      Bool("VirtualKeyboardAlwaysOn", B::VirtualKeyboardAlwaysOn, false),
      Text("VirtualKeyboardLayout", B::VirtualKeyboardLayout, "ABC"),
      Text("TargetPlaylistID", B::TargetPlaylistID, "[default]"),
      Text("SourcePlaylistID", B::SourcePlaylistID, ""),
      Bool("PlaylistsFlatListing", B::PlaylistsFlatListing, false),
      Bool("GetAlbumArt", B::GetCoverArt, true),
      Bool("IncludeVideoSources", B::IncludeVideoSources, false),
      Bool("FrontiTunesForVideo", B::FrontiTunesForVideo, true),
      Int("BrowserIdleTimeout", B::IdleTimeout, 0).Rule(IdleTimeoutRule),
      Bool("OpenOnStartup", B::OpenOnStartup, true),
      Int("RadioMinBitrate", B::RadioMinBitrate, 32),
      Bool("RadioMultipleBitrates", B::RadioMultipleBitrates, false),
      Text("RadioDirectoryID", B::RadioDirectoryID, ""),
      Int("RadioDirectoryTimeoutMs", B::RadioDirectoryTimeoutMs, 30000),
      Real("ListScale", B::ListScale, 100).After(CopyListScaleToUIScale),
      Int("Orientation", B::Orientation, 0),
      Bool("BrowserHasCloseButton", B::HasCloseButton, false),
      Bool("BrowserHasBackNextButton", B::HasBackNextButton, false),
      Bool("ListItemInfoUnderTitle", B::ListItemInfoUnderTitle, true),
      Bool("BrowserScrollLongText", B::ScrollLongText, true),
      Bool("DisplayCheckboxes", B::DisplayCheckboxes, true),
      Owned("KioskBlackList", "i"),
      Bool("KioskAllowInfo", KioskAllowInfo, false),
      Bool("KioskAllowInput", KioskAllowInput, true),
      Bool("KioskAllowControl", KioskAllowControl, true),
      Bool("KioskCanChangePlaylist", B::KioskCanChangePlaylist, false),
      Text("KioskSourcePlaylistID", B::KioskSourcePlaylistID, ""),
      Text("KioskTargetPlaylistID", B::KioskTargetPlaylistID, "[default]"),
      Bool("KioskSwitchPlaylistOnStart", KioskSwitchPlaylistOnStart, true),
      Text("WebShopAccessKey", WebShopAccessKey, ""),
      Text("WebShopSecretKey", WebShopSecretKey, ""),
      Text("WebShopAssociateTag", WebShopAssociateTag, ""),
  };
  return table;
}

// Returns the owner that was registered before, so a caller can put it back. An unknown key stops
// a debug build at the assertion; in a release build the new owner is dropped and an empty one
// returned.
ListOwner RegisterListOwner(const QByteArray& key, ListOwner owner) {
  SettingsTable();  // the owned lists enter the registry with their rows
  const auto it = OwnedLists().find(key);
  Q_ASSERT_X(it != OwnedLists().end(), "RegisterListOwner", key.constData());
  if (it == OwnedLists().end()) return {};
  return std::exchange(it->second.owner, std::move(owner));
}

// Walks the table, not the registry, so the keys come in table order.
QList<QByteArray> ListsWithoutOwner() {
  QList<QByteArray> keys;
  for (const Setting& row : SettingsTable()) {
    const auto it = OwnedLists().find(row.key);
    // Lists kept by this layer, such as WindowBounds, have no registry entry and are passed over.
    // An owner counts only with both Load and Save; Snapshot is optional, because
    // SnapshotOwnedList can do without it.
    if (it != OwnedLists().end() && !(it->second.owner.Load && it->second.owner.Save)) keys << row.key;
  }
  return keys;
}

}  // namespace Preferences
