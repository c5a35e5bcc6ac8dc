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
#include "mainwindow/shared/WindowServices.h"
#include "platform/ControlDesign.h"
#include "platform/VarnoliteWindow.h"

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
  in.bar = ControlDesign::WindowRect(laidOut.cPlaybackControls, w.Content());
  in.barVisible = !laidOut.cPlaybackControls->isHidden();
  in.player = ControlDesign::WindowRect(laidOut.cPlayer, w.Content());
  in.playerAlone = laidOut.cPlayer->parentWidget() == w.Content();
  in.navHeight = laidOut.nav->height();
  in.viewTop = laidOut.view->y();
  in.viewHeight = laidOut.view->height();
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
  const QRect viewRect = ControlDesign::WindowRect(laidOut.view, w.Content());
  const int height = foot < 0 ? ViewHeight() : foot - viewRect.top();
  SetWindowRect(laidOut.view, QRect(viewRect.left(), viewRect.top(), viewRect.width(), height));
}

void Frame::SetMidPoint(int x) { AlignControls(); }

// ---- The layout.

void Frame::AlignControls() {
  QWidget* window = w.Content();
  {
    // The window shows only the finished layout; drawing resumes however the layout ends.
    BrowserGlobal::ScreenUpdatesPause pause;
    const int vw = ViewWidth();
    SetWindowRect(laidOut.view, 0, 0, vw, laidOut.view->height());

    TakeOutOfContainer(laidOut.cMessage, window);
    const QRect message = FrameGeometry::MessageRect(int(myWidth), laidOut.view->width());
    SetWindowRect(laidOut.cMessage, message.left(), message.top(), message.width(), laidOut.cMessage->height());
    peers.FitMessageHeight();

    // The control bar and the view's height; what follows reads both.
    peers.UpdatePlayer(false);

    const FrameGeometry::Input in = GeometryInput();
    const bool sidebar = FrameGeometry::SidebarPresent(in);
    SetShown(laidOut.cBrowserResize, sidebar && !in.kioskMode);
    AlignBrowserPane();
    if (FrameGeometry::InfoPaneShown(in)) {
      AlignLyricsControls();
      SetShown(laidOut.cLyrics, true);
    } else {
      SetShown(laidOut.cLyrics, false);
    }
    SetShown(laidOut.cLyricsResize, in.browserOpen && in.showInfo && !in.kioskMode);
    if (sidebar && !in.kioskMode) {
      const FrameGeometry::Splitter splitter = FrameGeometry::BrowserSplitter(GeometryInput());
      SetWindowRect(laidOut.cBrowserResize, splitter.rect);
      laidOut.cBrowserResize->setCursor(SplitterCursor(splitter.eastWest));
      SetShown(laidOut.cBrowserResize, true);
    } else {
      SetShown(laidOut.cBrowserResize, false);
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
    if (laidOut.cBrowser->isHidden()) {
      for (QWidget* control : {static_cast<QWidget*>(laidOut.cBrowser), static_cast<QWidget*>(laidOut.editSearch),
                               static_cast<QWidget*>(laidOut.list), static_cast<QWidget*>(laidOut.nav)}) {
        control->setVisible(true);
      }
      if (!peers.BrowserDidOpen()) {
        peers.ArmBrowserFirstOpening();
      }
      if (w.Window().focusWidget() != laidOut.editSearch) laidOut.list->setFocus(Qt::OtherFocusReason);
    }
  } else if (!laidOut.cBrowser->isHidden()) {
    // The keys go back to the window's own handler at once: a hidden control keeping the focus
    // would take them (or pass it to another child that does not know the player's keys). The
    // window's own focus counts, not only the application's: a window that is not active (built
    // for kiosk mode and closed by it before it first shows, or behind the kiosk password window)
    // keeps its focused control for its next activation, hidden or not.
    QWidget* focus = w.Window().focusWidget();
    const bool browserHadFocus = focus && (focus == laidOut.editSearch || focus == laidOut.list ||
                                           focus == laidOut.nav || laidOut.cBrowser->isAncestorOf(focus));
    for (QWidget* control : {static_cast<QWidget*>(laidOut.editSearch), static_cast<QWidget*>(laidOut.list),
                             static_cast<QWidget*>(laidOut.nav), static_cast<QWidget*>(laidOut.cBrowser)}) {
      control->setVisible(false);
    }
    // An active window has passed the focus on to another child by now; an inactive one still
    // holds the hidden control.
    if (QWidget* now = w.Window().focusWidget(); browserHadFocus && now) now->clearFocus();
    // The browser's first opening waits for the pane to show again (it is armed then): a pane
    // closed at once (kiosk mode without the browser, at start) loads nothing nobody sees.
    peers.StopBrowserFirstOpening();
  }
}

// The overlays over the track view follow its size, not the interface scale.
void Frame::PlaceOverlays() {
  QWidget* window = w.Content();
  const int vw = ViewWidth();
  const int vh = ViewHeight();
  if (!laidOut.stStartupInfo->isHidden())
    SetWindowRect(laidOut.stStartupInfo, laidOut.view->x(), laidOut.view->y(), vw, vh);
  TakeOutOfContainer(laidOut.cBezel, window);
  SetWindowRect(laidOut.cBezel, FrameGeometry::BezelRect(vw, vh));
  SetWindowRect(laidOut.trackView, FrameGeometry::TrackViewRect(vw, vh));
  TakeOutOfContainer(laidOut.cRating, window);
  SetWindowRect(laidOut.cRating, FrameGeometry::RatingRect(vw, vh, peers.DisplayTextAlign()));
}

void Frame::AlignLyricsControls() {
  QWidget* pane = laidOut.cLyrics;
  TakeOutOfContainer(pane, w.Content());
  const FrameGeometry::LyricsLayout layout =
      FrameGeometry::AlignLyrics(GeometryInput(), BrowserGlobal::GetNavBarHeight(int(myWidth), int(myHeight)));
  if (layout.placeSplitter) {
    SetWindowRect(laidOut.cLyricsResize, layout.splitter.rect);
    laidOut.cLyricsResize->setCursor(SplitterCursor(layout.splitter.eastWest));
  }
  peers.SetLyricsInsets(layout.navHeight, layout.borderLeft, layout.borderBottom, layout.footerSpace);
  SetWindowRect(pane, layout.pane);
}

void Frame::AlignBrowserControls() {
  TakeOutOfContainer(laidOut.cBrowser, w.Content());
  // A layout pass in the middle of a click on the list (a resize settling) must not take the
  // keyboard away either: the rows would move under the pointer between the two clicks.
  const bool keyboard = BrowserPreferences::VirtualKeyboardAlwaysOn && peers.KeepsVirtualKeyboard();
  const FrameGeometry::BrowserLayout layout = FrameGeometry::AlignBrowser(
      GeometryInput(), BrowserGlobal::GetNavBarHeight(int(myWidth), int(myHeight)), keyboard);
  SetWindowRect(laidOut.cBrowser, layout.pane);
  SetWindowRect(laidOut.nav, layout.nav);
  peers.SetBrowserBorderLeft(layout.borderLeft);
  if (layout.keyboardShown) {
    SetWindowRect(laidOut.vKeyboard, layout.keyboard);
    peers.ShowVirtualKeyboard();
  } else {
    SetShown(laidOut.vKeyboard, false);
  }
  SetWindowRect(laidOut.list, layout.list);
  TakeOutOfContainer(laidOut.editSearch, w.Content());
}
