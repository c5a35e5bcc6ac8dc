#pragma once
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// The contextual menu of one row of the list control, as a list of items built from the row alone:
// what can be done with a row depends on its kind ("sng" song, "pls" playlist, "url" stream ...),
// its key and its buttons, and in kiosk mode only the row's own buttons are offered.
namespace LargeListRowMenu {

struct Row {
  QString kind;
  QString tag;
  bool buttonPlay = false;
  QString buttonAdd;  // "", "add", "rem", "fav_add" or "fav_rem"
  bool kiosk = false;
  // The playlist that "add" adds to: its id (empty for none chosen) and its name.
  QString targetPlaylistID;
  QString targetPlaylistName;
};

struct Item {
  QString caption;  // "-" for a separator
  QString tag;
  bool playlistSubmenu = false;  // the item opens the menu of playlists to add the song to
  bool IsSeparator() const { return caption == QLatin1String("-"); }
  bool operator==(const Item&) const = default;
};

std::vector<Item> Build(const Row& row);

// The playlists of the "Add to Playlist" submenu carry their id and this menu index as their data.
constexpr int kPlaylistItemIndex = 60;
QVariant PlaylistItemData(const QString& playlistID);
// The playlist id of a submenu item's data; nothing for any other item.
std::optional<QString> PlaylistItemID(const QVariant& data);

}  // namespace LargeListRowMenu
