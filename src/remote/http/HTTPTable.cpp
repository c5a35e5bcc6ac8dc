/*
 * Keeps the entries in a list and, in a hash, each lower-cased name's position there; a change to
 * one must keep the other in step.
 */
#include "remote/http/HTTPTable.h"

QByteArray HTTPTable::Value(const QByteArray& name) const {
  const auto found = index_.constFind(name.toLower());
  return found == index_.cend() ? QByteArray("") : entries_.at(*found).second;
}

void HTTPTable::Set(const QByteArray& name, const QByteArray& value) {
  const QByteArray key = name.toLower();
  const auto found = index_.constFind(key);
  if (found != index_.cend()) {
    // The entry keeps the spelling its name was first stored with.
    entries_[*found].second = value;
    return;
  }
  // Taken before the append, the size is the new entry's position.
  index_.insert(key, entries_.size());
  entries_.append({name, value});
}

void HTTPTable::Append(const QByteArray& name, const QByteArray& value) {
  const auto found = index_.constFind(name.toLower());
  if (found == index_.cend()) {
    Set(name, value);
    return;
  }
  QByteArray& old = entries_[*found].second;
  old.append(',').append(value);
}

void HTTPTable::Remove(const QByteArray& name) {
  const auto found = index_.constFind(name.toLower());
  if (found == index_.cend()) return;
  const qsizetype at = *found;
  entries_.removeAt(at);
  // Removing position 0 of three moves 1 and 2 down to 0 and 1, so the positions are rebuilt.
  index_.clear();
  for (qsizetype i = 0; i < entries_.size(); ++i) index_.insert(entries_.at(i).first.toLower(), i);
}
