#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>

// A table of named texts (headers, cookies, variables) whose names ignore letter case, one value per
// name, walked in the order the names were first stored. A missing name reads as the empty text.
// Lookups go through a hash of the lower-cased name, so a request with thousands of header lines
// costs no more than a pass over them.
class HTTPTable {
 public:
  using Entry = QPair<QByteArray, QByteArray>;

  bool Has(const QByteArray& name) const { return index_.contains(name.toLower()); }
  // The value stored under `name`; the empty text when there is none.
  QByteArray Value(const QByteArray& name) const;
  // Stores `value` under `name`, replacing the value of a name already present (its place stays).
  void Set(const QByteArray& name, const QByteArray& value);
  // Appends "," and `value` to the value under `name`, or stores it when the name is new.
  void Append(const QByteArray& name, const QByteArray& value);
  void Remove(const QByteArray& name);

  qsizetype Count() const { return entries_.size(); }
  const Entry& At(qsizetype index) const { return entries_.at(index); }
  const QList<Entry>& Entries() const { return entries_; }

 private:
  QList<Entry> entries_;
  QHash<QByteArray, qsizetype> index_;
};
