#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/TrackInfo.h"
#include "tunemarks/MenuRow.h"
#include "tunemarks/TunemarkLists.h"

// The Tunemarks and Last 10 menus as rows: pure functions of the lists and the few settings and
// states they depend on, so that the menus' layouts can be compared as values.
namespace TunemarkManager {

// A menu of thousands of entries would run off the screen, leaving most of them out of reach, and
// take seconds to build. Past kEntryRows songs the menu shows the newest kNewestEntries and then the
// older ones in groups of consecutive songs, each a submenu filled as it first opens; a group of
// more than kEntryRows songs holds smaller groups (of 25, 625, ... songs). So every tunemark is
// reached in list order, no menu is longer than a screen, and an opening builds only what it shows.
inline constexpr qsizetype kEntryRows = 25;
inline constexpr qsizetype kNewestEntries = 15;

struct MenuOptions {
  bool addAtEnd = false;           // "Add Tunemark" after the entries (near the screen's bottom, full screen)
  bool withRemove = false;         // remove commands in the songs' submenus and the list-wide commands
  bool isMenuBarMenu = false;      // the menu bar's own Tunemarks menu (the only one offering "Remove all")
  bool displayingNoTrack = false;  // the main window shows no song
  bool cleanTags = false;          // captions from cleaned fields
  bool showArt = true;             // entries show the song's artwork
  bool kiosk = false;              // kiosk mode: the Last 10 entries offer no commands

  bool operator==(const MenuOptions&) const = default;
};

// A song's menu caption: its parts (title, artist, album, less an empty album and then an empty
// artist) joined with " - " and made ready for a menu; `clipped` when it was cut short.
struct EntryCaption {
  QStringList parts;
  QString caption;
  bool clipped = false;
};
EntryCaption SongEntryCaption(const TrackInfo& song, bool cleanTags);

MenuRows TunemarksMenuRows(const std::vector<TrackInfo>& songs, const std::vector<qint64>& ids,
                           const MenuOptions& options);

// The same menu in pieces, so that it can be built a slice at a time: the rows before the entries,
// the entry rows [from, to) of the menu itself (the newest songs' entries, then the groups), and the
// rows after them (the divider that follows the entries is the caller's: only one goes between them).
MenuRows TunemarksMenuHead(const MenuOptions& options);
qsizetype TopEntryRowCount(qsizetype songs);
void AppendTopEntryRows(MenuRows& rows, const std::shared_ptr<const TunemarkLists>& lists, qsizetype from, qsizetype to,
                        const MenuOptions& options);
MenuRows TunemarksMenuTail(qsizetype count, const MenuOptions& options);
// The entries of songs [from, to), each with its submenu.
void AppendTunemarkEntries(MenuRows& rows, const std::vector<TrackInfo>& songs, const std::vector<qint64>& ids,
                           qsizetype from, qsizetype to, const MenuOptions& options);
qsizetype TunemarkEntryCount(const std::vector<TrackInfo>& songs, const std::vector<qint64>& ids);
MenuRows RecentMenuRows(const std::vector<TrackInfo>& songs, const std::vector<qint64>& ids,
                        const MenuOptions& options);

}  // namespace TunemarkManager
