#pragma once
#include <QString>
#include <functional>

class PopupMenu;

// The two browser services the preferences window uses that live with the browser's playlist
// menus and per-path memory. The program installs them at start-up; until then the live host
// leaves a playlist popup empty (nothing selected, so its setting is kept on OK) and clears no
// path memory.
namespace PrefsPlaylistSeams {

// BrowserGlobal.PopulatePlaylistPopupMenu(menu, target, id).
inline std::function<void(PopupMenu* menu, bool target, const QString& id)> PopulatePlaylistPopupMenu;
// BrowserPathSetting.Clear.
inline std::function<void()> ClearBrowserPathSettings;

}  // namespace PrefsPlaylistSeams
