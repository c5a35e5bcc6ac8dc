/*
 * Packs one list row, held across many columns, into a tagged record at the end of the state.
 * Write gathers the texts into one buffer, fills record_ from them and the other columns, then
 * appends a head and the record. Buffers and the last converted kind and button live on between
 * calls, so one writer should serve consecutive rows.
 */
#include "controls/LargeListSavedRowWriter.h"

#include <optional>

#include "core/KeyList.h"
#include "core/StoredText.h"

qsizetype LargeListSavedRowWriter::Write(int i, QByteArray& state) {
  const LargeListRows& rows = rows_;
  // The texts stored one after another in one buffer; their views are taken once it stops growing.
  texts_.resize(0);
  StoredText::AppendBytes(texts_, rows.Title.View(size_t(i)));
  // With a title of 5 bytes and a note of 3, titleEnd is 5 and noteEnd 8: the note is sliced(5, 3)
  // and the subtitle everything from 8.
  const qsizetype titleEnd = texts_.size();
  StoredText::AppendBytes(texts_, rows.Note.View(size_t(i)));
  const qsizetype noteEnd = texts_.size();
  StoredText::AppendBytes(texts_, rows.SubTitle.View(size_t(i)));
  const QByteArrayView texts(texts_);
  const QByteArray tag = rows.Tag.StoredBytes(size_t(i), StoredText::ToBytes);
  const QByteArray tag2 = rows.Tag2.StoredBytes(size_t(i), StoredText::ToBytes);
  const QByteArray iconID = rows.IconID.At(size_t(i));
  const int indent = rows.Indent[size_t(i)];
  const QByteArray indentText = indent == 0 ? QByteArray() : KeyList::StrLong(indent);
  record_.Clear();
  record_.Add("k", KindBytes(rows.Kind.At(size_t(i))));
  record_.Add("t", tag);
  record_.Add("2", tag2);
  record_.Add("n", texts.first(titleEnd));
  record_.Add("d", LargeListRecordWriter::Flag(rows.HasDivider[size_t(i)]));
  record_.Add(">", LargeListRecordWriter::Flag(rows.ButtonPlay[size_t(i)]));
  record_.Add("+", AddBytes(rows.ButtonAdd.At(size_t(i))));
  record_.Add("i", indentText);
  record_.Add("e", texts.sliced(titleEnd, noteEnd - titleEnd));
  record_.Add("s", texts.sliced(noteEnd));
  record_.Add("v", LargeListRecordWriter::Flag(rows.RowVisible[size_t(i)]));
  record_.Add("h", LargeListRecordWriter::Flag(rows.Highlighted[size_t(i)]));
  record_.Add("u", LargeListRecordWriter::Flag(rows.Unplayed[size_t(i)]));
  record_.Add("f", LargeListRecordWriter::Flag(rows.Directory[size_t(i)]));
  record_.Add("ico", iconID);
  // Only a row with a check box has a check mark to keep; a state written without one reads back
  // as having none.
  const std::optional<bool>& checked = rows.RowChecked[size_t(i)];
  if (checked) record_.Add("c", LargeListRecordWriter::Flag(*checked));
  // The head carries the size and precedes the body, so the record is measured before either is
  // appended.
  const qsizetype size = record_.Size();
  LargeListRecordWriter::AppendHead(state, "item", size, LargeListRecordWriter::kWideWidth);
  record_.WriteTo(state, size);
  return size;
}

QByteArrayView LargeListSavedRowWriter::KindBytes(const QVariant& kind) {
  // Compares addresses, not values; kind_ starts null, so the first row always converts.
  if (&kind != kind_) kindBytes_ = LargeListRows::KindText(*(kind_ = &kind));
  return kindBytes_;
}

QByteArrayView LargeListSavedRowWriter::AddBytes(const QString& add) {
  if (&add != add_) addBytes_ = StoredText::ToBytes(*(add_ = &add));
  return addBytes_;
}
