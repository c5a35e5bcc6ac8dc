/*
 * Holds the rows of the menu bar as one constant table and derives from it which names are menus.
 * MenuBar1::Build walks the rows from top to bottom, looks up each parent among the menus it has
 * made so far, and asks IsMenu whether a row becomes a submenu or a plain action. A row must
 * therefore come after the row of its parent, or the look-up finds no menu. The names are also the
 * keys for look-ups and command dispatch, so renaming a row means changing its users too. Rows
 * that share a name, such as FileRatingStar, are told apart by their index.
 */
#include "app/MenuBarDesign.h"

#include <QSet>

namespace MenuBarDesign {

namespace {

// The short names keep the table's columns narrow. Entry is filled by position, so a row that sets
// a later column must spell out the ones before it: a checkable item outside an array reads P,
// kOn, kOn, -1, kCheck. Columns left off the end take the defaults in Entry.
constexpr Kind P = Kind::Plain;
// Becomes QAction::ApplicationSpecificRole when the bar is built. Two separators carry it as well
// as the About and update items, so they share the role of the items they divide.
constexpr Kind A = Kind::AppMenu;
// Used for both the auto-enable and the visible column, so its meaning depends on position. Both
// default to true, and it is written out only to reach a column further right.
constexpr bool kOn = true;
// In the auto-enable column the item starts disabled and is disabled again at the start of each
// refresh, so whatever enables it must do so in the refresher each time. In the visible column the
// item starts hidden but stays enabled: FileBlank has P, kOn, kOff.
constexpr bool kOff = false;
// Makes the QAction checkable but sets no initial mark. Choosing such an item does not change its
// mark by itself: MenuBar1 reverses Qt's own flip before it dispatches the command, so the mark
// has to be set from the program's state.
constexpr bool kCheck = true;

// Columns: parent, name, caption, shortcut, kind, auto-enable, visible, index, checkable.
constexpr Entry kEntries[] = {
    // The top-level menus, in bar order.
    {nullptr, "FileMenu", "&File", ""},
    {nullptr, "EditMenu", "&Edit", ""},
    {nullptr, "ViewMenu", "Display", ""},
    {nullptr, "BrowserMenu", "Browser", ""},
    {nullptr, "RecentMenu", "Last 10", ""},
    {nullptr, "TunemarksMenu", "Tunemarks", ""},
    {nullptr, "LinksMenu", "Vozurivud", ""},
    {nullptr, "HelpMenu", "Help", ""},

    // File
    {"FileMenu", "FileBuildLyricsPlaylist", "Build Lyrics Playlist...", "Cmd+Option+N"},
    {"FileMenu", "UntitledSeparator17", "-", ""},
    {"FileMenu", "FileClose", "Close", "Cmd+W", P, kOff},
    {"FileMenu", "UntitledSeparator6", "-", ""},
    {"FileMenu", "FileRating", "Rating", ""},
    {"FileRating", "FileRatingStar", "None", "", P, kOff, kOn, 0, kCheck},
    {"FileRating", "FileRatingStar", "\u2605", "", P, kOff, kOn, 1, kCheck},
    {"FileRating", "FileRatingStar", "\u2605\u2605", "", P, kOff, kOn, 2, kCheck},
    {"FileRating", "FileRatingStar", "\u2605\u2605\u2605", "", P, kOff, kOn, 3, kCheck},
    {"FileRating", "FileRatingStar", "\u2605\u2605\u2605\u2605", "", P, kOff, kOn, 4, kCheck},
    {"FileRating", "FileRatingStar", "\u2605\u2605\u2605\u2605\u2605", "", P, kOff, kOn, 5, kCheck},
    {"FileMenu", "FileEQ", "EQ", ""},
    {"FileEQ", "EQLoading", "Loading EQ Options...", ""},
    {"FileMenu", "UntitledSeparator12", "-", ""},
    {"FileMenu", "FileImport", "Import Favorites...", ""},
    {"FileMenu", "FileExport", "Export Favorites...", ""},
    {"FileMenu", "UntitledSeparator4", "-", ""},
    {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", Kind::Quit},

    // Edit
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
    {"EditMenu", "UntitledMenu1", "-", ""},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X"},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C"},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V"},
    {"EditMenu", "EditClear", "&Delete", ""},
    {"EditMenu", "UntitledMenu0", "-", ""},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A"},
    {"EditMenu", "EditAbout", "About Varnolite", "", A},
    {"EditMenu", "UntitledItem1", "-", "", A},
    {"EditMenu", "EditPreferences", "Preferences", "Cmd+,", Kind::Preferences},
    {"EditMenu", "UntitledSeparator7", "-", ""},
    {"EditMenu", "EditCheckforUpdate", "Check for Updates...", "", A},
    {"EditMenu", "UntitledSeparator5", "-", "", A},

    // Display
    {"ViewMenu", "ToolbarMenu", "Toolbar", ""},
    {"ToolbarMenu", "ViewMenuShuffleLoop", "Shuffle / Loop", "", P, kOn, kOn, -1, kCheck},
    {"ToolbarMenu", "UntitledSeparator", "-", ""},
    {"ToolbarMenu", "ViewMenuRecent", "Last 10", "", P, kOn, kOn, -1, kCheck},
    {"ToolbarMenu", "ViewMenuTunemarks", "Tunemarks", "", P, kOn, kOn, -1, kCheck},
    {"ToolbarMenu", "ViewMenuLinks", "Vozurivud", "", P, kOn, kOn, -1, kCheck},
    {"ToolbarMenu", "UntitledSeparator10", "-", ""},
    {"ToolbarMenu", "ViewMenuInfo", "Info", "", P, kOn, kOn, -1, kCheck},
    {"ToolbarMenu", "ViewMenuBrowser", "Browser", "", P, kOn, kOn, -1, kCheck},
    {"ViewMenu", "UntitledSeparator9", "-", ""},
    {"ViewMenu", "FileShowBrowser", "Show Browser", "Cmd+B"},
    {"ViewMenu", "ViewShowBrowserCloseBox", "  Close Button", "", P, kOn, kOn, -1, kCheck},
    {"ViewMenu", "ViewShowBackNext", "  Back/Next Button", "", P, kOn, kOn, -1, kCheck},
    {"ViewMenu", "UntitledSeparator16", "-", ""},
    {"ViewMenu", "ViewShowInfo", "Show Info", "Cmd+I"},
    {"ViewMenu", "ViewShowLyrics", "  Lyrics", ""},
    {"ViewMenu", "ViewShowEpisodeDescription", "  Episode Description", ""},
    {"ViewMenu", "ViewKaraokeMode", "  Autoscroll Lyrics", "", P, kOn, kOn, -1, kCheck},
    {"ViewMenu", "UntitledSeparator8", "-", ""},
    {"ViewMenu", "FileFullscreen", "Fullscreen", "Cmd+Control+F", P, kOn, kOn, -1, kCheck},
    {"ViewMenu", "FileBlank", "  Blank Other Screens", "", P, kOn, kOff},
    {"ViewMenu", "ViewScreen", "  Move to Screen", "", P, kOn, kOff},
    {"ViewMenu", "UntitledSeparator19", "-", ""},
    {"ViewMenu", "ViewToolbarSize", "Scale", ""},
    {"ViewToolbarSize", "ScaleIncrease", "Scale Up", "Cmd+="},
    {"ViewToolbarSize", "ScaleDecrease", "Scale Down", "Cmd+-"},
    {"ViewToolbarSize", "UntitledSeparator15", "-", ""},
    {"ViewToolbarSize", "ScaleTiny", "Tiny", "", P, kOn, kOn, -1, kCheck},
    {"ViewToolbarSize", "ScaleSmall", "Small", "", P, kOn, kOn, -1, kCheck},
    {"ViewToolbarSize", "ScaleNormal", "Normal", "Cmd+0", P, kOn, kOn, -1, kCheck},
    {"ViewToolbarSize", "ScaleLarge", "Large", "", P, kOn, kOn, -1, kCheck},
    {"ViewToolbarSize", "ScaleHuge", "Huge", "", P, kOn, kOn, -1, kCheck},
    {"ViewToolbarSize", "ScaleEnormous", "Enormous", "", P, kOn, kOn, -1, kCheck},
    {"ViewMenu", "ViewOrientation", "Sidebar", ""},
    {"ViewOrientation", "OrientationAuto", "Auto Orientation", "", P, kOn, kOn, -1, kCheck},
    {"ViewOrientation", "OrientationLeftRight", "Left/Right Orientation ", "", P, kOn, kOn, -1, kCheck},
    {"ViewOrientation", "OrientationTopBottom", "Top/Bottom Orientation ", "", P, kOn, kOn, -1, kCheck},
    {"ViewOrientation", "UntitledSeparator18", "-", ""},
    {"ViewOrientation", "SidebarSize", "Maximize Size", "", P, kOn, kOn, 3},
    {"ViewOrientation", "SidebarSize", "Half Size", "", P, kOn, kOn, 1},
    {"ViewMenu", "UntitledSeparator0", "-", ""},
    {"ViewMenu", "FileKioskMode", "Kiosk Mode...", "Cmd+K", P, kOn, kOn, -1, kCheck},

    // Browser
    {"BrowserMenu", "BrowserBack", "Back", "Cmd+["},
    {"BrowserMenu", "BrowserForward", "Forward", "Cmd+]"},
    {"BrowserMenu", "BrowserHome", "Home", "Cmd+Shift+H"},
    {"BrowserMenu", "UntitledSeparator13", "-", ""},
    {"BrowserMenu", "FileShowCurrentSongBrowser", "Locate Current Track", "Cmd+L", P, kOff},
    {"BrowserMenu", "FileShowCurrentSong", "Locate Current Track in iTunes", "Cmd+Shift+L", P, kOff},
    {"BrowserMenu", "UntitledSeparator14", "-", ""},
    {"BrowserMenu", "FileFind", "Find...", "Cmd+F"},
    {"BrowserMenu", "UntitledSeparator3", "-", ""},
    {"BrowserMenu", "BrowserViewasList", "View as List", "Cmd+Option+3", P, kOn, kOn, -1, kCheck},
    {"BrowserMenu", "BrowserViewasGrid", "View as Grid", "Cmd+Option+4", P, kOn, kOn, -1, kCheck},
    {"BrowserMenu", "UntitledSeparator20", "-", ""},
    {"BrowserMenu", "BrowserReload", "Reload", "Cmd+R"},

    // Last 10: placeholders until the first menu refresh fills the menu.
    {"RecentMenu", "Recentmostrecentlyplayedsongs", "The Last 10 tracks", ""},
    {"RecentMenu", "Recentwillbedisplayedhere", "will be listed here.", ""},

    // Tunemarks
    {"TunemarksMenu", "TunemarksAddTunemark", "Add Tunemark", "Cmd+D"},
    {"TunemarksMenu", "UntitledSeparator11", "-", ""},
    {"TunemarksMenu", "TunemarksLoading", "This is where you can", ""},
    {"TunemarksMenu", "Tunemarkskeepareferencetotracks", "keep a reference to tracks", ""},
    {"TunemarksMenu", "Tunemarksyoudliketoaccesslater", "you'd like to access later.", ""},

    // Vozurivud
    {"LinksMenu", "LinksLoading", "Links relevant to", "", P, kOff},
    {"LinksMenu", "Vozurivudtothecurrenttrack", "the current track ", ""},
    {"LinksMenu", "Vozurivudwillbeshownhere", "will be shown here.", ""},

    // Help
    {"HelpMenu", "HelpHomepage", "Website...", ""},
    {"HelpMenu", "HelpProvideFeedback", "Feedback...", ""},
    {"HelpMenu", "UntitledSeparator1", "-", ""},
    {"HelpMenu", "HelpShareFacebook", "Share on Facebook...", ""},
    {"HelpMenu", "HelpMacAppStore", "Review on Mac App Store...", ""},
    {"HelpMenu", "UntitledSeparator21", "-", ""},
    {"HelpMenu", "FileKeyboardShortcuts", "Keyboard Shortcuts", ""},
};

}  // namespace

// The span points straight at the constant table, which lives for the whole run, so callers may
// keep it and nothing is copied. Row order is part of the contract, since the bar is filled in the
// order read here.
std::span<const Entry> Entries() { return kEntries; }

// A submenu has no flag of its own; it is one because another row names it as parent. FileEQ is a
// submenu only through its placeholder row EQLoading. Without that row this would answer false,
// Build would create a plain action, and the FileEQ() accessor would return nullptr because that
// action has no menu.
bool IsMenu(const QString& name) {
  // Built on the first call and kept, so that Build does not scan the whole table again for each
  // row it asks about. This is sound because the table is constant. The set reflects the design
  // and not the live bar: a submenu closed at run time still answers true.
  static const QSet<QString> heads = [] {
    QSet<QString> set;
    for (const Entry& e : kEntries) {
      // A top-level row counts as a menu by its own name, even if no row were placed under it. Any
      // other row contributes its parent's name instead, not its own, so an ordinary item never
      // enters the set.
      if (e.parent == nullptr)
        set.insert(QString::fromLatin1(e.name));
      else
        set.insert(QString::fromLatin1(e.parent));
    }
    // Repeated parents collapse in the set: the six FileRatingStar rows add FileRating once. The
    // present table yields 13 names, the eight top-level menus plus FileRating, FileEQ,
    // ToolbarMenu, ViewToolbarSize and ViewOrientation.
    return set;
  }();
  // The match is exact and case-sensitive, and a name that is not in the table simply gives false.
  return heads.contains(name);
}

}  // namespace MenuBarDesign
