#include "core/Preferences.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <limits>

#include "core/GlobalModule_System.h"
#include "core/KeyList.h"
#include "core/PreferencesTable.h"
#include "platform/Dialogs.h"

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
  return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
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
  std::visit(Overloaded{
                 [&](bool* p) { *p = BooleanOf(LoadItem(list, key, row.defaultValue)); },
                 [&](qint64* p) { *p = WholeNumber(number()); },
                 [&](quint32* p) {
                   *p = static_cast<quint32>(std::clamp<qint64>(WholeNumber(number()), 0, 0xFFFFFFFF));
                 },
                 [&](double* p) { *p = number(); },
                 [&](QString* p) { *p = TextOf(LoadItem(list, key, row.defaultValue)); },
                 [&](const ListHandOver& h) { h.Load(LoadItem(list, key, QByteArray()).toByteArray()); },
             },
             row.property);
  if (row.afterLoad) row.afterLoad();
}

void SaveSetting(KeyList& list, const Setting& row) {
  const QByteArray key = StoredKey(row);
  std::visit(Overloaded{
                 [&](bool* p) { list.AddItem(key, row.alwaysWrittenFalse ? false : *p); },
                 [&](qint64* p) { list.AddItem(key, *p); },
                 [&](quint32* p) { list.AddItem(key, *p); },
                 [&](double* p) { list.AddItem(key, *p); },
                 [&](QString* p) { list.AddItem(key, *p); },
                 [&](const ListHandOver& h) { list.AddItem(key, h.Save()); },
             },
             row.property);
}

bool SaveFailed(const QString& file, const QString& reason) {
  const QString message = QStringLiteral("The settings could not be saved to \"%1\": %2").arg(file, reason);
  qWarning().noquote() << message;
  Dialogs::MsgBox(message);
  return false;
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
  KeyList list;
  list.BinaryFormat = true;

  QString file = GetPrefFile(false);
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    file = GetPrefFileOld();
    PrefsLoadedFromOldFile = true;
  }
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    PrefsLoadedFromOldFile = false;
  } else {
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
      list.AddData(in.readAll());
    } else {
      PrefsLoadedFromOldFile = false;
    }
  }

  for (const Setting& row : SettingsTable()) {
    if (row.read) LoadSetting(list, row);
  }
}

bool Save() {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  for (const Setting& row : SettingsTable()) {
    if (row.written) SaveSetting(list, row);
  }

  const QString file = GetPrefFile(true);
  if (file.isEmpty()) return SaveFailed(file, QStringLiteral("the system names no folder for settings"));
  // A new file takes the old one's place only once it is written whole.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return SaveFailed(file, out.errorString());
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray data = list.GetData();
  if (out.write(data) != data.size()) {
    const QString reason = out.errorString();
    out.cancelWriting();
    return SaveFailed(file, reason);
  }
  if (!out.commit()) return SaveFailed(file, out.errorString());

  if (PrefsLoadedFromOldFile) {
    const QString old = GetPrefFileOld();
    if (!old.isEmpty() && QFileInfo::exists(old)) QFile::remove(old);
  }
  return true;
}

}  // namespace Preferences
