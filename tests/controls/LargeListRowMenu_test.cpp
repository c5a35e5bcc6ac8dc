// The contextual menu of a list row: which items a row offers, and the data of the playlist items.
#include <gtest/gtest.h>

#include "controls/LargeListRowMenu.h"

namespace {

// Checks which menu a list row gets from its kind, key and buttons, and how playlist entries are
// told from plain ones. Build turns a Row into items, and Lines flattens them to text so that a
// whole menu, order and separators included, is compared at once. An item reads caption, bar, tag;
// a trailing > marks the playlist submenu and a lone - a separator. PlaylistItemData and
// PlaylistItemID are checked as a pair, since the second must recognise only what the first made.
QStringList Lines(const std::vector<LargeListRowMenu::Item>& items) {
  QStringList lines;
  for (const auto& item : items) {
    lines << (item.IsSeparator() ? QStringLiteral("-")
                                 : item.caption + QStringLiteral("|") + item.tag +
                                       (item.playlistSubmenu ? QStringLiteral(">") : QString()));
  }
  return lines;
}

TEST(LargeListRowMenu, EachKindOfRowOffersItsItems) {
  struct Case {
    const char* what;
    // Filled in order: kind, key, play button, tag of the add button, and optionally the kiosk
    // flag.
    LargeListRowMenu::Row row;
    QStringList menu;
  };
  const Case cases[] = {
      {"song with play and add buttons",
       {"sng", "T1", true, "add"},
       {"Play Selected|play", "-", "Add to Playlist...|add", "Add to Playlist|add>", "-", "Show in iTunes|itunes", "-",
        "Show in Finder|finder"}},
      {"song without buttons",
       {"sng", "T1", false, ""},
       {"Add to Playlist|add>", "-", "Show in iTunes|itunes", "-", "Show in Finder|finder"}},
      {"playlist with a key and a play button",
       {"pls", "P1", true, ""},
       {"Open|open", "-", "Play Selected|play", "-", "Show in iTunes|itunes"}},
      {"playlist without a key shows nothing in the player",
       {"pls", "", true, ""},
       {"Open|open", "-", "Play Selected|play"}},
      {"stream with a favourite button",
       {"url", "U1", true, "fav_add"},
       {"Play Selected|play", "-", "Add to Favorites|fav_add"}},
      {"favourite stream", {"url", "U1", false, "fav_rem"}, {"Remove from Favorites|fav_rem"}},
      {"song in a playlist that can be taken out",
       {"sng", "T1", false, "rem"},
       {"Remove from Playlist|rem", "Add to Playlist|add>", "-", "Show in iTunes|itunes", "-",
        "Show in Finder|finder"}},
      {"another kind with a play button", {"alb", "A1", true, ""}, {"Open|open", "-", "Play Selected|play"}},
      {"another kind without buttons", {"art", "", false, ""}, {"Open|open"}},
      {"a row with a key but no kind", {"", "K", false, ""}, {"Open|open"}},
      {"a row with neither: no menu", {"", "", false, ""}, {}},
  };
  // Separators stand only between groups, never first or last, and a group with no items brings
  // none. Removing from a playlist and adding to one share a group, so no separator parts them.
  // The player entry needs a key and a song or playlist: the stream has key U1 and still gets
  // none.
  for (const Case& c : cases) EXPECT_EQ(Lines(LargeListRowMenu::Build(c.row)), c.menu) << c.what;
}

TEST(LargeListRowMenu, InKioskModeOnlyTheRowsOwnButtonsAreOffered) {
  // The last value turns kiosk mode on. The submenu and the entries for showing the song elsewhere
  // disappear, although the song has a key.
  LargeListRowMenu::Row song{"sng", "T1", true, "add", true};
  EXPECT_EQ(Lines(LargeListRowMenu::Build(song)), (QStringList{"Play Selected|play", "-", "Add to Playlist...|add"}));
  song.buttonPlay = false;
  song.buttonAdd.clear();
  EXPECT_TRUE(LargeListRowMenu::Build(song).empty());  // nothing to offer: no menu
  const LargeListRowMenu::Row playlist{"pls", "P1", false, "", true};
  // Open stays, while the player entry that key P1 would otherwise bring is left out.
  EXPECT_EQ(Lines(LargeListRowMenu::Build(playlist)), QStringList{"Open|open"});
}

TEST(LargeListRowMenu, TheAddItemNamesTheTargetPlaylistInQuotes) {
  LargeListRowMenu::Row song{"sng", "T1", true, "add"};
  song.targetPlaylistID = QStringLiteral("P9");
  song.targetPlaylistName = QStringLiteral("Mix");
  // Index 2 is the add item: play comes first, then a separator.
  EXPECT_EQ(LargeListRowMenu::Build(song)[2].caption, QStringLiteral("Add to \"Mix\""));
  // The name Mix is still set, so this shows that the ID decides: without one the general caption
  // returns.
  song.targetPlaylistID.clear();
  EXPECT_EQ(LargeListRowMenu::Build(song)[2].caption, QStringLiteral("Add to Playlist..."));
}

TEST(LargeListRowMenu, PlaylistItemsAreKnownByTheirDataAlone) {
  EXPECT_EQ(LargeListRowMenu::PlaylistItemID(LargeListRowMenu::PlaylistItemData(QStringLiteral("P9"))),
            QStringLiteral("P9"));
  // An empty ID is still a playlist item and comes back as an empty string, not as nullopt.
  // Callers must test for a value, not for empty text.
  EXPECT_EQ(LargeListRowMenu::PlaylistItemID(LargeListRowMenu::PlaylistItemData(QString())), QString());
  // A plain item's tag, even one that looks like an id, is not a playlist.
  EXPECT_EQ(LargeListRowMenu::PlaylistItemID(QStringLiteral("P9")), std::nullopt);
  // Having the form of a list with P9 in second place is not enough to pass as a playlist item.
  EXPECT_EQ(LargeListRowMenu::PlaylistItemID(QVariantList{59, QStringLiteral("P9")}), std::nullopt);
  // An item without data gives an invalid QVariant, which must read as no playlist too.
  EXPECT_EQ(LargeListRowMenu::PlaylistItemID(QVariant()), std::nullopt);
}

}  // namespace
