#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "artwork/ArtworkModuleFixture.h"
#include "artwork/CleanTimer.h"
#include "core/GlobalModule_System.h"
#include "core/HashURLModule.h"
#include "core/TextHelpers.h"
#include "support/QtPrinters.h"

namespace {

constexpr qint64 kNow = 2'000'000'000;
constexpr qint64 kDay = 86'400;

// The artwork lists as their owners keep them, reduced to what a cleaning changes.
struct FakeArtworkLists {
  QList<WebShopArtEntry> webShop;
  QStringList storeFiles;
  bool webShopMarkedForSaving = false;
  int webShopReads = 0;
  QStringList calls;

  CacheCleaningServices Services() {
    CacheCleaningServices s;
    s.TrimCache = [this] { calls << QStringLiteral("TrimCache"); };
    s.RemoveAmazonItem = [this](const QString& name) {
      calls << QStringLiteral("RemoveAmazonItem ") + name;
      webShopMarkedForSaving = true;
      for (qsizetype i = 0; i < webShop.size(); ++i)
        if (Text::Equals(webShop[i].sHash, name)) {
          webShop.removeAt(i);
          break;
        }
    };
    s.WebShopEntries = [this] {
      ++webShopReads;
      return webShop;
    };
    s.removeItemByFileName = [this](const QString& name) {
      calls << QStringLiteral("removeItemByFileName ") + name;
      for (qsizetype i = storeFiles.size() - 1; i >= 0; --i)
        if (Text::Equals(storeFiles[i], name)) {
          storeFiles.removeAt(i);
          break;
        }
    };
    return s;
  }
};

class CleanTimerTest : public ::testing::Test {
 protected:
  void MakeFile(const QString& name, qint64 ageSeconds) { MakeFileIn(dir_.path(), name, ageSeconds); }
  static void MakeFileIn(const QString& folder, const QString& name, qint64 ageSeconds, qint64 now = kNow) {
    QFile file(folder + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    file.write("picture");
    file.flush();  // a later write would move the modification time again
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(now - ageSeconds), QFileDevice::FileModificationTime));
  }
  bool Exists(const QString& name) const { return QFileInfo::exists(dir_.path() + u'/' + name); }
  QStringList Clean() { return CleanUpCachesIn(dir_.path(), kNow, lists_.Services()); }

  QTemporaryDir dir_;
  FakeArtworkLists lists_;
};

TEST_F(CleanTimerTest, DeletesFilesOlderThanThirtyDaysButNeverTheDatabases) {
  struct Item {
    const char* name;
    qint64 age;
    bool deleted;
  } items[] = {
      {"exactly30days.jpg", CleanTimer::kMaxAgeSeconds, false},
      {"oneSecondMore.jpg", CleanTimer::kMaxAgeSeconds + 1, true},
      {"fresh.jpg", kDay, false},
      {"itunes.dbz", 400 * kDay, false},
      {"radio.db", 400 * kDay, false},
      {"Art.DBZ", 400 * kDay, false},
      {"cover.jpg", 31 * kDay, true},
      {"notes.dbx", 31 * kDay, true},
      {".hidden.jpg", 31 * kDay, true},
  };
  for (const Item& item : items) MakeFile(QString::fromLatin1(item.name), item.age);

  const QStringList deleted = Clean();

  for (const Item& item : items) EXPECT_EQ(Exists(QString::fromLatin1(item.name)), !item.deleted) << item.name;
  // Walked from the last name to the first.
  EXPECT_EQ(deleted, (QStringList{QStringLiteral("oneSecondMore.jpg"), QStringLiteral("notes.dbx"),
                                  QStringLiteral("cover.jpg"), QStringLiteral(".hidden.jpg")}));
}

TEST_F(CleanTimerTest, NothingStaleLeavesTheArtworkListsAlone) {
  MakeFile(QStringLiteral("fresh.jpg"), kDay);
  MakeFile(QStringLiteral("amazon.dbz"), 90 * kDay);
  lists_.webShop = {{QStringLiteral("fresh.jpg"), QString(), QStringLiteral("http://x/a.jpg")}};
  lists_.storeFiles = {QStringLiteral("fresh.jpg")};

  EXPECT_TRUE(Clean().isEmpty());

  EXPECT_TRUE(lists_.calls.isEmpty());
  EXPECT_EQ(lists_.webShopReads, 0);
  EXPECT_FALSE(lists_.webShopMarkedForSaving);
}

TEST_F(CleanTimerTest, DeletedFilesTakeTheirListEntriesWithThem) {
  const QString imageURL = QStringLiteral("http://art.example/cover/123.jpg");
  const QString byAddress = HashURLModule::HashURL(imageURL) + QStringLiteral(".jpg");
  lists_.webShop = {
      {QStringLiteral("BYKEY.jpg"), QStringLiteral("http://shop.example/p/1"),
       QStringLiteral("http://shop.example/i/1.jpg")},
      {QStringLiteral("LOOKUPNAME.jpg"), QString(), imageURL},
      {QStringLiteral("KEEP.jpg"), QString(), QStringLiteral("http://art.example/other.jpg")},
  };
  lists_.storeFiles = {QStringLiteral("store.jpg"), QStringLiteral("other.jpg")};
  MakeFile(QStringLiteral("BYKEY.jpg"), 40 * kDay);  // the sHash of a shop entry
  MakeFile(byAddress.toLower(), 40 * kDay);          // a picture-address entry's file, in other letter case
  MakeFile(QStringLiteral("store.jpg"), 40 * kDay);  // matches no shop entry
  MakeFile(QStringLiteral("KEEP.jpg"), 10 * kDay);

  Clean();

  ASSERT_EQ(lists_.webShop.size(), 1);
  EXPECT_EQ(lists_.webShop[0].sHash, QStringLiteral("KEEP.jpg"));
  EXPECT_TRUE(lists_.webShopMarkedForSaving);
  EXPECT_EQ(lists_.storeFiles, QStringList{QStringLiteral("other.jpg")});
  // A name matched by its picture address is not passed on to the store-artwork list.
  EXPECT_FALSE(lists_.calls.contains(QStringLiteral("removeItemByFileName ") + byAddress.toLower()));
  EXPECT_TRUE(lists_.calls.contains(QStringLiteral("removeItemByFileName BYKEY.jpg")));
}

// Only regular files directly in the cache folder are the cleaning's to delete: a link may point
// anywhere, and a folder inside is someone else's.
TEST_F(CleanTimerTest, NeverFollowsLinksOrEntersFolders) {
  QTemporaryDir outside;
  MakeFileIn(outside.path(), QStringLiteral("precious.jpg"), 400 * kDay);
  ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/precious.jpg"), dir_.path() + QStringLiteral("/link.jpg")));
  ASSERT_TRUE(QFile::link(outside.path(), dir_.path() + QStringLiteral("/linkedFolder")));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
  MakeFileIn(dir_.path() + QStringLiteral("/sub"), QStringLiteral("old.jpg"), 400 * kDay);

  EXPECT_TRUE(Clean().isEmpty());

  EXPECT_TRUE(QFileInfo(dir_.path() + QStringLiteral("/link.jpg")).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/precious.jpg")));
  EXPECT_TRUE(QFileInfo::exists(dir_.path() + QStringLiteral("/sub/old.jpg")));
  EXPECT_TRUE(lists_.calls.isEmpty());
}

TEST_F(CleanTimerTest, AnUnknownCacheFolderCleansNothing) {
  EXPECT_TRUE(CleanUpCachesIn(QString(), kNow, lists_.Services()).isEmpty());
  EXPECT_TRUE(lists_.calls.isEmpty());
}

// Makes a file that cannot be deleted for as long as it lives: a write-protected folder, or for
// root (whom permissions do not stop) an immutable file where the file system offers that.
class UndeletableFile {
 public:
  UndeletableFile(const QString& folder, const QString& name) : folder_(folder), path_(folder + u'/' + name) {
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    works_ = !ProbeCanBeDeleted();
    if (works_) return;
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    works_ = immutable_;
  }
  ~UndeletableFile() {
    if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  bool Works() const { return works_; }

 private:
  // Whether a file in the folder can be deleted; a folder that takes no new file keeps its files too.
  bool ProbeCanBeDeleted() const {
    QFile probe(folder_ + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    return probe.remove();
  }
  QString folder_, path_;
  bool immutable_ = false;
  bool works_ = false;
};

TEST_F(CleanTimerTest, AFileThatStaysKeepsItsListEntries) {
  MakeFile(QStringLiteral("stuck.jpg"), 40 * kDay);
  lists_.webShop = {{QStringLiteral("stuck.jpg"), QStringLiteral("http://shop.example/p"), QString()}};
  lists_.storeFiles = {QStringLiteral("stuck.jpg")};
  UndeletableFile stuck(dir_.path(), QStringLiteral("stuck.jpg"));
  if (!stuck.Works()) GTEST_SKIP() << "this machine offers no way to make a file undeletable";

  EXPECT_TRUE(Clean().isEmpty());

  EXPECT_TRUE(Exists(QStringLiteral("stuck.jpg")));
  EXPECT_EQ(lists_.webShop.size(), 1);
  EXPECT_EQ(lists_.storeFiles.size(), 1);
  EXPECT_TRUE(lists_.calls.isEmpty());
}

TEST_F(CleanTimerTest, TimerCleansThirtySecondsAfterStartThenEveryTwoHours) {
  CleanTimer timer;
  EXPECT_EQ(timer.Period(), 30'000);
  EXPECT_EQ(timer.Mode(), Timer::ModeMultiple);
  EXPECT_TRUE(timer.IsRunning());

  MakeFile(QStringLiteral("old.jpg"), 31 * kDay);
  timer.services = lists_.Services();
  timer.CacheFolder = [this] { return dir_.path(); };
  timer.Now = [] { return kNow; };
  lists_.storeFiles = {QStringLiteral("old.jpg")};

  Q_EMIT timer.Action(&timer);

  EXPECT_EQ(lists_.calls, (QStringList{QStringLiteral("TrimCache"), QStringLiteral("RemoveAmazonItem old.jpg"),
                                       QStringLiteral("removeItemByFileName old.jpg")}));
  EXPECT_FALSE(Exists(QStringLiteral("old.jpg")));
  EXPECT_EQ(timer.Period(), 7'200'000);
  EXPECT_EQ(timer.Mode(), Timer::ModeMultiple);
  EXPECT_TRUE(timer.IsRunning());

  // The icon trim runs even when there is no file to clean.
  lists_.calls.clear();
  timer.Event_Action();
  EXPECT_EQ(lists_.calls, QStringList{QStringLiteral("TrimCache")});
}

// Unless told otherwise, the timer cleans the program's own cache folder.
TEST_F(CleanTimerTest, CleansTheCacheFolderByDefault) {
  const QString folder = GlobalModule::GetCacheFolder();
  ASSERT_FALSE(folder.isEmpty());
  const qint64 now = QDateTime::currentSecsSinceEpoch();  // other tests' fresh files stay
  MakeFileIn(folder, QStringLiteral("stale.jpg"), 31 * kDay, now);
  MakeFileIn(folder, QStringLiteral("itunes.dbz"), 31 * kDay, now);
  CleanTimer timer;

  EXPECT_EQ(timer.CleanUpCaches(), QStringList{QStringLiteral("stale.jpg")});
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/itunes.dbz")));
  QFile::remove(folder + QStringLiteral("/itunes.dbz"));
}

// Left to its own services, a cleaning keeps the program's web-shop list in step with the files it
// deletes from the cache folder: a row goes with its picture, whether named by the row or, for a
// row made from a picture address, by that address.
class LiveCleaning : public ArtworkModuleTest {};

TEST_F(LiveCleaning, TheWebShopListLosesTheRowsWhosePicturesWent) {
  const QString folder = GlobalModule::GetCacheFolder();
  const QString bare = HashURLModule::HashURL(QStringLiteral("http://img/bare.jpg")) + QStringLiteral(".jpg");
  AlbumArt::AddToCache(QStringLiteral("OLD.jpg"), QStringLiteral("http://shop/old"), QStringLiteral("1"),
                       QStringLiteral("http://img/old.jpg"));
  AlbumArt::AddToCache(QStringLiteral("BARE-ROW.jpg"), QString(), QString(), QStringLiteral("http://img/bare.jpg"));
  AlbumArt::AddToCache(QStringLiteral("NEW.jpg"), QStringLiteral("http://shop/new"), QStringLiteral("2"),
                       QStringLiteral("http://img/new.jpg"));
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  for (const QString& name : {QStringLiteral("OLD.jpg"), bare}) {
    QFile file(folder + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write("picture");
    file.flush();
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(now - 31 * kDay), QFileDevice::FileModificationTime));
  }

  CleanTimer timer;
  QStringList deleted = timer.CleanUpCaches();
  deleted.sort();
  QStringList stale{bare, QStringLiteral("OLD.jpg")};
  stale.sort();
  EXPECT_EQ(deleted, stale);
  EXPECT_EQ(AlbumArt::sHash, QStringList{QStringLiteral("NEW.jpg")});
}

}  // namespace
