// The settings part of TestEnvironment: it reads the core layer's settings table, so it lives apart
// from the helpers that stand on the platform layer alone (the platform's test program links no core).
#include <variant>

#include "core/PreferencesTable.h"
#include "support/TestEnvironment.h"

namespace {

// A row's default, through its load rule, as a load without a settings file assigns it.
double DefaultNumber(const Preferences::Setting& row) {
  const double v = row.defaultValue.toDouble();
  return row.rule ? row.rule(v) : v;
}

void AssignDefault(bool* p, const Preferences::Setting& row) { *p = row.defaultValue.toBool(); }
void AssignDefault(qint64* p, const Preferences::Setting& row) { *p = qint64(DefaultNumber(row)); }
void AssignDefault(quint32* p, const Preferences::Setting& row) { *p = quint32(DefaultNumber(row)); }
void AssignDefault(double* p, const Preferences::Setting& row) { *p = DefaultNumber(row); }
void AssignDefault(QString* p, const Preferences::Setting& row) { *p = row.defaultValue.toString(); }
void AssignDefault(const Preferences::ListHandOver& list, const Preferences::Setting&) { list.Load(QByteArray()); }

}  // namespace

namespace TestEnvironment {

void ResetSettingsToDefaults() {
  for (const Preferences::Setting& row : Preferences::SettingsTable()) {
    if (!row.read) continue;  // a row only written is set by another row's fix-up
    std::visit([&](const auto& property) { AssignDefault(property, row); }, row.property);
    if (row.afterLoad) row.afterLoad();
  }
}

}  // namespace TestEnvironment
