/*
 * Words each finding about a settings file as a clause and joins the clauses into one message for
 * the user. The reporting methods build their clause and pass it to Add, which keeps the first few
 * and only counts the later ones. Message then lists the kept clauses in the order they were
 * reported, so what is reported first is what gets named.
 */
#include "core/SettingsFileFindings.h"

#include <QList>

namespace {

// A hostile file can hold thousands of wrong keys; the message names the first few and counts the
// rest, so that it still fits on the screen.
constexpr qsizetype kMostNamed = 6;

// Bytes of a damaged key that are not valid UTF-8 come out as replacement characters.
QString Quoted(const QByteArray& key) { return QStringLiteral("\"%1\"").arg(QString::fromUtf8(key)); }

QString Times(int times) { return times == 2 ? QStringLiteral("twice") : QStringLiteral("%1 times").arg(times); }

}  // namespace

// After eight findings six are named and unnamed_ is 2, so the list ends with "2 more like these".
void SettingsFileFindings::Add(const QString& finding) {
  if (found_.size() < kMostNamed) {
    found_ << finding;
  } else {
    ++unnamed_;
  }
}

void SettingsFileFindings::RepeatedKey(const SettingsKeyDamage::RepeatedKey& settled, bool known) {
  QString text = QStringLiteral("the key %1 was there %2").arg(Quoted(settled.key), Times(settled.times));
  if (settled.oneInPlace) {
    text += QStringLiteral(": the one in its place is used");
  } else if (known) {
    text += QStringLiteral(" and none of them stood in its place, so that setting is back to its default");
  } else {
    text += QStringLiteral(" and is no key the program writes, so it is left out");
  }
  // These clauses join the repeated key's own finding, so however many keys were given back, it
  // takes one of the named places.
  for (const QByteArray& key : settled.givenBack) {
    text += QStringLiteral(", and the one standing where %1 belongs is read as %1").arg(Quoted(key));
  }
  Add(text);
}

void SettingsFileFindings::ReadAs(const QByteArray& stored, const QByteArray& key) {
  Add(QStringLiteral("the key %1, which is the missing %2 with a byte or two changed, is read as %2")
          .arg(Quoted(stored), Quoted(key)));
}

void SettingsFileFindings::UnknownKey(const QByteArray& stored) {
  Add(QStringLiteral("the key %1 is no key the program writes, so it is left out").arg(Quoted(stored)));
}

void SettingsFileFindings::UnreadableValue(const QByteArray& key, const QString& type) {
  Add(QStringLiteral("the value of %1 is not %2, so that setting is back to its default").arg(Quoted(key), type));
}

void SettingsFileFindings::DamagedList(const QByteArray& key) {
  Add(QStringLiteral("the list %1 is damaged inside, so only the entries that could be read are in it")
          .arg(Quoted(key)));
}

void SettingsFileFindings::RepeatedField(const QByteArray& list, int entries, const QByteArray& field) {
  if (entries == 1) {
    Add(QStringLiteral("an entry of the list %1 holds the field %2 more than once: the first is used")
            .arg(Quoted(list), Quoted(field)));
    return;
  }
  Add(QStringLiteral("%1 entries of the list %2 hold a field more than once (the first, %3): the first of each is used")
          .arg(QString::number(entries), Quoted(list), Quoted(field)));
}

// Needs at least one finding, since an empty list would leave a gap in the sentence.
QString SettingsFileFindings::Message(const QString& file, const QString& backup) const {
  QStringList named = found_;
  if (unnamed_ > 0) named << QStringLiteral("%1 more like these").arg(unnamed_);
  // Both texts go in through one arg call, so a "%1" or "%2" inside a file name or a stored key
  // stays as it is.
  const QString message =
      QStringLiteral("In the settings file \"%1\", %2. Every other setting is read as it was saved.")
          .arg(file, named.join(QStringLiteral("; ")));
  return message + KeptCopy(backup);
}

// Each sentence begins with a space because it is appended to a finished one.
QString SettingsFileFindings::KeptCopy(const QString& backup) {
  return backup.isEmpty()
             ? QStringLiteral(" The file could not be kept as a copy, so the settings will not be saved over it.")
             : QStringLiteral(" The file as it was is kept as \"%1\".").arg(backup);
}
