// The preferences window in the running program, beside the stand-in player: the Preferences
// command opens it on the pane stored last, a toolbar press moves to Kiosk, OK writes the settings
// file with that pane, and the next start (the settings read again from that file) opens the window
// on the Kiosk pane. Pictures of both openings go to VARNOLITE_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/App.h"
#include "app/AppSeams.h"
#include "bridge/GlobalModule_iTunes.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/LargeList.h"
#include "controls/ToolButton.h"
#include "core/BrowserPreferences.h"
#include "core/ColorScheme.h"
#include "core/Preferences.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "platform/Dialogs.h"
#include "platform/PointerKeys.h"
#include "platform/Timer.h"
#include "prefs/BlankArtReference.h"
#include "prefs/winPreferences.h"
#include "support/PlayerProcess.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace {

class PreferencesEndToEnd : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->tmrFinishInit()->SetMode(Timer::ModeOff);
    QFile::remove(Preferences::GetPrefFile(false));
    Preferences::Load();
  }
  void TearDown() override {
    winPreferences::DestroyInstance();
    MainWindowTest::TearDown();
  }

  // Clicks the toolbar button of `caption` with the mouse.
  static void ClickToolbarItem(winPreferences* prefs, const QString& caption) {
    for (int i = 0; i < prefs->ToolbarPrefs1()->Count(); ++i) {
      ToolButton* item = prefs->ToolbarPrefs1()->Item(i);
      if (item->Caption() != caption) continue;
      QWidget* button = prefs->ToolbarPrefs1()->widgetForAction(item);
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
    ADD_FAILURE() << "no toolbar item " << caption.toStdString();
  }

  PlayerProcess player;
};

TEST_F(PreferencesEndToEnd, OpensOnTheStoredPaneAndOkKeepsThePaneForTheNextStart) {
  ASSERT_TRUE(player.Start());
  window->resize(900, 600);
  window->show();
  App app;
  app.SetSeams(AppSeams::Live());
  app.ApplicationAddMenuHandlers();

  Preferences::PrefPane = 4;
  app.HandleMenuCommand(QStringLiteral("EditPreferences"), -1);
  ASSERT_TRUE(winPreferences::HasInstance());
  winPreferences* prefs = winPreferences::Instance();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
  EXPECT_TRUE(GlobalModule::bWinPrefsOpen);
  EXPECT_EQ(prefs->view()->Value(), 4);
  EXPECT_EQ(prefs->windowTitle(), QStringLiteral("Browser"));

  ClickToolbarItem(prefs, QStringLiteral("Kiosk"));
  EXPECT_EQ(prefs->view()->Value(), 3);
  EXPECT_EQ(prefs->windowTitle(), QStringLiteral("Kiosk"));
  EXPECT_TRUE(prefs->btnOK()->isVisible());
  QTest::mouseClick(prefs->btnOK(), Qt::LeftButton);
  EXPECT_FALSE(winPreferences::HasInstance());
  EXPECT_FALSE(GlobalModule::bWinPrefsOpen);
  ASSERT_TRUE(QFileInfo::exists(Preferences::GetPrefFile(false)));

  // The next start reads its settings from that file alone.
  TestEnvironment::ResetSettingsToDefaults();
  ASSERT_EQ(Preferences::PrefPane, 0);
  Preferences::Load();
  EXPECT_EQ(Preferences::PrefPane, 3);
  app.HandleMenuCommand(QStringLiteral("EditPreferences"), -1);
  ASSERT_TRUE(winPreferences::HasInstance());
  prefs = winPreferences::Instance();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
  EXPECT_EQ(prefs->view()->Value(), 3);
  EXPECT_EQ(prefs->windowTitle(), QStringLiteral("Kiosk"));
  EXPECT_EQ(prefs->iLoadedList, QList<int>{3});
  Screenshot(prefs, "winPreferences_kiosk_after_restart.png");
  prefs->btnCancel()->click();
}

TEST_F(PreferencesEndToEnd, DarkModeTurnsTheWindowLightAtOnceAndCancelTurnsItBack) {
  window->resize(900, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  Preferences::Theme = 0;
  ColorScheme::LoadCurrentScheme();
  ASSERT_TRUE(ColorScheme::ThemeIsDark);
  const QRgb dark = window->Content()->palette().color(QPalette::Window).rgb();

  Preferences::PrefPane = 1;
  winPreferences* prefs = winPreferences::Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
  ASSERT_TRUE(prefs->chkDarkMode()->Value());
  QTest::mouseClick(prefs->chkDarkMode(), Qt::LeftButton);
  EXPECT_EQ(Preferences::Theme, 1);
  EXPECT_FALSE(ColorScheme::ThemeIsDark);
  EXPECT_NE(window->Content()->palette().color(QPalette::Window).rgb(), dark);
  Screenshot(window, "winMain_light_preview.png");

  QTest::mouseClick(prefs->btnCancel(), Qt::LeftButton);
  EXPECT_FALSE(winPreferences::HasInstance());
  EXPECT_EQ(Preferences::Theme, 0);
  EXPECT_TRUE(ColorScheme::ThemeIsDark);
  EXPECT_EQ(window->Content()->palette().color(QPalette::Window).rgb(), dark);
}

// "Show Checkboxes" changed alone: the visible list cross-fades from its rows with their boxes, as
// it showed them before OK, to the rows without them.
TEST_F(PreferencesEndToEnd, ShowCheckboxesFadesTheListFromItsLookBeforeTheChange) {
  window->resize(900, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->tmrCheckID()->SetMode(Timer::ModeOff);
  GlobalModule::BrowserOpen = false;
  window->frame().ToggleBrowser(false);
  LargeList* list = window->list();
  // The opening slides the list in drawn fast (no row icons), and draws it whole a moment after.
  ASSERT_TRUE(
      TestEnvironment::WaitUntil([&] { return list->isVisible() && !list->isAnimating() && !list->FastResize; }, 5000));
  // Rows of the test's own, each with a check box and complete (no row loader changes them).
  list->DeleteAllRows();
  for (int row = 0; row < 8; ++row) {
    list->AddRow(QStringLiteral("Song %1").arg(row));
    list->rows.RowChecked[size_t(row)] = true;
    list->rows.Loaded[size_t(row)] = true;
  }
  BrowserPreferences::DisplayCheckboxes = true;
  // The target pop-up as a saved Browser pane leaves it ("the playlist now playing" is ""): without
  // a player the pop-up knows no other row, and a changed target would reload the list instead.
  BrowserPreferences::TargetPlaylistID.clear();
  ASSERT_TRUE(list->isVisible());

  Preferences::PrefPane = 4;
  winPreferences* prefs = winPreferences::Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
  prefs->chkBrowserCheckboxes()->SetValue(false);
  // The list as it shows at the moment OK is pressed.
  const QImage withBoxes = list->RenderAnimationFrame();
  // The fade's two looks, caught while it plays, and the list as it shows on the way.
  QImage from, to;
  QList<QImage> shown;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (list->pAnimFrame2.isNull()) return;
    if (to.isNull()) {
      from = list->pAnimFrame1;
      to = list->pAnimFrame2;
    }
    shown << list->grab().toImage();
  });
  watch.start();
  prefs->btnOK()->click();
  watch.stop();
  if (!shown.isEmpty()) {
    Screenshot(from, "list_fade_from.png");
    Screenshot(to, "list_fade_to.png");
    Screenshot(shown[shown.size() / 2], "list_fade_middle.png");
  }
  EXPECT_FALSE(BrowserPreferences::DisplayCheckboxes);
  ASSERT_FALSE(to.isNull()) << "no fade played";
  EXPECT_EQ(from, withBoxes);
  EXPECT_NE(to, withBoxes);
  EXPECT_FALSE(list->isAnimating());
  BrowserPreferences::DisplayCheckboxes = true;
  GlobalModule::BrowserOpen = false;
}

// The expanded Presentation pane in use: "Year" on line 2 and a picture of the user's own for
// tracks without artwork, both shown on the display after OK and both still in force after the
// settings are read again from the file, as at the next start.
TEST_F(PreferencesEndToEnd, YearOnLineTwoAndACustomEmptyArtPictureHoldAfterOkAndARestart) {
  ASSERT_TRUE(
      player.Start({QStringLiteral("--library"), TestEnvironment::FixturePath(QStringLiteral("library_small.xml"))}));
  Preferences::DownloadArt = false;
  TrackDisplayModule::sTrackLine2 = QStringLiteral("art");
  App app;
  ASSERT_TRUE(app.ListenForPlayerEvents());
  window->resize(900, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // A track without artwork.
  _x_BrowserCreatePlaylist(ScriptArguments::BrowserPlayFound({QStringLiteral("A1B2C3D4E5F60103")}));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return window->trackView()->Text(0) == QStringLiteral("Left </> Right"); }, 10000));
  ASSERT_TRUE(TestEnvironment::WaitUntil(
      [&] { return window->nowPlaying().state().sLastArtGeneric == QLatin1String("generic"); }, 5000));
  EXPECT_EQ(window->trackView()->Text(1), QStringLiteral("Juniper Hale"));

  QTemporaryDir dir;
  const QString mine = dir.filePath(QStringLiteral("mine.png"));
  QImage red(300, 300, QImage::Format_RGB32);
  red.fill(0xFFE00000);
  ASSERT_TRUE(red.save(mine));
  Dialogs::FileHook savedHook = Dialogs::SetFileHook([&](const Dialogs::FileChoice&) { return mine; });

  Preferences::PrefPane = 1;
  winPreferences* prefs = winPreferences::Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
  PointerKeys::SetHeldModifiersForTest(Qt::ShiftModifier);  // every section, the transitions too
  QTest::mouseClick(prefs->bvlTogglePresentationMore(), Qt::LeftButton);
  PointerKeys::SetHeldModifiersForTest(std::nullopt);
  ASSERT_TRUE(prefs->cGroupHeader(3)->isVisible());
  prefs->popTrackInfo(1)->SetListIndex(prefs->popTrackInfo(1)->findText(QStringLiteral("Year")));
  prefs->popBlankArt()->SetListIndex(2);  // "Other..."
  Dialogs::SetFileHook(savedHook);
  EXPECT_EQ(prefs->popBlankArt()->currentText(), QStringLiteral("Custom"));
  QCoreApplication::processEvents();
  Screenshot(prefs, "winPreferences_presentation_expanded.png");

  QTest::mouseClick(prefs->btnOK(), Qt::LeftButton);
  EXPECT_EQ(TrackDisplayModule::sTrackLine2, QStringLiteral("yer"));
  EXPECT_TRUE(Preferences::UseCustomBlankArt);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return window->trackView()->Text(1) == QStringLiteral("2014"); }, 5000));
  // The display's artwork is the user's red picture now.
  const auto showsRed = [&] {
    const QImage shown = window->trackView()->grab().toImage();
    qint64 red = 0;
    for (int y = 0; y < shown.height(); y += 4) {
      for (int x = 0; x < shown.width(); x += 4) {
        const QRgb p = shown.pixel(x, y);
        red += qRed(p) > 180 && qGreen(p) < 60 && qBlue(p) < 60;
      }
    }
    return red * 16 * 10 > qint64(shown.width()) * shown.height();  // a tenth of the display
  };
  EXPECT_TRUE(TestEnvironment::WaitUntil(showsRed, 5000));
  Screenshot(window, "winMain_year_and_custom_empty_art.png");

  // The next start reads the file alone.
  TestEnvironment::ResetSettingsToDefaults();
  ASSERT_EQ(TrackDisplayModule::sTrackLine2, QStringLiteral("art"));
  Preferences::Load();
  EXPECT_EQ(TrackDisplayModule::sTrackLine2, QStringLiteral("yer"));
  EXPECT_TRUE(Preferences::UseCustomBlankArt);
  EXPECT_EQ(Preferences::CustomBlankArtFileRef, BlankArtReference::Make(mine));
  window->trackView()->ClearCache();
  window->nowPlaying().ForgetGenericArt();
  window->nowPlaying().CheckID(true);
  EXPECT_TRUE(TestEnvironment::WaitUntil([&] { return window->trackView()->Text(1) == QStringLiteral("2014"); }, 5000));
  EXPECT_TRUE(TestEnvironment::WaitUntil(showsRed, 5000));
}

}  // namespace
