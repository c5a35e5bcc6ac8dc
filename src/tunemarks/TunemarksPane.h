#pragma once
#include <QRect>
#include <functional>
#include <utility>

#include "core/TrackInfo.h"
#include "tunemarks/TunemarksPaneState.h"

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
  // What the window that builds the pane hands it: itself (the menus' parent, whose screen they
  // open on) and whether its own Tunemarks and recent-tracks buttons show, asked as each menu is
  // built since the buttons come after the pane; and for the tunemarks and links, the song on
  // display, whether a song (not a station's break) plays, whether no track is on display, and
  // whether the window is the active one.
  struct Window {
    QWidget& widget;
    std::function<bool()> tunemarkButtonShown;
    std::function<bool()> recentButtonShown;
    std::function<TrackInfo()> songOnDisplay;
    std::function<bool()> playingASong;
    std::function<bool()> displayingNoTrack;
    std::function<bool()> active;
  };
  // The pane hands itself to the tunemarks and links as it is built, and takes itself back as it
  // goes.
  explicit TunemarksPane(Window window);
  ~TunemarksPane();
  const State& state() const { return *this; }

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

  Window w;
  friend struct PartTestAccess;
};
