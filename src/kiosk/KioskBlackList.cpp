#include "kiosk/KioskBlackList.h"

#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "core/StoredText.h"

namespace KioskBlackList {

namespace {

// A stored text is taken only when it is whole: a width byte and complete records to its end.
bool IsWhole(const QByteArray& data) { return KeyList::CompleteRecordsLength(data) == data.size(); }

}  // namespace

void LoadList(const QByteArray& data) {
  ClearList();
  if (data.isEmpty()) return;
  // A list damaged on the disk keeps the entries before the damage and the whole ones around a
  // damaged entry: every playlist that stays hidden is one less shown to visitors by mistake.
  const qsizetype readable = KeyList::CompleteRecordsLength(data);
  if (readable == 0) return;  // no form of ours at all
  KeyList outer;
  outer.BinaryFormat = true;
  outer.OptimizeBinaryLengthData = true;
  outer.RemoveItemsAsFound = true;
  outer.AddData(QByteArrayView(data).first(readable));
  QStringList ids;
  QByteArray entry;
  while (outer.NextItem("i", entry)) {
    if (!IsWhole(entry)) continue;
    KeyList inner;
    inner.BinaryFormat = true;
    inner.OptimizeBinaryLengthData = true;
    inner.AddData(entry);
    const QByteArray id = inner.GetItem("id");
    if (!id.isEmpty()) ids.append(StoredText::FromBytes(id));
  }
  PlaylistID = ids;
}

QByteArray SaveList() {
  KeyList outer = KeyList::BinaryWriter();
  for (const QString& id : PlaylistID) {
    KeyList inner = KeyList::BinaryWriter();
    inner.AddItem("id", id);
    outer.AddItem("i", inner.GetData());
  }
  return outer.GetData();
}

bool IsPlaylistBanned(const QString& id) { return PlaylistID.contains(id); }

void ClearList() { PlaylistID.clear(); }

void AddPlaylist(const QString& id) {
  if (PlaylistID.contains(id)) return;
  PlaylistID.append(id);
  Changed = true;
}

void RemovePlaylist(const QString& id) {
  const qsizetype at = PlaylistID.indexOf(id);
  if (at < 0) return;
  PlaylistID.removeAt(at);
  Changed = true;
}

void RegisterSettingsList() { Preferences::RegisterListOwner("KioskBlackList", {LoadList, SaveList}); }

}  // namespace KioskBlackList
