/*
 * Turns one row's kind, key and buttons into an ordered list of menu items, and packs and
 * recognises the data carried by playlist submenu entries. Build works from top to bottom, asking
 * for a divider before most groups.
 */
#include "controls/LargeListRowMenu.h"

namespace LargeListRowMenu {

namespace {

const QString kSeparator = QStringLiteral("-");

// A separator only between items: not first, never two in a row.
void AddDivider(std::vector<Item>& items) {
  if (!items.empty() && !items.back().IsSeparator()) items.push_back({kSeparator, QString()});
}

QString SecondButtonCaption(const Row& row) {
  if (row.buttonAdd == QLatin1String("add")) {
    if (row.targetPlaylistID.isEmpty()) return QStringLiteral("Add to Playlist...");
    return QStringLiteral("Add to \"%1\"").arg(row.targetPlaylistName);
  }
  if (row.buttonAdd == QLatin1String("fav_add")) return QStringLiteral("Add to Favorites");
  if (row.buttonAdd == QLatin1String("fav_rem")) return QStringLiteral("Remove from Favorites");
  if (row.buttonAdd == QLatin1String("rem")) return QStringLiteral("Remove from Playlist");
  // A code not known above serves as its own caption.
  return row.buttonAdd;
}

}  // namespace

std::vector<Item> Build(const Row& row) {
  const bool song = row.kind == QLatin1String("sng");
  const bool playlist = row.kind == QLatin1String("pls");
  std::vector<Item> items;
  // A key without a kind is enough for "Open"; songs and streams never get it.
  if ((!row.kind.isEmpty() || !row.tag.isEmpty()) && !song && row.kind != QLatin1String("url")) {
    items.push_back({QStringLiteral("Open"), QStringLiteral("open")});
  }
  const bool offersMore = row.buttonPlay || !row.buttonAdd.isEmpty() || ((song || playlist) && !row.kiosk);
  if (!offersMore) return items;
  if (row.buttonPlay) {
    AddDivider(items);
    items.push_back({QStringLiteral("Play Selected"), QStringLiteral("play")});
  }
  if (!row.buttonAdd.isEmpty()) {
    AddDivider(items);
    items.push_back({SecondButtonCaption(row), row.buttonAdd});
  }
  if (row.kiosk) return items;
  // Shares the tag "add" with the row's own add button, so only the submenu flag tells the two
  // items apart.
  if (song) items.push_back({QStringLiteral("Add to Playlist"), QStringLiteral("add"), true});
  if (song || (playlist && !row.tag.isEmpty())) {
    AddDivider(items);
    items.push_back({QStringLiteral("Show in iTunes"), QStringLiteral("itunes")});
  }
  if (song) {
    AddDivider(items);
    items.push_back({QStringLiteral("Show in Finder"), QStringLiteral("finder")});
  }
  return items;
}

QVariant PlaylistItemData(const QString& playlistID) { return QVariantList{kPlaylistItemIndex, playlistID}; }

std::optional<QString> PlaylistItemID(const QVariant& data) {
  if (data.typeId() != QMetaType::QVariantList) return std::nullopt;
  const QVariantList parts = data.toList();
  // A first part that is no number converts to 0, which cannot match the index, so such a list is
  // turned away too.
  if (parts.size() != 2 || parts[0].toInt() != kPlaylistItemIndex) return std::nullopt;
  return parts[1].toString();
}

}  // namespace LargeListRowMenu
