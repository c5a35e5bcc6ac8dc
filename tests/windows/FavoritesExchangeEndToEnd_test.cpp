// The exchange through the application's own menu commands and settings: one installation exports
// what its settings file holds, another (a fresh home folder) takes the file by a drop on the
// window, and after a restart that installation's settings file holds both parts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/AppSeams.h"
#include "controls/FileDropCanvas.h"
#include "core/KeyList.h"
#include "core/Preferences.h"
#include "core/TrackInfo.h"
#include "platform/Dialogs.h"
#include "radio/RadioManager.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "tunemarks/TunemarkManager.h"
#include "windows/winImportExport.h"

namespace {

KeyList BinaryList() {
  KeyList list;
  list.BinaryFormat = true;
  list.OptimizeBinaryLengthData = true;
  return list;
}

QByteArray OneItem(const QByteArray& item) {
  KeyList list = BinaryList();
  list.AddItem("item", item);
  return list.GetData();
}

QByteArray HarbourRadio() {
  KeyList station = BinaryList();
  station.AddItem("id", "4711");
  station.AddItem("data", "Harbour Radio");
  return station.GetData();
}

QByteArray Songs() {
  TrackInfo mark, recent;
  mark.Title = QStringLiteral("Marked Song");
  mark.RefID = 1;
  recent.Title = QStringLiteral("Recent Song");
  recent.RefID = 1;
  recent.Favorite = QStringLiteral("true");
  KeyList list = BinaryList();
  list.AddItem("item", mark.AsString());
  list.AddItem("item", recent.AsString());
  return list.GetData();
}

QByteArray SettingsFileBytes() {
  QFile f(Preferences::GetPrefFile(false));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Restores the user folders of the test program when the test ends.
class HomeGuard {
 public:
  HomeGuard() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
      saved_.append({name, qgetenv(name)});
  }
  ~HomeGuard() {
    for (const auto& [name, value] : saved_) qputenv(name, value);
  }

 private:
  QList<std::pair<const char*, QByteArray>> saved_;
};

// The lists in memory are the process's own, shared by both installations here: a restart empties
// them before the settings file is read.
void Restart() {
  RadioManager::ResetForTest();
  TunemarkManager::ResetForTest();
  Preferences::Load();
}

TEST(FavoritesExchangeEndToEnd, ExportedByOneInstallationDroppedOnAnother) {
  HomeGuard guard;
  QTemporaryDir first, second, exchange;
  App app;
  app.SetSeams(AppSeams::Live());
  app.ApplicationAddMenuHandlers();
  TestEnvironment::ClearRecordedDialogs();

  // The first installation: favourites and tunemarks in its settings file.
  TestEnvironment::PointUserFoldersAt(first.path());
  {
    KeyList settings = BinaryList();
    settings.AddItem("RadioFavorites", OneItem(HarbourRadio()));
    settings.AddItem("Tunemarks", Songs());
    QDir().mkpath(QFileInfo(Preferences::GetPrefFile(true)).absolutePath());
    QFile f(Preferences::GetPrefFile(true));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(settings.GetData());
  }
  Restart();
  const Dialogs::FileHook savedHook =
      Dialogs::SetFileHook([&](const Dialogs::FileChoice& c) { return exchange.filePath(c.suggestedName); });
  app.HandleMenuCommand(QStringLiteral("FileExport"), -1);
  ASSERT_TRUE(winImportExport::HasInstance());
  winImportExport::Instance()->btnOK()->click();
  Dialogs::SetFileHook(savedHook);
  const QString file = exchange.filePath(QStringLiteral("Varnolite Favorites.dbz"));
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_FALSE(winImportExport::HasInstance());

  // The second installation, from scratch, takes the file by a drop on the window.
  TestEnvironment::PointUserFoldersAt(second.path());
  Restart();
  app.HandleMenuCommand(QStringLiteral("FileImport"), -1);
  ASSERT_TRUE(winImportExport::HasInstance());
  winImportExport* w = winImportExport::Instance();
  QMimeData dropped;
  dropped.setUrls({QUrl::fromLocalFile(file)});
  // As the desktop delivers a drop: the drag enters the area, which takes it, then lands.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w->cDrop(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  TestEnvironment::SetQuestionAnswer(1);  // "Import More": the window stays for its picture
  QApplication::sendEvent(w->cDrop(), &drop);
  TestEnvironment::SetQuestionAnswer(-1);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(TestEnvironment::RecordedMessages(), QStringList{"Importing finished."});
  EXPECT_EQ(w->btnOK()->text(), "Import More...");
  Screenshot(w, "winImportExport_result.png");
  w->btnCancel()->click();  // "Done"
  ASSERT_TRUE(Preferences::Save());

  // After a restart the settings file of the second installation holds both parts; the recent
  // tracks of the first stayed at home.
  // The imported station comes behind the built-in favourites a fresh installation starts with.
  Restart();
  ASSERT_FALSE(RadioManager::sFavoriteID.isEmpty());
  EXPECT_EQ(RadioManager::sFavoriteID.count(QStringLiteral("4711")), 1);
  EXPECT_EQ(RadioManager::sFavoriteID.last(), QStringLiteral("4711"));
  EXPECT_EQ(RadioManager::sFavoriteData.last(), QStringLiteral("Harbour Radio"));
  ASSERT_EQ(TunemarkManager::favorite_track.size(), 1u);
  EXPECT_EQ(TunemarkManager::favorite_track.front().Title, QStringLiteral("Marked Song"));
  EXPECT_TRUE(TunemarkManager::recent_track.empty());
  EXPECT_TRUE(SettingsFileBytes().contains("Harbour Radio"));

  Restart();
}

}  // namespace
