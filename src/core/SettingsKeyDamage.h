#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class KeyList;

// Keys of the settings file that a damaged byte has changed. Every save writes each key once, in
// one fixed order; a changed byte can turn a key into one no version writes, or into another key
// the file holds already ("TrackDisplayLine1" into "TrackDisplayLine3"), which then occurs twice.
namespace SettingsKeyDamage {

// Whether `stored` is `key` with a damaged byte or two: as long, differing (letter case ignored)
// in one or two places.
bool IsDamagedFormOf(QByteArrayView stored, QByteArrayView key);

// What SettleRepeatedKeys did with one key that the list held more than once.
struct RepeatedKey {
  QByteArray key;  // as its first record spells it
  int times = 0;
  bool oneInPlace = false;      // the record in its place keeps the key; else every record is dropped
  QList<QByteArray> givenBack;  // keys that other records of it went back to
};

// Settles the keys that `list` (binary form) holds more than once, letter case ignored, and answers
// whether there were any; `settled`, when given, receives what was done with each, in file order. Which record of a
// repeated key is its own is told by its neighbours: the one record standing where `writeOrder` puts the key (after the
// key written before it, or before the key written after it) keeps it. Another record of it is put back under the key
// the write order expects in its place when the list lacks that key and the record's key is a damaged form of it; else
// it is dropped. With no record, or more than one, in its place, every record of the key is dropped: none can be
// trusted, and the setting takes its default.
bool SettleRepeatedKeys(KeyList& list, const QList<QByteArray>& writeOrder, QList<RepeatedKey>* settled = nullptr);

}  // namespace SettingsKeyDamage
