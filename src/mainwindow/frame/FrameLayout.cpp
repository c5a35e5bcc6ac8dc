// The main window's layout: the geometry queries every painter reads and the placing of every
// visual control. The numbers come from FrameGeometry; this file only gathers and applies.
#include <QCursor>
#include <algorithm>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/BrowserGlobal.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/winMainBase.h"

namespace {

// Moves a control out of any container onto the window itself, keeping its own visibility flag
// (a change of parent hides a widget).
void TakeOutOfContainer(QWidget* control, QWidget* window) {
  if (control->parentWidget() == window) return;
  const QRect where = ControlDesign::WindowRect(control, window);
  const bool shown = !control->isHidden();
  control->setParent(window);
  control->setGeometry(where);
  control->setVisible(shown);
}

void SetShown(QWidget* control, bool shown) {
  if (control->isHidden() == shown) control->setVisible(shown);
}

Qt::CursorShape SplitterCursor(bool eastWest) { return eastWest ? Qt::SplitHCursor : Qt::SplitVCursor; }

}  // namespace

// ---- Geometry queries.

FrameGeometry::Input Frame::GeometryInput() const {
  FrameGeometry::Input in;
  in.myWidth = int(myWidth);
  in.myHeight = int(myHeight);
  in.windowWidth = w.Content()->width();
  in.windowHeight = w.Content()->height();
  in.storedOrientation = BrowserPreferences::Orientation;
  in.browserOpen = GlobalModule::BrowserOpen;
  in.showInfo = Preferences::ShowInfo;
  in.kioskMode = ShellState::KioskMode;
  in.kioskAllowInfo = Preferences::KioskAllowInfo;
  in.shareHorizontal = Preferences::BrowserOrientationHorizontal;
  in.shareVertical = Preferences::BrowserOrientationVertical;
  in.viewInfoHeight = Preferences::ViewInfoHeight;
  in.viewInfoWidth = Preferences::ViewInfoWidth;
  in.animSidebarAll = bDoingAnimSidebarAll;
  in.animSidebarAllStage = dSidebarAnimAllStage;
  in.animSidebarStack = bDoingAnimSidebarStack;
  in.animSidebarStackValue = dSidebarAnimStack;
  in.bar = ControlDesign::WindowRect(w.cPlaybackControls(), w.Content());
  in.barVisible = !w.cPlaybackControls()->isHidden();
  in.player = ControlDesign::WindowRect(w.cPlayer(), w.Content());
  in.playerAlone = w.cPlayer()->parentWidget() == w.Content();
  in.navHeight = w.nav()->height();
  in.viewTop = w.view()->y();
  in.viewHeight = w.view()->height();
  return in;
}

int Frame::BrowserOrientation() const { return FrameGeometry::BrowserOrientation(GeometryInput()); }
int Frame::ViewWidth() const { return FrameGeometry::ViewWidth(GeometryInput()); }
int Frame::ViewHeight() const { return FrameGeometry::ViewHeight(GeometryInput()); }
int Frame::GetFooterHeight(bool freeWhenHidden) const {
  return FrameGeometry::FooterHeight(GeometryInput(), freeWhenHidden);
}
double Frame::PullInfoWidth() const { return FrameGeometry::PullInfoWidth(GeometryInput()); }
double Frame::PullInfoHeight() const { return FrameGeometry::PullInfoHeight(GeometryInput()); }
int Frame::InfoX() const { return FrameGeometry::InfoX(GeometryInput()); }
int Frame::InfoY() const { return FrameGeometry::InfoY(GeometryInput()); }
int Frame::InfoWidth() const { return FrameGeometry::InfoWidth(GeometryInput()); }
int Frame::InfoHeight() const { return FrameGeometry::InfoHeight(GeometryInput()); }

// ---- Placing.

void Frame::SetWindowRect(QWidget* control, int left, int top, int width, int height) {
  ControlDesign::PlaceInWindowCoordinates(control, w.Content(),
                                          QRect(left, top, std::max(width, 0), std::max(height, 0)));
}

void Frame::SetWindowRect(QWidget* control, const QRect& rect) {
  SetWindowRect(control, rect.left(), rect.top(), rect.width(), rect.height());
}

void Frame::FitViewTo(int foot) {
  const QRect viewRect = ControlDesign::WindowRect(w.view(), w.Content());
  const int height = foot < 0 ? ViewHeight() : foot - viewRect.top();
  SetWindowRect(w.view(), QRect(viewRect.left(), viewRect.top(), viewRect.width(), height));
}

void Frame::SetMidPoint(int x) { AlignControls(); }

// ---- The layout.

void Frame::AlignControls() {
  QWidget* window = w.Content();
  {
    // The window shows only the finished layout; drawing resumes however the layout ends.
    BrowserGlobal::ScreenUpdatesPause pause;
    const int vw = ViewWidth();
    SetWindowRect(w.view(), 0, 0, vw, w.view()->height());

    TakeOutOfContainer(w.cMessage(), window);
    const QRect message = FrameGeometry::MessageRect(int(myWidth), w.view()->width());
    SetWindowRect(w.cMessage(), message.left(), message.top(), message.width(), w.cMessage()->height());
    w.cMessage()->UpdateHeight();

    // The control bar and the view's height; what follows reads both.
    peers.UpdatePlayer(false);

    const FrameGeometry::Input in = GeometryInput();
    const bool sidebar = FrameGeometry::SidebarPresent(in);
    SetShown(w.cBrowserResize(), sidebar && !in.kioskMode);
    AlignBrowserPane();
    if (FrameGeometry::InfoPaneShown(in)) {
      AlignLyricsControls();
      SetShown(w.cLyrics(), true);
    } else {
      SetShown(w.cLyrics(), false);
    }
    SetShown(w.cLyricsResize(), in.browserOpen && in.showInfo && !in.kioskMode);
    if (sidebar && !in.kioskMode) {
      const FrameGeometry::Splitter splitter = FrameGeometry::BrowserSplitter(GeometryInput());
      SetWindowRect(w.cBrowserResize(), splitter.rect);
      w.cBrowserResize()->setCursor(SplitterCursor(splitter.eastWest));
      SetShown(w.cBrowserResize(), true);
    } else {
      SetShown(w.cBrowserResize(), false);
    }
    iBorder = FrameGeometry::kBorder;
    PlaceOverlays();
  }
  peers.UpdateRatingShown();
}

// The browser pane's controls show when the pane opens and hide when it closes; only that change
// moves the focus and arms the browser's first opening, not the layouts of an animation after it.
void Frame::AlignBrowserPane() {
  if (GlobalModule::BrowserOpen) {
    AlignBrowserControls();
    if (w.cBrowser()->isHidden()) {
      for (QWidget* control : {static_cast<QWidget*>(w.cBrowser()), static_cast<QWidget*>(w.editSearch()),
                               static_cast<QWidget*>(w.list()), static_cast<QWidget*>(w.nav())}) {
        control->setVisible(true);
      }
      if (!peers.BrowserDidOpen()) {
        w.tmrBrowserOpenDelay()->SetPeriod(100);
        w.tmrBrowserOpenDelay()->SetMode(Timer::ModeMultiple);
      }
      if (w.focusWidget() != w.editSearch()) w.list()->setFocus(Qt::OtherFocusReason);
    }
  } else if (!w.cBrowser()->isHidden()) {
    // The keys go back to the window's own handler at once: a hidden control keeping the focus
    // would take them (or pass it to another child that does not know the player's keys). The
    // window's own focus counts, not only the application's: a window that is not active (built
    // for kiosk mode and closed by it before it first shows, or behind the kiosk password window)
    // keeps its focused control for its next activation, hidden or not.
    QWidget* focus = w.focusWidget();
    const bool browserHadFocus = focus && (focus == w.editSearch() || focus == w.list() || focus == w.nav() ||
                                           w.cBrowser()->isAncestorOf(focus));
    for (QWidget* control : {static_cast<QWidget*>(w.editSearch()), static_cast<QWidget*>(w.list()),
                             static_cast<QWidget*>(w.nav()), static_cast<QWidget*>(w.cBrowser())}) {
      control->setVisible(false);
    }
    // An active window has passed the focus on to another child by now; an inactive one still
    // holds the hidden control.
    if (QWidget* now = w.focusWidget(); browserHadFocus && now) now->clearFocus();
    // The browser's first opening waits for the pane to show again (it is armed then): a pane
    // closed at once (kiosk mode without the browser, at start) loads nothing nobody sees.
    w.tmrBrowserOpenDelay()->SetMode(Timer::ModeOff);
  }
}

// The overlays over the track view follow its size, not the interface scale.
void Frame::PlaceOverlays() {
  QWidget* window = w.Content();
  const int vw = ViewWidth();
  const int vh = ViewHeight();
  if (!w.stStartupInfo()->isHidden()) SetWindowRect(w.stStartupInfo(), w.view()->x(), w.view()->y(), vw, vh);
  TakeOutOfContainer(w.cBezel(), window);
  SetWindowRect(w.cBezel(), FrameGeometry::BezelRect(vw, vh));
  SetWindowRect(w.trackView(), FrameGeometry::TrackViewRect(vw, vh));
  TakeOutOfContainer(w.cRating(), window);
  SetWindowRect(w.cRating(), FrameGeometry::RatingRect(vw, vh, w.trackView()->TextAlign()));
}

void Frame::AlignLyricsControls() {
  cLyricsView* pane = w.cLyrics();
  TakeOutOfContainer(pane, w.Content());
  const FrameGeometry::LyricsLayout layout =
      FrameGeometry::AlignLyrics(GeometryInput(), BrowserGlobal::GetNavBarHeight(int(myWidth), int(myHeight)));
  if (layout.placeSplitter) {
    SetWindowRect(w.cLyricsResize(), layout.splitter.rect);
    w.cLyricsResize()->setCursor(SplitterCursor(layout.splitter.eastWest));
  }
  pane->NavHeight = layout.navHeight;
  SetWindowRect(pane, layout.pane);
  pane->BorderLeft = layout.borderLeft;
  pane->BorderBottom = layout.borderBottom;
  pane->FooterSpace = layout.footerSpace;
}

void Frame::AlignBrowserControls() {
  TakeOutOfContainer(w.cBrowser(), w.Content());
  // A layout pass in the middle of a click on the list (a resize settling) must not take the
  // keyboard away either: the rows would move under the pointer between the two clicks.
  const bool keyboard = BrowserPreferences::VirtualKeyboardAlwaysOn && peers.KeepsVirtualKeyboard();
  const FrameGeometry::BrowserLayout layout = FrameGeometry::AlignBrowser(
      GeometryInput(), BrowserGlobal::GetNavBarHeight(int(myWidth), int(myHeight)), keyboard);
  SetWindowRect(w.cBrowser(), layout.pane);
  SetWindowRect(w.nav(), layout.nav);
  w.list()->BorderLeft = layout.borderLeft;
  if (layout.keyboardShown) {
    SetWindowRect(w.vKeyboard(), layout.keyboard);
    // The selection starts on the bottom row only when the keyboard appears.
    if (w.vKeyboard()->isHidden()) {
      w.vKeyboard()->SelectBottomRow();
      w.vKeyboard()->setVisible(true);
    }
  } else {
    SetShown(w.vKeyboard(), false);
  }
  SetWindowRect(w.list(), layout.list);
  w.nav()->BorderLeft = w.list()->BorderLeft;
  TakeOutOfContainer(w.editSearch(), w.Content());
}
