// The menu state: enabled items, check marks, the two captions that name the opposite of the
// current state, and the three menus rebuilt from the current song, the tunemarks and the recent
// tracks. Recomputed before every menu opens and before every shortcut is matched.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include "app/App.h"
#include "app/MenuAccessors.h"
#include "app/MenuBar1.h"
#include "core/BrowserPreferences.h"
#include "core/GlobalModule_System.h"
#include "core/Preferences.h"
#include "tunemarks/TunemarkMenuItem.h"

namespace {

void Check(QAction* item, bool on) {
  if (item) item->setChecked(on);
}

void Enable(QAction* item, bool on) {
  if (item) item->setEnabled(on);
}

}  // namespace

// Whether a window shows a close button: Qt's ordinary windows and dialogs do unless their flags
// say otherwise.
bool WindowHasCloseButton(Qt::WindowFlags flags) {
  if (flags.testFlag(Qt::FramelessWindowHint)) return false;
  if (flags.testFlag(Qt::CustomizeWindowHint)) return flags.testFlag(Qt::WindowCloseButtonHint);
  const Qt::WindowType type = static_cast<Qt::WindowType>(int(flags & Qt::WindowType_Mask));
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

void App::Event_EnableMenuItems() {
  const AppSeams& s = seams_;
  Check(FileFullscreen(), GlobalModule::DisplayFullscreen());
  if (QWidget* front = QApplication::activeWindow()) Enable(FileClose(), WindowHasCloseButton(front->windowFlags()));
  UpdateLinkMenus();
  UpdateViewMenu();
  Check(OrientationAuto(), BrowserPreferences::Orientation == 0);
  Check(OrientationLeftRight(), BrowserPreferences::Orientation == 1);
  Check(OrientationTopBottom(), BrowserPreferences::Orientation == 2);
  const bool trackShown = !s.mainWindow->DisplayingNoTrack();
  // These start disabled at every refresh (their auto-enable flag is off): only enabled here.
  if (trackShown) {
    Enable(FileShowCurrentSong(), true);
    Enable(FileShowCurrentSongBrowser(), true);
  }
  const int position = s.browser->HistoryPosition();
  Enable(BrowserBack(), position > 0);
  Enable(BrowserForward(), position < s.browser->HistoryLastIndex());
  Enable(BrowserHome(), position != 0);
  Enable(ScaleDecrease(), Preferences::UIScale > 25);
  Enable(ScaleIncrease(), Preferences::UIScale < 300);
  const QString view = s.browser->GetView(s.browser->HistoryGetKey(-1));
  Check(BrowserViewasList(), view.compare(QLatin1String("list"), Qt::CaseInsensitive) == 0);
  Check(BrowserViewasGrid(), view.compare(QLatin1String("hybrid"), Qt::CaseInsensitive) == 0);
  if (s.mainWindow->IsOpen() && s.mainWindow->CanRate() && trackShown) {
    for (int i = 0; i <= 5; ++i) Enable(FileRatingStar(i), true);
  }
  s.playerBar->BuildEQMenu(FileEQ());
}

void App::UpdateViewMenu() {
  Check(ViewMenuShuffleLoop(), Preferences::ViewShuffleLoop);
  Check(ViewMenuRecent(), Preferences::ViewRecent);
  Check(ViewMenuTunemarks(), Preferences::ViewTunemarks);
  Check(ViewMenuLinks(), Preferences::ViewLinks);
  Check(ViewMenuInfo(), Preferences::ViewInfo);
  if (QAction* info = ViewShowInfo())
    info->setText(Preferences::ShowInfo ? QStringLiteral("Hide Info") : QStringLiteral("Show Info"));
  Check(ViewKaraokeMode(), Preferences::KaraokeMode);
  if (QAction* browser = FileShowBrowser()) {
    browser->setText(seams_.mainWindow->BrowserOpen() ? QStringLiteral("Hide Browser")
                                                      : QStringLiteral("Show Browser"));
  }
  Check(ViewMenuBrowser(), Preferences::ViewBrowser);
  // Both were removed at start-up; kept here for when they are offered again.
  Check(ViewShowBrowserCloseBox(), BrowserPreferences::HasCloseButton);
  Check(ViewShowBackNext(), BrowserPreferences::HasBackNextButton);
  const double scale = Preferences::UIScale;
  Check(ScaleTiny(), scale == 25);
  Check(ScaleSmall(), scale == 75);
  Check(ScaleNormal(), scale == 100);
  Check(ScaleLarge(), scale == 150);
  Check(ScaleHuge(), scale == 200);
  Check(ScaleEnormous(), scale == 300);
}

void App::UpdateLinkMenus() {
  const AppSeams& s = seams_;
  s.tunemarks->AddLinkMenus(LinksMenu(), true, true, true);
  // The Tunemarks menu is rebuilt from nothing, but the design's "Add Tunemark" carries the Cmd+D key
  // of every window: the bar keeps it through the rebuild, and it takes the rebuilt item's place.
  QAction* key = MenuBar1::Exists() ? MenuBar1::Instance().Item(QStringLiteral("TunemarksAddTunemark")) : nullptr;
  if (key && key->parent() == TunemarksMenu()) key->setParent(&MenuBar1::Instance());
  s.tunemarks->RenderTunemarksMenu(TunemarksMenu(), false, true);
  if (key) PutKeyItemInPlace(key);
  s.tunemarks->RenderRecentMenu(RecentMenu(), true);
}

void App::KeepLinkMenusReady() {
  // The bar's "Add Tunemark" key item is taken out of the menu's care first: building the menu
  // ahead empties it, and the key item must outlive that (the next refresh puts it back in place).
  QAction* key = MenuBar1::Exists() ? MenuBar1::Instance().Item(QStringLiteral("TunemarksAddTunemark")) : nullptr;
  if (key && key->parent() == TunemarksMenu()) key->setParent(&MenuBar1::Instance());
  seams_.tunemarks->KeepTunemarksMenuReady(TunemarksMenu(), false, true);
}

void App::PutKeyItemInPlace(QAction* key) {
  QMenu* menu = TunemarksMenu();
  if (!menu || menu->actions().contains(key)) return;
  for (QAction* item : menu->actions()) {
    const auto* built = qobject_cast<const TunemarkMenuItem*>(item);
    if (!built || built->type != QLatin1String("add_current")) continue;
    menu->insertAction(item, key);
    key->setEnabled(item->isEnabled());
    menu->removeAction(item);
    item->deleteLater();
    return;
  }
}
