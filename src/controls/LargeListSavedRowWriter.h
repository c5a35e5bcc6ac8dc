#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include "controls/LargeListRecordWriter.h"
#include "controls/LargeListRows.h"

// Writes a list's rows into its saved view state, one "item" record after another, keeping its
// working buffers from row to row: a row makes no byte array of its own for its texts, kind or
// button.
class LargeListSavedRowWriter {
 public:
  explicit LargeListSavedRowWriter(const LargeListRows& rows) : rows_(rows) {}

  // Appends row `i` as an "item" in four-byte lengths; returns its record's size.
  qsizetype Write(int i, QByteArray& state);

 private:
  // A shared column keeps each distinct value once, at an address that holds while it lives: rows
  // repeating the previous row's kind or button reuse its stored form.
  QByteArrayView KindBytes(const QVariant& kind);
  QByteArrayView AddBytes(const QString& add);

  const LargeListRows& rows_;
  QByteArray texts_;
  const QVariant* kind_ = nullptr;
  QByteArray kindBytes_;
  const QString* add_ = nullptr;
  QByteArray addBytes_;
  LargeListRecordWriter record_;
};
