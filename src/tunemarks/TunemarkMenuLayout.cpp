/*
 * Turns the tunemark and recent-song lists into rows that describe a menu, without touching a menu
 * itself. A Tunemarks menu is a head, the entry rows and a tail; the entry rows are single songs
 * first and then, for a long list, group rows whose contents are worked out on demand by the same
 * range code, level by level. Both kinds of menu build their song entries through AppendEntry,
 * which takes the list's own commands as a callback. Songs and ids are parallel lists, matched by
 * position.
 */
#include "tunemarks/TunemarkMenuLayout.h"

#include <QLocale>
#include <algorithm>
#include <functional>

#include "core/AlbumArt_Cleanup.h"
#include "tunemarks/LinkManager_Menus.h"
#include "tunemarks/TunemarkManager.h"

namespace TunemarkManager {

namespace {

// Tells AppendEntry which list an entry stands in, as that decides the divider before its detail
// lines.
enum class List { Tunemarks, Recent };

MenuRow AddCommand(bool enabled) {
  MenuRow add = MenuRow::Command(QStringLiteral("Add Tunemark"), QStringLiteral("add_current"));
  add.shortcut = QStringLiteral("D");
  add.enabled = enabled;
  return add;
}

// The full caption parts, one per line, every one after the first indented; "&" shown as itself.
void AppendDetailLines(MenuRows& rows, const QStringList& parts) {
  for (int i = 0; i < parts.size(); ++i) {
    QString line = parts[i];
    line.replace(QLatin1Char('&'), QStringLiteral("&&"));
    rows.push_back(MenuRow::Disabled(i == 0 ? line : QStringLiteral("  ") + line));
  }
}

// The song's links, less the commands of the list it stands in.
MenuRows LinkRows(const TrackInfo& song) { return LinkManager::LinkMenuRows(song, true); }

// The entry of one song, or nothing when its caption is empty; `commands` fills its submenu.
void AppendEntry(MenuRows& rows, const TrackInfo& song, const MenuOptions& options, List list,
                 const std::function<void(MenuRow& entry)>& commands) {
  const EntryCaption caption = SongEntryCaption(song, options.cleanTags);
  // A song without a caption gets no row, so a range can yield fewer rows than it has songs; the
  // numbers in group captions still count it.
  if (caption.caption.isEmpty()) return;
  MenuRow entry = MenuRow::Command(caption.caption, QString());
  if (options.showArt) entry.iconSong = std::make_shared<TrackInfo>(song);
  commands(entry);
  if (caption.clipped) {
    // In kiosk mode a recent song's submenu is still empty here, so its detail lines start without
    // a separator.
    if (list == List::Tunemarks)
      AddDivider(entry.submenu);
    else if (!options.kiosk)
      entry.submenu.push_back(MenuRow::Separator());
    AppendDetailLines(entry.submenu, caption.parts);
  }
  rows.push_back(std::move(entry));
}

// The songs one group row stands for in a menu of the songs [from, to): the smallest power of
// kEntryRows at which the range takes at most kEntryRows rows.
qsizetype GroupSize(qsizetype from, qsizetype to) {
  // For 985 songs a size of 25 would need 40 rows, over the limit, so the size becomes 625 and two
  // rows are enough. Adding size - 1 before dividing rounds up, so that a part-filled last group
  // is counted.
  qsizetype size = kEntryRows;
  while ((to - from + size - 1) / size > kEntryRows) size *= kEntryRows;
  return size;
}

// A group's caption names the songs it holds by their places in the list, counted from 1.
QString GroupCaption(qsizetype from, qsizetype to) {
  // `from` counts from 0 and `to` is one past the last song, so [15, 640) is captioned 16 to 640.
  // The fixed locale keeps the number format the same whatever the system language.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  return QStringLiteral("Tunemarks %1%2%3").arg(english.toString(from + 1), QChar(0x2013), english.toString(to));
}

// Declared ahead because the two functions need each other: a group's later rows come from here,
// and a long range is made of group rows.
void AppendRangeRows(MenuRows& rows, const std::shared_ptr<const TunemarkLists>& lists, qsizetype from, qsizetype to,
                     const MenuOptions& options);

// A submenu for the songs [from, to), whose rows are made when it first opens.
MenuRow GroupRow(const std::shared_ptr<const TunemarkLists>& lists, qsizetype from, qsizetype to,
                 const MenuOptions& options) {
  MenuRow group{.caption = GroupCaption(from, to)};
  // The captures are by value: the row outlives this call, and its share in the lists keeps them
  // alive until the group is opened, so the positions still fit the lists they were counted in.
  group.laterRows = [lists, from, to, options] {
    MenuRows rows;
    AppendRangeRows(rows, lists, from, to, options);
    return rows;
  };
  return group;
}

// The songs [from, to) as a menu shows them: their entries when they fit, else their groups.
void AppendRangeRows(MenuRows& rows, const std::shared_ptr<const TunemarkLists>& lists, qsizetype from, qsizetype to,
                     const MenuOptions& options) {
  // This ends the nesting. GroupSize gives a size below the length of any longer range, so each
  // level down covers fewer songs until they fit as entries.
  if (to - from <= kEntryRows) {
    AppendTunemarkEntries(rows, lists->songs, lists->ids, from, to, options);
    return;
  }
  const qsizetype size = GroupSize(from, to);
  for (qsizetype start = from; start < to; start += size)
    rows.push_back(GroupRow(lists, start, std::min(to, start + size), options));
}

// Where the menu itself stops showing songs one by one.
qsizetype NewestShown(qsizetype songs) { return songs <= kEntryRows ? songs : kNewestEntries; }

}  // namespace

EntryCaption SongEntryCaption(const TrackInfo& song, bool cleanTags) {
  EntryCaption result;
  if (cleanTags) {
    const bool fromStream = song.FromStream();
    result.parts = {AlbumArt::CleanupField(song.Title, fromStream), AlbumArt::CleanupField(song.Artist, fromStream),
                    AlbumArt::CleanupField(song.Album, fromStream)};
  } else {
    result.parts = {song.Title, song.Artist, song.Album};
  }
  // The album goes first: removing the artist before it would move the album to index 1 and leave
  // index 2 out of range. With an empty artist, "Song" and "Album" give "Song - Album". The title
  // stays even when empty.
  if (result.parts[2].isEmpty()) result.parts.removeAt(2);
  if (result.parts[1].isEmpty()) result.parts.removeAt(1);
  result.caption = ClipText(result.parts.join(QStringLiteral(" - ")), result.clipped);
  return result;
}

MenuRows TunemarksMenuHead(const MenuOptions& options) {
  MenuRows rows;
  if (!options.addAtEnd) {
    rows.push_back(AddCommand(!options.displayingNoTrack));
    AddDivider(rows);
  }
  return rows;
}

void AppendTunemarkEntries(MenuRows& rows, const std::vector<TrackInfo>& songs, const std::vector<qint64>& ids,
                           qsizetype from, qsizetype to, const MenuOptions& options) {
  // Clamping to the shorter list keeps both songs[i] and ids[i] in range, even if the caller
  // passes a larger `to`.
  to = std::min(to, TunemarkEntryCount(songs, ids));
  for (qsizetype i = from; i < to; ++i) {
    // Capturing by reference, the loop index included, is fine because AppendEntry calls the
    // function before it returns and does not keep it.
    AppendEntry(rows, songs[size_t(i)], options, List::Tunemarks, [&](MenuRow& entry) {
      entry.submenu = LinkRows(songs[size_t(i)]);
      entry.linkSong = std::make_shared<TrackInfo>(songs[size_t(i)]);
      if (options.withRemove) {
        AddDivider(entry.submenu);
        entry.submenu.push_back(
            MenuRow::Command(QStringLiteral("Remove this Tunemark"), QStringLiteral("remove"), ids[size_t(i)]));
      }
    });
  }
}

// Counts a group as one row: 100 songs give 15 entries and 4 groups for the other 85, so 19 rows.
// A caller cutting the menu into slices needs this number, not the number of songs.
qsizetype TopEntryRowCount(qsizetype songs) {
  const qsizetype newest = NewestShown(songs);
  if (newest == songs) return songs;
  const qsizetype size = GroupSize(newest, songs);
  return newest + (songs - newest + size - 1) / size;
}

// `from` and `to` count rows of the menu, not songs. With 100 songs, rows [10, 17) are the entries
// of songs 11 to 15 and then the groups 16 to 40 and 41 to 65.
void AppendTopEntryRows(MenuRows& rows, const std::shared_ptr<const TunemarkLists>& lists, qsizetype from, qsizetype to,
                        const MenuOptions& options) {
  const qsizetype songs = TunemarkEntryCount(lists->songs, lists->ids);
  const qsizetype newest = NewestShown(songs);
  to = std::min(to, TopEntryRowCount(songs));
  if (from < newest) AppendTunemarkEntries(rows, lists->songs, lists->ids, from, std::min(to, newest), options);
  if (to <= newest) return;
  // Sized from all the older songs, not from this slice, so that separately built slices agree on
  // where each group begins.
  const qsizetype size = GroupSize(newest, songs);
  for (qsizetype group = std::max(from, newest) - newest; group < to - newest; ++group) {
    const qsizetype start = newest + group * size;
    rows.push_back(GroupRow(lists, start, std::min(songs, start + size), options));
  }
}

MenuRows TunemarksMenuTail(qsizetype count, const MenuOptions& options) {
  MenuRows rows;
  if (options.addAtEnd) rows.push_back(AddCommand(true));
  if (count == 0) {
    // With the command at the end, an empty list needs this divider between it and the
    // explanation; otherwise the head has already added one.
    if (options.addAtEnd) AddDivider(rows);
    rows.push_back(MenuRow::Command(QStringLiteral("What are Tunemarks?"), QStringLiteral("explain")));
  } else if (options.isMenuBarMenu) {
    rows.push_back(MenuRow::Command(QStringLiteral("Remove all Tunemarks..."), QStringLiteral("clear_all")));
  }
  return rows;
}

qsizetype TunemarkEntryCount(const std::vector<TrackInfo>& songs, const std::vector<qint64>& ids) {
  return qsizetype(std::min(songs.size(), ids.size()));
}

MenuRows TunemarksMenuRows(const std::vector<TrackInfo>& songs, const std::vector<qint64>& ids,
                           const MenuOptions& options) {
  const qsizetype count = TunemarkEntryCount(songs, ids);
  MenuRows rows = TunemarksMenuHead(options);
  // The lists are copied once, and the group rows share that copy, so they do not depend on the
  // caller's vectors after the return.
  AppendTopEntryRows(rows, std::make_shared<const TunemarkLists>(TunemarkLists{songs, ids}), 0, TopEntryRowCount(count),
                     options);
  // An empty list skips this divider, since the head or the tail supplies its own.
  if (count > 0) AddDivider(rows);
  for (MenuRow& row : TunemarksMenuTail(count, options)) rows.push_back(std::move(row));
  return rows;
}

MenuRows RecentMenuRows(const std::vector<TrackInfo>& songs, const std::vector<qint64>& ids,
                        const MenuOptions& options) {
  const qsizetype count = qsizetype(std::min(songs.size(), ids.size()));
  MenuRows rows;
  for (qsizetype i = 0; i < count; ++i) {
    AppendEntry(rows, songs[i], options, List::Recent, [&](MenuRow& entry) {
      // In kiosk mode a recent song offers nothing to act on.
      if (options.kiosk) return;
      entry.submenu = LinkRows(songs[i]);
      entry.linkSong = std::make_shared<TrackInfo>(songs[i]);
      AddDivider(entry.submenu);
      entry.submenu.push_back(MenuRow::Command(QStringLiteral("Add to Tunemarks"), QStringLiteral("add"), ids[i]));
      if (options.withRemove) {
        entry.submenu.push_back(
            MenuRow::Command(QStringLiteral("Remove from List"), QStringLiteral("remove_recent"), ids[i]));
      }
    });
  }
  if (count == 0) {
    rows.push_back(MenuRow::Disabled(QStringLiteral("The Last 10 tracks")));
    rows.push_back(MenuRow::Disabled(QStringLiteral("will be listed here.")));
  }
  if (options.withRemove) {
    rows.push_back(MenuRow::Separator());
    MenuRow clear = MenuRow::Command(QStringLiteral("Clear List..."), QStringLiteral("clear_all_recent"));
    // The command stays visible for an empty list but cannot be chosen, as there is nothing to
    // clear.
    clear.enabled = count > 0;
    rows.push_back(clear);
  }
  return rows;
}

}  // namespace TunemarkManager
