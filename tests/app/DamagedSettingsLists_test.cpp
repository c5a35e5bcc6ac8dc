// A stored list damaged on the disk while the file around it still reads: the file is kept as a
// dated copy and said once, and each list's owner keeps the entries it can read, which the next
// save writes, never its defaults in their place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "browser/BrowserPathSetting.h"
#include "core/Preferences.h"
#include "core/TrackInfo.h"
#include "core/TransitionManager.h"
#include "kiosk/KioskBlackList.h"
#include "radio/RadioManager.h"
#include "support/TestEnvironment.h"
#include "tunemarks/TunemarkManager.h"

namespace {

// Where one record of a binary key list lies.
struct Record {
  qsizetype keyAt = 0;
  qsizetype lengthAt = 0;  // its value's length, `width` bytes big-endian
  qsizetype valueAt = 0;
  qsizetype valueSize = 0;
};

std::vector<Record> Records(QByteArrayView data) {
  std::vector<Record> records;
  const int width = uchar(data[0]);
  for (qsizetype pos = 1; pos < data.size();) {
    Record r;
    r.keyAt = pos + 1;
    r.lengthAt = r.keyAt + uchar(data[pos]);
    for (int i = 0; i < width; ++i) r.valueSize = (r.valueSize << 8) | uchar(data[r.lengthAt + i]);
    r.valueAt = r.lengthAt + width;
    records.push_back(r);
    pos = r.valueAt + r.valueSize;
  }
  return records;
}

// The record of `key` in the settings file's bytes.
Record RecordOf(const QByteArray& file, const QByteArray& key) {
  for (const Record& r : Records(file)) {
    if (file.mid(r.keyAt, r.lengthAt - r.keyAt) == key) return r;
  }
  ADD_FAILURE() << "no " << key.toStdString() << " in the file";
  return {};
}

// Where a damaged byte lands, and which of the list's three entries can still be read.
struct Damage {
  const char* what;
  std::function<void(QByteArray& file, const Record& list)> apply;
  std::vector<int> readable;
};

// The second entry of the list held by `list` in `file`.
Record SecondEntry(const QByteArray& file, const Record& list) {
  Record entry = Records(QByteArrayView(file).sliced(list.valueAt, list.valueSize)).at(1);
  entry.keyAt += list.valueAt;
  entry.lengthAt += list.valueAt;
  entry.valueAt += list.valueAt;
  return entry;
}

const Damage kDamages[] = {
    {"a byte of the list's own key",
     [](QByteArray& f, const Record& l) { f[l.keyAt + 2] = char(f[l.keyAt + 2] ^ 0x04); },
     {0, 1, 2}},
    {"a byte of an entry's key",
     [](QByteArray& f, const Record& l) { f[SecondEntry(f, l).keyAt] = char(f[SecondEntry(f, l).keyAt] ^ 0x01); },
     {0, 2}},
    {"the first byte inside an entry",
     [](QByteArray& f, const Record& l) { f[SecondEntry(f, l).valueAt] = '\x07'; },
     {0, 2}},
    {"an entry's length",
     [](QByteArray& f, const Record& l) {
       const Record e = SecondEntry(f, l);
       f[e.valueAt - 1] = char(f[e.valueAt - 1] + 1);
     },
     {0}},
};

// A list kept by its owner: three entries put in, and the entries it holds, in words.
struct StoredList {
  const char* key;
  std::function<void()> fill;
  std::function<void()> clear;  // as before a load
  std::function<QStringList()> entries;
  QStringList filled;  // entries() right after fill()
};

TrackInfo Song(const char* title) {
  TrackInfo song;
  song.Title = QString::fromLatin1(title);
  song.Artist = QStringLiteral("Artist");
  return song;
}

QStringList Titles(const std::vector<TrackInfo>& songs) {
  QStringList titles;
  for (const TrackInfo& song : songs) titles << song.Title;
  return titles;
}

QStringList Texts(const QList<QByteArray>& bytes) {
  QStringList texts;
  for (const QByteArray& b : bytes) texts << QString::fromUtf8(b);
  return texts;
}

QStringList TransitionRatings() {
  QStringList ratings;
  for (const qint64 kind : {-20, 3, 4})
    ratings << QStringLiteral("%1:%2").arg(kind).arg(TransitionManager::Rating(kind));
  return ratings;
}

std::vector<StoredList> Lists() {
  namespace R = RadioManager;
  namespace T = TunemarkManager;
  namespace P = BrowserPathSetting;
  return {
      {"RadioFavorites",
       [] {
         R::sFavoriteID = {"fav-1", "fav-2", "fav-3"};
         R::sFavoriteData = {"one", "two", "three"};
       },
       [] { R::sFavoriteID.clear(), R::sFavoriteData.clear(); },
       [] { return R::sFavoriteID; },
       {"fav-1", "fav-2", "fav-3"}},
      {"RadioRecent",
       [] {
         R::sRecentID = {"rec-1", "rec-2", "rec-3"};
         R::sRecentData = {"one", "two", "three"};
       },
       [] { R::sRecentID.clear(), R::sRecentData.clear(); },
       [] { return R::sRecentID; },
       {"rec-1", "rec-2", "rec-3"}},
      {"Tunemarks",
       [] {
         T::favorite_track = {Song("Mark One"), Song("Mark Two"), Song("Mark Three")};
         T::favorite_id = {1, 2, 3};
       },
       [] { T::favorite_track.clear(), T::favorite_id.clear(), T::recent_track.clear(), T::recent_id.clear(); },
       [] { return Titles(T::favorite_track); },
       {"Mark One", "Mark Two", "Mark Three"}},
      {"BrowserPathSettings",
       [] {
         P::Clear();
         for (const char* key : {"path-1", "path-2", "path-3"}) P::AddSettings(key, "list", "row");
       },
       [] { P::Clear(); },
       [] { return Texts(P::sPathKey); },
       {"path-1", "path-2", "path-3"}},
      {"KioskBlackList",
       [] {
         KioskBlackList::PlaylistID = {"PL-1", "PL-2", "PL-3"};
       },
       [] { KioskBlackList::PlaylistID.clear(); },
       [] { return KioskBlackList::PlaylistID; },
       {"PL-1", "PL-2", "PL-3"}},
      {"TransitionSettings",
       [] {  // the load before gave the built-in list
         TransitionManager::iRating[0] = 5, TransitionManager::iRating[1] = 4, TransitionManager::iRating[2] = 3;
       },
       [] {},
       TransitionRatings,
       {"-20:5", "3:4", "4:3"}},
  };
}

QStringList Backups(const QString& settings) {
  const QDir folder = QFileInfo(settings).absoluteDir();
  QStringList paths;
  for (const QString& name : folder.entryList({"com.zavri.varnolite.damaged-*"}, QDir::Files))
    paths << folder.filePath(name);
  return paths;
}

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(DamagedSettingsLists, EachListKeepsWhatCanBeReadAndTheFileIsKeptAndSaidOnce) {
  const QString settings = Preferences::GetPrefFile(true);
  for (const StoredList& list : Lists()) {
    for (const Damage& damage : kDamages) {
      SCOPED_TRACE(std::string(list.key) + ", " + damage.what);
      for (const QString& old : Backups(settings)) QFile::remove(old);
      QFile::remove(settings);
      Preferences::Load();
      list.fill();
      ASSERT_EQ(list.entries(), list.filled);
      ASSERT_TRUE(Preferences::Save());

      QByteArray file = ReadBytes(settings);
      damage.apply(file, RecordOf(file, list.key));
      WriteBytes(settings, file);
      list.clear();
      TestEnvironment::ClearRecordedDialogs();
      Preferences::Load();

      const QStringList backups = Backups(settings);
      ASSERT_EQ(backups.size(), 1);
      EXPECT_EQ(ReadBytes(backups[0]), file);
      ASSERT_EQ(TestEnvironment::RecordedMessages().size(), 1);
      EXPECT_TRUE(TestEnvironment::RecordedMessages()[0].contains(backups[0]));
      const QStringList loaded = list.entries();
      for (const int i : damage.readable)
        EXPECT_TRUE(loaded.contains(list.filled[i])) << loaded.join(", ").toStdString();

      // The next save writes what was read, not defaults in its place.
      ASSERT_TRUE(Preferences::Save());
      list.clear();
      Preferences::Load();
      EXPECT_EQ(list.entries(), loaded);
      EXPECT_EQ(TestEnvironment::RecordedMessages().size(), 1);  // the sound file is read in silence
    }
  }
  TestEnvironment::ClearRecordedDialogs();
}

}  // namespace
