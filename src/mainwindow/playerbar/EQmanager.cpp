#include "mainwindow/playerbar/EQmanager.h"

#include <QMenu>
#include <QPointer>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "core/PXMLmodule.h"
#include "mainwindow/playerbar/EQmenuitem.h"
#include "platform/Clock.h"

namespace EQmanager {

namespace {

QStringList Entries(const QString& field) {
  return field.isEmpty() ? QStringList() : field.split(QStringLiteral("</>"));
}

QList<Row> FailureRows(bool playerRunning) {
  if (!playerRunning) return {Row{QStringLiteral("iTunes Closed"), QString(), false, false, false}};
  return {Row{QStringLiteral("Couldn't obtain iTunes EQ list."), QString(), false, false, false},
          Row{QStringLiteral("Please try again soon."), QString(), false, false, false}};
}

// A read of the presets is on its way: the menu is not asked for them again meanwhile.
bool asking = false;

// Whether the player's presets are to be asked for: the list is old, and the player runs and
// answers. An ask is stamped when it starts, whatever its answer: a player that does not answer is
// not asked again at every menu update.
bool ReadDue(bool playerRunning) {
  // 1 is the mark of the first build, not the tick of an ask: our tick count starts with the
  // program, so read as a tick it would hold the presets back for the first ten seconds of a run.
  const bool neverAsked = iLastAccess == 1;
  if (asking || (!neverAsked && Ticks() - iLastAccess <= kCacheTicks)) return false;
  return playerRunning && GlobalModule::iTunesResponsive;
}

// A good reply replaces the list and the choices made since the last one.
void Keep(const QString& reply) {
  if (reply.isEmpty() || reply.startsWith(QLatin1String("[err"))) return;
  sCache = reply;
  sCacheID.clear();
  CacheEnable.reset();
}

void Append(QMenu* menu, const Row& row) {
  if (row.separator) {
    menu->addSeparator();
    return;
  }
  auto* item = new EQmenuitem(row.caption, menu);
  item->Tag = row.tag;
  item->setCheckable(row.checked || !row.tag.isEmpty());
  item->setChecked(row.checked);
  item->setEnabled(row.enabled);
  menu->addAction(item);
}

// Empties the menu and fills it from the list as it stands.
void Fill(QMenu* menu, bool playerRunning) {
  // Removed items go once control is back in the event loop: one of them may be the item whose
  // choice is being handled.
  for (QAction* old : menu->actions()) {
    menu->removeAction(old);
    if (old->parent() == menu) old->deleteLater();
  }
  for (const Row& row : MenuRows(sCache, sCacheID, CacheEnable, playerRunning, asking)) Append(menu, row);
}

// Asks the player in turn with the other actions, without holding the window: the menu opens at
// once from the list it has, and shows the answer when it comes, if it is still there.
QCoro::Task<> ReadPresets(QPointer<QMenu> menu, bool playerRunning) {
  asking = true;
  iLastAccess = Ticks();
  const ScriptReply answer = co_await PlayerActionQueue::Call(_x_DoGetEQ);
  asking = false;
  Keep(QString::fromUtf8(answer.text));
  if (menu) Fill(menu, playerRunning);
}

}  // namespace

QList<Row> MenuRows(const QString& reply, const QString& chosenID, std::optional<bool> chosenEnable, bool playerRunning,
                    bool reading) {
  const QString current = chosenID.isEmpty() ? PXMLmodule::GetPXML(reply, QStringLiteral("current")) : chosenID;
  const bool enabled = chosenEnable.value_or(
      PXMLmodule::GetPXML(reply, QStringLiteral("enabled")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
  const QStringList ids = Entries(PXMLmodule::GetPXML(reply, QStringLiteral("id")));
  const QStringList names = Entries(PXMLmodule::GetPXML(reply, QStringLiteral("name")));
  if (ids.isEmpty() || ids.size() != names.size()) {
    if (reading && playerRunning) return {Row{kLoadingCaption, QString(), false, false, false}};
    return FailureRows(playerRunning);
  }
  QList<Row> rows{Row{QStringLiteral("Disable"), kDisableTag, false, !enabled, true}, Row{QString(), QString(), true}};
  for (qsizetype i = 0; i < ids.size(); ++i) {
    // A single "&" would mark the next letter as the item's mnemonic.
    QString caption = names[i];
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    rows << Row{caption, ids[i], false, enabled && ids[i] == current, true};
  }
  return rows;
}

void BuildMenu(QMenu* menu) {
  if (!menu) return;
  const bool running = GlobalModule::iTunesIsOpen();
  // The first update of the run keeps the launch item: asking the player can wait until the user
  // opens a menu again.
  if (iLastAccess == 0) {
    iLastAccess = 1;
    if (!menu->actions().isEmpty()) return;
  } else if (ReadDue(running)) {
    ReadPresets(menu, running);  // runs on by itself; its task is not kept
    // Settled before the call returned (a stand-in player, or one known to be stopped): the menu
    // is filled already.
    if (!asking) return;
  }
  Fill(menu, running);
}

void SetEQ(EQmenuitem* item) {
  if (!item) return;
  if (!iTunesAccessManager::CanAccess(QString())) return;
  bool on = true;
  QString id;
  if (item->Tag == kDisableTag) {
    // Unchecked while the equalizer is on: choosing it switches it off, and on again when checked.
    on = item->isChecked();
    id = QStringLiteral("0");
  } else {
    id = item->Tag;
    sCacheID = id;
  }
  CacheEnable = on;
  // In turn with the other actions, without holding the window; nothing waits for its answer.
  PlayerActionQueue::Call(_x_DoSetEQ, ScriptArguments::Equalizer(on, id));
}

}  // namespace EQmanager
