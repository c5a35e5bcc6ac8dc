#pragma once
#include <QRect>
#include <memory>

#include "core/TrackInfo.h"
#include "tunemarks/TunemarksControls.h"
#include "tunemarks/TunemarksPaneState.h"
#include "tunemarks/TunemarksWindow.h"

class cImageButton;
class QMenu;
class QWidget;
struct MenuPlacement;
struct PartTestAccess;

// The main window's menus of links, tunemarks and recent tracks: each of the control bar's three
// buttons pops up a menu built afresh, which is taken apart as soon as it closes; but the Tunemarks
// menu (the button's own, and the links menu's submenu) is kept built and rebuilt only when the
// tunemarks or what their entries show change, keeping the groups of older tunemarks a user opened.
class TunemarksPane : private TunemarksPaneState {
 public:
  using State = TunemarksPaneState;
  // The window hands what the pane asks of it as it builds the pane. The pane hands itself to the
  // tunemarks and links as it is built, and takes itself back as it goes.
  explicit TunemarksPane(std::unique_ptr<TunemarksWindow> window);
  ~TunemarksPane();
  TunemarksPane(const TunemarksPane&) = delete;
  TunemarksPane& operator=(const TunemarksPane&) = delete;
  const State& state() const { return *this; }
  // The window hands the pane its own buttons once it has built them.
  void TakeControls(const TunemarksControls& controls) { controls_ = controls; }

  // What the tunemarks and links ask of the window there is. Without one no song is on display,
  // none plays, and a question is a box of its own (no parent).
  static TrackInfo SongOnDisplay();
  static bool PlayingASong();
  static bool DisplayingNoTrack();
  static bool WindowActive();
  static QWidget* DialogParent();

  void cLinkMenu_Action(cImageButton* control);
  void cTunemarkMenu_Action(cImageButton* control);
  void cRecentMenu_Action(cImageButton* control);

  // The links button's menu as it would pop up now, with its "Last 10" and "Tunemarks" submenus
  // where their own buttons are not offered; the caller owns it.
  QMenu* BuildLinkMenu(bool addAtEnd);
  // The Tunemarks menu as it would pop up now, brought up to date; the pane owns it.
  QMenu* TunemarksMenu(bool addAtEnd);
  // The same menu as it stands, built ahead or still being built.
  QMenu* KeptTunemarksMenu() const { return keptTunemarksMenu; }

  // A submenu icon: the picture framed in white, fitted into 16 x 16, the white made transparent.
  static PicturePtr MenuIcon(const PicturePtr& source);

 private:
  MenuPlacement Place(cImageButton* control, int roomNeeded) const;
  // Shows the menu until it closes, then takes it apart.
  void PopUp(QMenu* menu, const MenuPlacement& placement);

  // Whether the pane's own button shows on the control bar; none handed counts as hidden.
  bool ButtonShown(const cImageButton* button) const;

  std::unique_ptr<TunemarksWindow> window_;
  TunemarksWindow& w;
  TunemarksControls controls_;
  friend struct PartTestAccess;
};
