// The main window's menus of links, tunemarks and recent tracks.
#include "tunemarks/TunemarksPane.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <utility>

#include "controls/cImageButton.h"
#include "core/BundlePictures.h"
#include "core/GlobalModule_Menus.h"
#include "core/GlobalModule_System.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/Preferences.h"
#include "platform/Graphics.h"
#include "tunemarks/LinkManager_Menus.h"
#include "tunemarks/MenuPlacement.h"
#include "tunemarks/TunemarkManager_Menus.h"

namespace {

// The pane of the window there is, or null.
TunemarksPane* gCurrent = nullptr;

QIcon ToIcon(const PicturePtr& picture) { return picture ? QIcon(QPixmap::fromImage(picture->Composite())) : QIcon(); }

}  // namespace

TunemarksPane::TunemarksPane(std::unique_ptr<TunemarksWindow> window) : window_(std::move(window)), w(*window_) {
  gCurrent = this;
  // Built ahead, so an opening finds it made. One menu serves both placements, with "Add Tunemark"
  // moved to the end it needs.
  keptTunemarksMenu = new QMenu(QStringLiteral("Tunemarks"), &w.Widget());
  TunemarkManager::KeepTunemarksMenuReady(keptTunemarksMenu, false, false);
}

TunemarksPane::~TunemarksPane() {
  if (gCurrent == this) gCurrent = nullptr;
}

TrackInfo TunemarksPane::SongOnDisplay() { return gCurrent ? gCurrent->w.SongOnDisplay() : TrackInfo(); }

bool TunemarksPane::PlayingASong() { return gCurrent && gCurrent->w.PlayingASong(); }

bool TunemarksPane::DisplayingNoTrack() { return !gCurrent || gCurrent->w.DisplayingNoTrack(); }

bool TunemarksPane::WindowActive() { return gCurrent && gCurrent->w.Active(); }

QWidget* TunemarksPane::DialogParent() { return gCurrent ? &gCurrent->w.Widget() : nullptr; }

PicturePtr TunemarksPane::MenuIcon(const PicturePtr& source) {
  if (!source) return nullptr;
  PicturePtr icon = ImagePlayEffectsLibrary::Frame(source, 10, Color::Rgb(255, 255, 255));
  icon = ImagePlayEffectsLibrary::Resize(icon, 16, 16, 2);
  const PicturePtr mask = icon->Mask();
  mask->Surface().DrawPicture(ImagePlayEffectsLibrary::Blur(icon, 1.0, 1, 1, true), 0, 0);
  ImagePlayEffectsLibrary::Contrast(mask, 100.0, 255);
  return icon;
}

bool TunemarksPane::ButtonShown(const cImageButton* button) const { return button && button->isVisibleTo(&w.Widget()); }

MenuPlacement TunemarksPane::Place(cImageButton* control, int roomNeeded) const {
  const QRect button(control->mapToGlobal(QPoint(0, 0)), control->size());
  return MenuPlacement::Place(button, MenuPlacement::ScreenFrameOf(&w.Widget()), roomNeeded,
                              GlobalModule::DisplayFullscreen(), QCursor::pos().y());
}

void TunemarksPane::PopUp(QMenu* menu, const MenuPlacement& placement) {
  // The chosen item has done its work (or set its timer) by the time exec returns; the menu is
  // released from the event loop, never from inside one of its own items' handlers.
  menu->exec(placement.TopLeftFor(menu->sizeHint()));
  GlobalModule::DemolishMenu(menu, true);
}

void TunemarksPane::cTunemarkMenu_Action(cImageButton* control) {
  const MenuPlacement placement = Place(control, kTunemarkMenuRoom);
  // Kept for the next opening: the chosen item has set its timer by the time exec returns.
  QMenu* menu = TunemarksMenu(placement.addAtEnd);
  menu->exec(placement.TopLeftFor(menu->sizeHint()));
}

QMenu* TunemarksPane::TunemarksMenu(bool addAtEnd) {
  if (!keptTunemarksMenu) keptTunemarksMenu = new QMenu(QStringLiteral("Tunemarks"), &w.Widget());
  TunemarkManager::RenderTunemarksMenu(keptTunemarksMenu, addAtEnd, false);
  return keptTunemarksMenu;
}

void TunemarksPane::cRecentMenu_Action(cImageButton* control) {
  const MenuPlacement placement = Place(control, kRecentMenuRoom);
  auto* menu = new QMenu(&w.Widget());
  TunemarkManager::RenderRecentMenu(menu, false);
  PopUp(menu, placement);
}

void TunemarksPane::cLinkMenu_Action(cImageButton* control) {
  const MenuPlacement placement = Place(control, kLinkMenuRoom);
  PopUp(BuildLinkMenu(placement.addAtEnd), placement);
}

QMenu* TunemarksPane::BuildLinkMenu(bool addAtEnd) {
  auto* menu = new QMenu(&w.Widget());
  LinkManager::AddLinkMenus(menu, true, true, true);
  const bool showTunemarks = !Preferences::ViewTunemarks || !ButtonShown(controls_.cTunemarkMenu);
  const bool showRecent = !Preferences::ViewRecent || !ButtonShown(controls_.cRecentMenu);
  if (showTunemarks || showRecent) menu->addSeparator();
  if (showRecent) {
    auto* recent = new QMenu(QStringLiteral("Last 10"), menu);
    if (!pMenuIconLast10) pMenuIconLast10 = MenuIcon(_x_LargeClock::LargeClock());
    recent->setIcon(ToIcon(pMenuIconLast10));
    TunemarkManager::RenderRecentMenu(recent, false);
    menu->addMenu(recent);
  }
  if (showTunemarks) {
    // The pane's kept menu: taking the links menu apart leaves it, as the pane holds it.
    QMenu* tunemarks = TunemarksMenu(addAtEnd);
    if (!pMenuIconTuneMarks) pMenuIconTuneMarks = MenuIcon(_x_BrowserHeart::BrowserHeart());
    tunemarks->setIcon(ToIcon(pMenuIconTuneMarks));
    menu->addMenu(tunemarks);
  }
  return menu;
}
