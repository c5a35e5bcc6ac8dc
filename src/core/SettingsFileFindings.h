#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "core/SettingsKeyDamage.h"

// What loading found wrong inside a settings file that read whole, and what was done about each
// thing, gathered into the words the user is shown. Such a file was read to its end: only what is
// named went another way than it was saved, so the message says that, not that the file could not
// be read.
class SettingsFileFindings {
 public:
  // A key found more than once; `known` when it is a setting of this version.
  void RepeatedKey(const SettingsKeyDamage::RepeatedKey& settled, bool known);
  // A key no version writes, read as the missing key it is a damaged form of.
  void ReadAs(const QByteArray& stored, const QByteArray& key);
  // A key no version writes, left out.
  void UnknownKey(const QByteArray& stored);
  // A value that does not read as its setting's type (`type`: "a number", "True or False").
  void UnreadableValue(const QByteArray& key, const QString& type);
  // A stored list whose records do not all read.
  void DamagedList(const QByteArray& key);
  // Entries of a stored list holding a field more than once: how many, and the first such field.
  void RepeatedField(const QByteArray& list, int entries, const QByteArray& field);

  bool IsEmpty() const { return found_.isEmpty() && unnamed_ == 0; }
  // The message for the file `file`, kept as `backup` ("" when it could not be kept).
  QString Message(const QString& file, const QString& backup) const;
  // The sentence that says where the file as it was is kept, or that it could not be.
  static QString KeptCopy(const QString& backup);

 private:
  void Add(const QString& finding);

  QStringList found_;  // the first few, named in the message
  qsizetype unnamed_ = 0;
};
