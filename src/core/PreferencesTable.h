#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <variant>
#include <vector>

#include "platform/Hook.h"

// The settings file's keys as one table: key, property, default, load rule and fix-up per row,
// in the order of the file. Preferences::Load and Preferences::Save are loops over it.
namespace Preferences {

inline HookGroup& Hooks() {
  static HookGroup group("Preferences");
  return group;
}

// A list-valued setting kept by another module: Load hands the module the stored text (the empty
// text when the key is absent), Save asks it for the text to store.
struct ListHandOver {
  void (*Load)(const QByteArray& text);
  QByteArray (*Save)();
};

using SettingProperty = std::variant<bool*, qint64*, quint32*, double*, QString*, ListHandOver>;

// Applied by Load to a number setting's value (the stored one or the default) before it is
// assigned; an Integer property then takes the whole part.
using NumberRule = double (*)(double);

struct Setting {
  const char* key;
  SettingProperty property;
  QVariant defaultValue;  // of the property's own type; unused for lists
  NumberRule rule = nullptr;
  void (*afterLoad)() = nullptr;  // a fix-up that runs right after this row is loaded
  bool read = true;               // Load reads the key
  bool written = true;            // Save writes the key
  bool versionedKey = false;      // the key is followed by the application's short version
  bool alwaysWrittenFalse = false;

  Setting After(void (*fixUp)()) const;
  Setting Rule(NumberRule numberRule) const;
  Setting ReadOnly() const;
  Setting WriteOnly() const;
  Setting VersionedKey() const;
  Setting AlwaysWrittenFalse() const;
};

// Every setting in the write order of the file; Load reads the rows marked `read`, in this order.
const std::vector<Setting>& SettingsTable();

// The text of a list-valued setting whose owner has handed over no load and save: what Load found
// under `key`, and what Save writes back unchanged.
QByteArray& KeptListText(const char* key);

// The browser's per-path settings are kept above this layer: the application installs their load
// and save here at start-up. Unset, the stored text is kept and written back unchanged.
struct BrowserPathSettingsHandOver {
  Hook<void(const QByteArray& text)> Load{"BrowserPathSettings().Load"};
  Hook<QByteArray()> Save{"BrowserPathSettings().Save"};
};
// The one hand-over the settings use; the "Preferences" group adopts its members.
BrowserPathSettingsHandOver& BrowserPathSettings();

// The kiosk black list's module lives above the settings: the application hands its pair over at
// start-up, before Load. Without them the stored text is kept and written back unchanged.
inline Hook<void(const QByteArray& text)> KioskBlackListLoad{Hooks(), "KioskBlackListLoad"};
inline Hook<QByteArray()> KioskBlackListSave{Hooks(), "KioskBlackListSave"};
// The tunemark and recent-song lists: loaded from and saved to "Tunemarks".
inline Hook<void(const QByteArray& text)> TunemarksLoad{Hooks(), "TunemarksLoad"};
inline Hook<QByteArray()> TunemarksSave{Hooks(), "TunemarksSave"};

// The key a row is stored under.
QByteArray StoredKey(const Setting& setting);

// Puts a web-shop country suffix outside the offered ones ("ca", "com", "co.uk", "de", "fr",
// "co.jp", "cn") back to "com"; runs when AmazonLocation is loaded.
void ValidateAmazonLocation();

}  // namespace Preferences
