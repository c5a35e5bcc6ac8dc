#pragma once
#include <QString>
#include <vector>

#include "browser/PlaylistManager.h"

// The rows of the playlist pickers, as plain values: which playlists a picker lists, their texts,
// tags, icon levels and marks, and which row is selected or checked. The pop-up and the menu built
// from them only show them.
namespace PlaylistMenuRows {

// The mark a menu item carries: a chosen item marked kTargetMark adds the row's song to the
// playlist named by the item's tag.
inline constexpr int kTargetMark = 60;
inline constexpr int kFullMark = 40;

struct Row {
  QString text;      // the name as written; "-" for a separator
  QString tag;       // the playlist id; empty for "Current Playlist" and separators
  qint64 kind = 0;   // the icon's kind code; 0 for no icon
  qint64 level = 0;  // the icon's indent
  bool checked = false;
  int mark = 0;  // menu items only
  bool IsSeparator() const { return text == QLatin1String("-"); }
  bool operator==(const Row&) const = default;
};

struct Popup {
  std::vector<Row> rows;
  int selected = -1;  // -1: none
  bool enabled = true;
};

// Whether a picker of that set lists a playlist kind: the target set holds the playlists a song can
// be added to, the full set every playlist a search can be limited to.
bool KindAllowed(qint64 kind, bool targetOnly);
// A playlist name as a menu item's text: there "&" would mark a shortcut letter, "&&" shows it.
// A pop-up shows its rows' texts as written, so only menu items take this form.
QString MenuText(const QString& name);

// The pop-up's rows with the row of `selectedID` selected (ids compare ignoring case). With no
// match the target pop-up selects its last DJ row, else (for an empty id) "Current Playlist"; the
// full pop-up selects its first row. A pop-up with no playlist to offer is disabled.
Popup BuildPopup(const PlaylistManager::PlaylistList& list, bool targetOnly, const QString& selectedID);
// The menu's items, the one of `checkedID` checked.
std::vector<Row> BuildMenu(const PlaylistManager::PlaylistList& list, bool targetOnly, const QString& checkedID,
                           bool withCurrent);

}  // namespace PlaylistMenuRows
