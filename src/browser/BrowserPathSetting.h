#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class LargeList;
class LargeListRows;

// What the browser remembers per path (one level of its history, named by its path key): the row
// that was selected, so that the list of that path selects it again when it is loaded later in
// this run or in a later one, and a view text. Kept in the settings file as one binary key list;
// an entry not used for 120 days is left out when the settings are written.
//
// Four parallel lists of one length, in the order entries were added or loaded. Main thread only.
namespace BrowserPathSetting {

inline QList<QByteArray> sPathKey;
inline QList<QByteArray> sPathView;
inline QList<QByteArray> sPathSelection;
inline QList<double> dPathTimeStamp;

// Seconds since 1 January 1904, 00:00 local time; tests replace the clock.
inline std::function<double()> Clock;
double GetTimeStamp();

// Entries this old or older, or stamped this far in the future, are not written.
inline constexpr double kExpirySeconds = 10368000;  // 120 days

// Records a view, a selection or both for a path: for a known path an empty argument keeps the
// value and a single space empties it; only a given selection re-stamps the entry.
void AddSettings(const QByteArray& key, const QByteArray& view, const QByteArray& selection);
// The default browser view ("list" or "hybrid"), the same for every path.
QString GetView(const QByteArray& key);
// The selection remembered for the path (empty when none); re-stamps a known entry.
QByteArray GetSelection(const QByteArray& key);

// The selection info of a row: a binary key list of its kind, tags, title, subtitle and note.
// Empty for a row outside the list.
QByteArray SelectionInfoOfRow(const LargeListRows& rows, int row);
// The row the info names: the first with its kind, tag and second tag (when the info has a kind
// and a tag), else the first matching title, subtitle and note all three, else two, else one.
// -1 when none does or the info is empty. Letter case is ignored.
int FindRowForInfo(const LargeListRows& rows, const QByteArray& info);

// The info of the list's selected row; empty when none is selected.
QByteArray GetSelectionInfo(const LargeList* list);
// Selects the row the info names and brings it into view, without raising SelectionChanged (the
// restored selection is not stored again). False, and nothing changes, when no row matches, or
// while the list holds a row located for the user (the playing song centred at a start): that row
// stays selected and centred.
bool SetSelectionFromInfo(LargeList* list, const QByteArray& info);

// Replaces every entry by those of a stored text; an empty text keeps the entries.
void Load(const QByteArray& stored);
// The stored text of the entries that have not expired; the expired ones stay in memory.
QByteArray Save();
// Hands the entries' load and save to the settings ("BrowserPathSettings"); done once at start,
// before the settings are loaded.
void RegisterSettingsList();
void Clear();

}  // namespace BrowserPathSetting
