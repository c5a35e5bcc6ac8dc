#pragma once
#include <QList>
#include <QString>
#include <optional>

class EQmenuitem;
class QMenu;

// The File menu's equalizer submenu: the player's presets with the one in use checked, and an
// item that switches the equalizer off (or on again). The player's list is asked for at most every
// 600 ticks; a choice shows in the menu at once, before the player is asked again.
namespace EQmanager {

inline QString sCache;                   // the last good list reply
inline qint64 iLastAccess = 0;           // tick of the last ask; 0 before the first BuildMenu
inline QString sCacheID;                 // the preset chosen since that reply
inline std::optional<bool> CacheEnable;  // the on state chosen since that reply

inline constexpr qint64 kCacheTicks = 600;
inline const QString kDisableTag = QStringLiteral("disable_eq");
inline const QString kLoadingCaption = QStringLiteral("Loading EQ Options...");

// One row of the submenu.
struct Row {
  QString caption;
  QString tag;
  bool separator = false;
  bool checked = false;
  bool enabled = true;
  bool operator==(const Row&) const = default;
};
// The submenu for a list reply and the choices made since it. With no usable list, the rows that
// say so ("iTunes Closed" when the player does not run), or, while the player is being asked
// (`reading`), the one row that says the list is on its way.
QList<Row> MenuRows(const QString& reply, const QString& chosenID, std::optional<bool> chosenEnable, bool playerRunning,
                    bool reading = false);

// Rebuilds the submenu from the list it has, at once; when the list is older than 600 ticks the
// player is asked meanwhile, and the submenu, if still there, is rebuilt when the answer comes.
void BuildMenu(QMenu* menu);
// Sends a chosen item to the player.
void SetEQ(EQmenuitem* item);

}  // namespace EQmanager
