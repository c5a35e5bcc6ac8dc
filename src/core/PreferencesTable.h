#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <variant>
#include <vector>

// The settings file's keys as one table: key, property, default, load rule and fix-up per row,
// in the order of the file. Preferences::Load and Preferences::Save are loops over it.
namespace Preferences {

// Encodes a copy of a list taken earlier; runs on any thread and touches nothing shared.
using ListEncoder = std::function<QByteArray()>;

// A list-valued setting kept by another module: Load hands the module the stored text (the empty
// text when the key is absent), Save asks it for the text to store. Snapshot, where a list can be
// long, takes a cheap copy of it on the main thread and returns its encoder, so that a save in the
// background does the encoding there; without it the background save encodes with Save first.
struct ListHandOver {
  std::function<void(const QByteArray& text)> Load;
  std::function<QByteArray()> Save;
  std::function<ListEncoder()> Snapshot;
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
  // A list whose entries are key lists stored under this key: a stored text of any other form was
  // damaged on the disk, and Load says so and keeps the file.
  const char* entryKey = nullptr;

  Setting After(void (*fixUp)()) const;
  Setting Rule(NumberRule numberRule) const;
  Setting ReadOnly() const;
  Setting WriteOnly() const;
  Setting VersionedKey() const;
  Setting AlwaysWrittenFalse() const;
};

// Every setting in the write order of the file; Load reads the rows marked `read`, in this order.
const std::vector<Setting>& SettingsTable();

// The lists that modules above the settings keep (the radio's stations, the tunemarks, the
// browser's per-path settings, the kiosk black list) have their rows here, and each owner
// registers its load and save under the row's key at start, before the first Load. Until its owner
// registers, a list keeps the text it was loaded with and Save writes that back unchanged, so a
// program or test without the owner loses nothing.
struct ListOwner {
  std::function<void(const QByteArray& text)> Load;
  std::function<QByteArray()> Save;
  std::function<ListEncoder()> Snapshot;  // optional, as in ListHandOver
};
// Registers the owner of the list stored under `key`, one of the owned lists' keys, and returns the
// owner it replaces (an empty one at first). An empty owner gives the list back to the settings.
ListOwner RegisterListOwner(const QByteArray& key, ListOwner owner);
// The owned lists' keys that no owner has registered, in the order of the file.
QList<QByteArray> ListsWithoutOwner();

// The key a row is stored under.
QByteArray StoredKey(const Setting& setting);

// Puts a web-shop country suffix outside the offered ones ("ca", "com", "co.uk", "de", "fr",
// "co.jp", "cn") back to "com"; runs when AmazonLocation is loaded.
void ValidateAmazonLocation();

}  // namespace Preferences
