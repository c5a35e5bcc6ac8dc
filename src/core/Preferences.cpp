#include "core/Preferences.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/DamagedFileBackup.h"
#include "core/GlobalModule_System.h"
#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "core/Preferences_SaveClock.h"
#include "core/Preferences_SaveSteps.h"
#include "core/SettingsFileFindings.h"
#include "core/SettingsKeyDamage.h"
#include "core/StoredText.h"
#include "platform/Dialogs.h"
#include "platform/HeldFolder.h"
#include "platform/SettingsFileLock.h"
#include "platform/WholeFileWrite.h"

namespace Preferences {

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

// A loaded value is either the stored text (QByteArray) or the row's typed default.
double NumberOf(const QVariant& v) {
  return v.typeId() == QMetaType::QByteArray ? KeyList::ToDouble(v.toByteArray()) : v.toDouble();
}
bool BooleanOf(const QVariant& v) {
  return v.typeId() == QMetaType::QByteArray ? KeyList::ToBoolean(v.toByteArray()) : v.toBool();
}
QString TextOf(const QVariant& v) {
  return v.typeId() == QMetaType::QByteArray ? StoredText::FromBytes(v.toByteArray()) : v.toString();
}
qint64 WholeNumber(double v) {
  v = std::trunc(v);
  if (!(v > -9223372036854775808.0)) return std::numeric_limits<qint64>::min();
  if (v >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
  return static_cast<qint64>(v);
}

void LoadSetting(KeyList& list, const Setting& row) {
  const QByteArray key = StoredKey(row);
  const auto number = [&] {
    const double v = NumberOf(LoadItem(list, key, row.defaultValue));
    return row.rule ? row.rule(v) : v;
  };
  std::visit(
      Overloaded{
          [&](bool* p) { *p = BooleanOf(LoadItem(list, key, row.defaultValue)); },
          [&](qint64* p) { *p = WholeNumber(number()); },
          [&](quint32* p) { *p = static_cast<quint32>(std::clamp<qint64>(WholeNumber(number()), 0, 0xFFFFFFFF)); },
          [&](double* p) { *p = number(); },
          [&](QString* p) { *p = TextOf(LoadItem(list, key, row.defaultValue)); },
          [&](const ListHandOver& h) { h.Load(LoadItem(list, key, QByteArray()).toByteArray()); },
      },
      row.property);
  if (row.afterLoad) row.afterLoad();
}

// The value a save writes for `row`, taken now: a list's encoder holds a copy of it.
SaveSteps::StoredValue TakeValue(const Setting& row) {
  return std::visit(Overloaded{
                        [&](bool* p) -> SaveSteps::StoredValue { return row.alwaysWrittenFalse ? false : *p; },
                        [](qint64* p) -> SaveSteps::StoredValue { return *p; },
                        [](quint32* p) -> SaveSteps::StoredValue { return *p; },
                        [](double* p) -> SaveSteps::StoredValue { return *p; },
                        [](QString* p) -> SaveSteps::StoredValue { return *p; },
                        [](const ListHandOver& h) -> SaveSteps::StoredValue {
                          if (h.Snapshot) return h.Snapshot();
                          return ListEncoder([text = h.Save()] { return text; });
                        },
                    },
                    row.property);
}

void AddValue(KeyList& list, const QByteArray& key, const SaveSteps::StoredValue& value) {
  std::visit(Overloaded{
                 [&](const ListEncoder& encode) { list.AddItem(key, encode()); },
                 [&](const auto& v) { list.AddItem(key, v); },
             },
             value);
}

bool SaveFailed(const QString& file, const QString& reason) {
  const QString message = QStringLiteral("The settings could not be saved to \"%1\": %2").arg(file, reason);
  qWarning().noquote() << message;
  // Said on screen even at quit: the changes of this session are being lost.
  Dialogs::MsgBoxEvenWhileQuitting(message);
  return false;
}

// ---- a settings file that cannot be used at all ----

// Why the settings file at `path` can neither be read nor replaced, or "" when it can (a missing
// file is fine: the first save makes it).
QString UnusablePathReason(const QString& path) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  if ((folder.exists() || folder.isSymLink()) && !folder.isDir()) {
    return QStringLiteral("its folder \"%1\" is a file").arg(folder.absoluteFilePath());
  }
  if (file.isSymLink() && !file.exists()) {
    return QStringLiteral("it is a link to \"%1\", which does not exist").arg(file.symLinkTarget());
  }
  if (file.isDir()) return QStringLiteral("it is a folder");
  return {};
}

void ReportUnusablePath(const QString& file, const QString& reason) {
  const QString message = QStringLiteral(
                              "The settings file \"%1\" cannot be used: %2. The settings are back to "
                              "their defaults, and changes cannot be kept until it is put right.")
                              .arg(file, reason);
  qWarning().noquote() << message;
  Dialogs::MsgBox(message);
}

// ---- a settings file that cannot be read whole ----

// Settings files hold some kilobytes (a few hundred with long tunemark lists). A larger file is no
// settings file this program wrote, and reading it whole would only cost memory.
constexpr qint64 kMaxSettingsFileBytes = 16 * 1024 * 1024;
constexpr qint64 kReadPieceBytes = 64 * 1024;

struct SettingsFileContent {
  QByteArray bytes;
  qsizetype readable = 0;  // the leading bytes that form complete records
  bool opened = false;
  bool readWhole = false;  // opened, read to its end within the limit, and every byte in a record
};

SettingsFileContent ReadSettingsFile(const QString& path) {
  SettingsFileContent content;
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return content;
  content.opened = true;
  // In pieces, so that neither a huge file nor a file whose size is not known beforehand is
  // taken into memory beyond the limit.
  bool failed = false;
  while (content.bytes.size() <= kMaxSettingsFileBytes) {
    const QByteArray piece = in.read(kReadPieceBytes);
    if (piece.isEmpty()) {
      failed = in.error() != QFileDevice::NoError;
      break;
    }
    content.bytes += piece;
  }
  if (failed || content.bytes.size() > kMaxSettingsFileBytes) {
    content.bytes.clear();  // too large or unreadable: nothing of it is trusted
    return content;
  }
  content.readable = content.bytes.isEmpty() ? 0 : KeyList::CompleteRecordsLength(content.bytes);
  content.readWhole = content.readable == content.bytes.size();
  return content;
}

// ---- stored lists damaged inside ----

// Whether a stored list reads whole: complete records, each an entry under `entryKey` that is a key
// list reading whole itself. Every list this program writes does; a list that does not was damaged
// on the disk (a changed length, a changed entry key), even where the file around it reads whole.
bool ListReadsWhole(const QByteArray& text, QByteArrayView entryKey) {
  if (text.isEmpty()) return true;
  if (KeyList::CompleteRecordsLength(text) != text.size()) return false;
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(text);
  QByteArray key, entry;
  for (int i = 0; i < list.ItemCount(); ++i) {
    list.BinGetItem(i, key, entry);
    if (!KeyList::KeysEqual(key, entryKey)) return false;
    if (entry.isEmpty() || KeyList::CompleteRecordsLength(entry) != entry.size()) return false;
  }
  return true;
}

// The first field that the entry (a key list) holds more than once, letter case ignored, or "".
// No save writes a field twice, and a reader takes the first: the other value is lost unsaid.
QByteArray RepeatedFieldOf(const QByteArray& entry) {
  KeyList fields;
  fields.BinaryFormat = true;
  fields.AddData(QByteArrayView(entry).first(KeyList::CompleteRecordsLength(entry)));
  QSet<QByteArray> seen;
  QByteArray key, value;
  for (int i = 0; i < fields.ItemCount(); ++i) {
    fields.BinGetItem(i, key, value);
    const QByteArray folded = key.toLower();
    if (seen.contains(folded)) return key;
    seen.insert(folded);
  }
  return {};
}

// Tells the entries of the stored list `key` that hold a field more than once.
void FindRepeatedFields(const QByteArray& key, const QByteArray& text, SettingsFileFindings& found) {
  KeyList list;
  list.BinaryFormat = true;
  list.AddData(QByteArrayView(text).first(KeyList::CompleteRecordsLength(text)));
  int entries = 0;
  QByteArray first, entryKey, entry;
  for (int i = 0; i < list.ItemCount(); ++i) {
    list.BinGetItem(i, entryKey, entry);
    const QByteArray field = RepeatedFieldOf(entry);
    if (field.isEmpty()) continue;
    if (entries++ == 0) first = field;
  }
  if (entries > 0) found.RepeatedField(key, entries, first);
}

// Whether `text` is a number as the settings file stores one: a sign, digits with a point among or
// before them, an exponent; the empty text is the stored zero.
bool IsNumberText(QByteArrayView text) {
  text = text.trimmed();
  qsizetype i = 0;
  const auto digits = [&] {
    const qsizetype from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (text.isEmpty()) return true;
  if (text[i] == '-' || text[i] == '+') ++i;
  qsizetype mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// What a setting's stored value must read as, in words, or "" when anything reads: a Boolean is
// "True" or "False" (any letter case) or a number, a number is a number; texts and lists read as
// anything.
QString ExpectedValue(const Setting& row) {
  return std::visit(Overloaded{
                        [](bool*) { return QStringLiteral("True, False or a number"); },
                        [](qint64*) { return QStringLiteral("a number"); },
                        [](quint32*) { return QStringLiteral("a number"); },
                        [](double*) { return QStringLiteral("a number"); },
                        [](QString*) { return QString(); },
                        [](const ListHandOver&) { return QString(); },
                    },
                    row.property);
}

bool ValueReads(const Setting& row, QByteArrayView value) {
  return std::visit(Overloaded{
                        [&](bool*) {
                          return KeyList::KeysEqual(value.trimmed(), "True") ||
                                 KeyList::KeysEqual(value.trimmed(), "False") || IsNumberText(value);
                        },
                        [&](qint64*) { return IsNumberText(value); },
                        [&](quint32*) { return IsNumberText(value); },
                        [&](double*) { return IsNumberText(value); },
                        [](QString*) { return true; },
                        [](const ListHandOver&) { return true; },
                    },
                    row.property);
}

// Whether a key this version does not know was still written by one: the key of
// DidAskToUpgradeIntegration carries the version that wrote it.
bool IsOtherVersionsKey(QByteArrayView key) {
  const QByteArrayView versioned = "DidAskToUpgradeIntegration";
  return key.size() > versioned.size() && KeyList::KeysEqual(key.first(versioned.size()), versioned);
}

// Whether the key `stored`, which this version does not know, is damage: a key no version writes.
// The file at the older location was written by older versions, whose keys this one need not know
// (and which they were is not known here), so there an unknown key is no sign of damage.
bool IsDamagedKey(QByteArrayView stored, bool olderFile) { return !olderFile && !IsOtherVersionsKey(stored); }

// The keys in the order every save writes them.
QList<QByteArray> WriteOrder() {
  QList<QByteArray> keys;
  for (const Setting& row : SettingsTable()) {
    if (row.written) keys << StoredKey(row);
  }
  return keys;
}

using KnownKeys = QHash<QByteArray, const Setting*>;  // by the key without letter case
using StoredItems = std::vector<std::pair<QByteArray, QByteArray>>;

// A key this version writes or reads, missing from the file, comes back from a key no version
// writes that is a damaged form of it (SettingsKeyDamage::IsDamagedFormOf), as long as that is
// beyond doubt: no other missing key is near that key, and no other such key near the missing one.
// The file at the older location may hold older versions' own keys, which are no damage: there
// only a list, which would else lose every entry, comes back this way.
void ReadNearMissesAs(KeyList& list, StoredItems& unknown, bool olderFile, SettingsFileFindings& found) {
  QList<const Setting*> missing;
  for (const Setting& row : SettingsTable()) {
    if (!list.HasItem(StoredKey(row))) missing << &row;
  }
  const auto nearCount = [&](const QByteArray& stored) {
    return std::count_if(missing.begin(), missing.end(), [&](const Setting* row) {
      return SettingsKeyDamage::IsDamagedFormOf(stored, StoredKey(*row));
    });
  };
  for (const Setting* row : std::as_const(missing)) {
    if (olderFile && !std::holds_alternative<ListHandOver>(row->property)) continue;
    const QByteArray key = StoredKey(*row);
    StoredItems::iterator near = unknown.end();
    qsizetype nearOnes = 0;
    for (auto it = unknown.begin(); it != unknown.end(); ++it) {
      // Another version's key of its own is no damage, however near ours.
      if (IsOtherVersionsKey(it->first) || !SettingsKeyDamage::IsDamagedFormOf(it->first, key)) continue;
      near = it;
      ++nearOnes;
    }
    if (nearOnes != 1 || nearCount(near->first) != 1) continue;
    list.AddItem(key, near->second);
    found.ReadAs(near->first, key);
    unknown.erase(near);
  }
}

// Looks at the file read into `list` and tells `found` of every key that is none the program writes
// or occurs twice, every value that does not read as its setting's type, and every list damaged
// inside or holding an entry with a field twice (each of these leaves a setting at its default, or
// gives it another's value, without a word otherwise). Of a key that occurs twice only the record in
// its place is used (SettleRepeatedKeys); a missing key found under a damaged form of it is read
// from there (ReadNearMissesAs).
void FindDamage(KeyList& list, bool olderFile, SettingsFileFindings& found) {
  KnownKeys known;
  for (const Setting& row : SettingsTable()) known.insert(StoredKey(row).toLower(), &row);
  QList<SettingsKeyDamage::RepeatedKey> repeated;
  SettingsKeyDamage::SettleRepeatedKeys(list, WriteOrder(), &repeated);
  for (const SettingsKeyDamage::RepeatedKey& key : std::as_const(repeated)) {
    found.RepeatedKey(key, known.contains(key.key.toLower()));
  }
  StoredItems unknown;
  QByteArray key, value;
  for (int i = 0; i < list.ItemCount(); ++i) {
    list.BinGetItem(i, key, value);
    if (!known.contains(key.toLower())) unknown.emplace_back(key, value);
  }
  ReadNearMissesAs(list, unknown, olderFile, found);
  for (const auto& item : unknown) {
    if (IsDamagedKey(item.first, olderFile)) found.UnknownKey(item.first);
  }
  for (int i = 0; i < list.ItemCount(); ++i) {
    list.BinGetItem(i, key, value);
    const Setting* row = known.value(key.toLower());
    if (row && !ValueReads(*row, value)) found.UnreadableValue(key, ExpectedValue(*row));
  }
  for (const Setting& row : SettingsTable()) {
    if (!row.read || !row.entryKey) continue;
    const QByteArray stored = StoredKey(row);
    const QByteArray text = list.GetItem(stored);
    if (!ListReadsWhole(text, row.entryKey)) {
      found.DamagedList(stored);
    } else {
      FindRepeatedFields(stored, text, found);
    }
  }
}

// ---- the previous save, kept beside the settings file ----

// Set by Load: the first save of a run keeps the file it replaces, so a save that went wrong (a
// byte changed on disk drops the setting it hit) can be recovered by hand from the run before.
bool& PreviousSavePending() {
  static bool pending = false;
  return pending;
}

// A kill or a power cut while the previous save was being kept leaves its unfinished copy beside
// the settings file, holding what the settings hold (the kiosk password's stored form among them).
// Removed at load, before this run writes any: a second copy of the program on the same settings
// ends before it loads them, so no copy of ours is writing one then.
void RemoveLeftCopies(const QString& file) {
  const int removed =
      HeldFolder(QFileInfo(file).absolutePath()).RemoveLeftovers(QFileInfo(PreviousSaveFile(file)).fileName());
  if (removed > 0)
    qInfo().noquote() << "Removed" << removed << "unfinished copies of the previous settings beside" << file;
}

// A kill between the link and the rename of a save leaves the whole new settings beside the file
// under a temporary name. Only the copy holding the settings' lock removes them, and only those
// older than its lock: a save of this run cannot have begun before.
void RemoveLeftSaves(const QString& file) {
  const QString resolved = SettingsFileLock::ResolvedPath(file);
  const std::optional<qint64> lockedAt = SettingsFileLock::HeldSinceNs(resolved);
  if (!lockedAt) return;
  const int removed = WholeFileWrite::RemoveLeftovers(resolved, *lockedAt);
  if (removed > 0) qInfo().noquote() << "Removed" << removed << "unfinished saves of the settings beside" << resolved;
}

void KeepPreviousSave(const QString& file) {
  if (!QFileInfo(file).isFile()) return;
  const SettingsFileContent content = ReadSettingsFile(file);
  if (!content.opened || content.bytes.isEmpty()) return;
  if (!HeldFolder::ReplaceFile(PreviousSaveFile(file), content.bytes)) {
    qWarning().noquote() << "The previous settings could not be kept as" << PreviousSaveFile(file);
  }
}

// A damaged file that could not be kept yet: Save tries again and refuses to write over it.
QString& DamagedFileNotKept() {
  static QString path;
  return path;
}

QString BackupFolder(const QString& damagedFile) {
  const QString current = GetPrefFile(true);
  return QFileInfo(current.isEmpty() ? damagedFile : current).absolutePath();
}

QString KeepDamagedFile(const QString& file) {
  const QString backup = DamagedFileBackup::Keep(file, BackupFolder(file));
  DamagedFileNotKept() = backup.isEmpty() ? file : QString();
  return backup;
}

bool DamagedFileIsKept() {
  const QString damaged = DamagedFileNotKept();
  if (damaged.isEmpty() || !QFileInfo::exists(damaged)) return true;
  return !KeepDamagedFile(damaged).isEmpty();
}

void ReportDamagedFile(const QString& file, const QString& backup) {
  const QString message = QStringLiteral(
                              "The settings file \"%1\" could not be read whole. The settings that could be read "
                              "are in use and the others are back to their defaults.")
                              .arg(file) +
                          SettingsFileFindings::KeptCopy(backup);
  qWarning().noquote() << message;
  Dialogs::MsgBox(message);
}

// A file read to its end that held wrong keys or values: what was found and done, not damage.
void ReportFindings(const QString& file, const QString& backup, const SettingsFileFindings& found) {
  const QString message = found.Message(file, backup);
  qWarning().noquote() << message;
  Dialogs::MsgBox(message);
}

}  // namespace

QByteArray DidAskToUpgradeIntegrationKey() { return QByteArrayLiteral("DidAskToUpgradeIntegration" VARNOLITE_VERSION); }

QString GetPrefFile(bool create) {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) return {};
  const QString folder = QDir(base).filePath(GlobalModule::kBundleIdentifier);
  if (create && !QFileInfo::exists(folder) && QDir().mkpath(folder)) {
    // The settings hold the kiosk password: only the user may look into the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return QDir(folder).filePath(GlobalModule::kBundleIdentifier);
}

QString PreviousSaveFile(const QString& settingsFile) { return settingsFile + QStringLiteral(".previous"); }

QString GetPrefFileOld() {
  const QString home = QDir::homePath();
  if (home.isEmpty()) return {};
  return QDir(home).filePath(QStringLiteral("Library/Preferences/") + GlobalModule::kBundleIdentifier);
}

QVariant LoadItem(KeyList& list, QByteArrayView key, const QVariant& defaultValue) {
  if (!list.HasItem(key)) return defaultValue;
  bool found = false;
  const QByteArray value = list.GetItem(key, found);
  // HasItem also answers for a record still cut short in the input; that one is not a value.
  return found ? QVariant(value) : defaultValue;
}

void Load() {
  WaitForBackgroundSave();
  SettingsLoaded = false;
  PreviousSavePending() = true;
  KeyList list;
  list.BinaryFormat = true;

  QString file = GetPrefFile(false);
  if (!file.isEmpty()) {
    RemoveLeftCopies(file);
    RemoveLeftSaves(file);
  }
  const QString unusable = file.isEmpty() ? QString() : UnusablePathReason(file);
  const QString unusableFile = file;
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    file = GetPrefFileOld();
    PrefsLoadedFromOldFile = true;
  }
  bool damaged = false;
  bool readWhole = true;
  SettingsFileFindings found;
  QString backup;
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    PrefsLoadedFromOldFile = false;
  } else {
    const SettingsFileContent content = ReadSettingsFile(file);
    if (!content.opened) PrefsLoadedFromOldFile = false;
    // Only the complete records go to the list: what follows the damage is not trusted.
    list.AddData(QByteArrayView(content.bytes).first(content.readable));
    // A changed key, a value that does not read or a list damaged inside is damage to the file too:
    // the setting it hit is back to its default, and the next save would write over the rest.
    FindDamage(list, PrefsLoadedFromOldFile, found);
    readWhole = content.readWhole;
    damaged = !readWhole || !found.IsEmpty();
    // Kept before any setting is assigned, so that nothing done from here on (a save, a quit)
    // can cost the user the file as it was.
    if (damaged) backup = KeepDamagedFile(file);
  }

  for (const Setting& row : SettingsTable()) {
    if (row.read) LoadSetting(list, row);
  }
  SettingsLoaded = true;
  if (!readWhole) {
    ReportDamagedFile(file, backup);
  } else if (damaged) {
    ReportFindings(file, backup, found);
  }
  if (!unusable.isEmpty()) ReportUnusablePath(unusableFile, unusable);
}

namespace SaveSteps {

std::optional<Snapshot> Take() {
  // Before Load has finished (a quit while start-up waits on a message) the settings still hold
  // zero values, or some of them do: writing those would throw away the user's settings.
  if (!SettingsLoaded) {
    qWarning() << "settings not saved: they have not been loaded yet";
    return std::nullopt;
  }
  SaveClock::SaveStarted();
  Snapshot snapshot;
  snapshot.file = GetPrefFile(true);
  if (snapshot.file.isEmpty()) {
    SaveFailed(snapshot.file, QStringLiteral("the system names no folder for settings"));
    return std::nullopt;
  }
  if (!DamagedFileIsKept()) {
    SaveFailed(snapshot.file,
               QStringLiteral("the damaged settings file could not be kept as a copy, so it is not written over"));
    return std::nullopt;
  }
  for (const Setting& row : SettingsTable()) {
    if (row.written) snapshot.values.emplace_back(StoredKey(row), TakeValue(row));
  }
  snapshot.keepPrevious = std::exchange(PreviousSavePending(), false);
  if (PrefsLoadedFromOldFile) snapshot.oldFileToRemove = GetPrefFileOld();
  return snapshot;
}

Outcome Write(const Snapshot& snapshot) {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (const auto& [key, value] : snapshot.values) AddValue(list, key, value);

  if (snapshot.keepPrevious) KeepPreviousSave(snapshot.file);
  // A new file takes the old one's place only once it is on the disk whole (a full disk leaves the
  // old one as it was).
  QString reason;
  if (!WholeFileWrite::Replace(snapshot.file, list.GetData(), &reason,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    return {snapshot.file, reason.isEmpty() ? QStringLiteral("the file could not be written") : reason};
  }
  const QString& old = snapshot.oldFileToRemove;
  if (!old.isEmpty() && QFileInfo::exists(old)) QFile::remove(old);
  return {snapshot.file, QString()};
}

bool Report(const Outcome& outcome) { return outcome.failure.isEmpty() || SaveFailed(outcome.file, outcome.failure); }

}  // namespace SaveSteps

bool Save() {
  // One save at a time, in the order asked: a save running in the background ends first, and this
  // one writes what is newer.
  WaitForBackgroundSave();
  const std::optional<SaveSteps::Snapshot> snapshot = SaveSteps::Take();
  return snapshot && SaveSteps::Report(SaveSteps::Write(*snapshot));
}

}  // namespace Preferences
