// The track view, the now-playing part's own display: its events, and what the other parts ask of
// it (its font, its fast drawing while the window changes size, the link line hidden with the
// pointer, its alignment, where its artwork lies).
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>

#include "controls/TrackInfoDisplay.h"
#include "core/GlobalModule_Menus.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/ControlDesign.h"
#include "platform/Graphics.h"

namespace {

// A click that asks for a contextual menu: the right button, or the left one with the Meta key.
bool LinkClickIsContextual() {
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  return buttons.testFlag(Qt::RightButton) ||
         (buttons.testFlag(Qt::LeftButton) && QGuiApplication::keyboardModifiers().testFlag(Qt::MetaModifier));
}

bool PopUpCopyLink() {
  QMenu menu;
  QAction* copy = menu.addAction(QStringLiteral("Copy Link"));
  return menu.exec(QCursor::pos()) == copy;
}

}  // namespace

void NowPlaying::trackView_PaintPostBuffer(TrackInfoDisplay* control, Graphics& g) {}

// Every link line stands for the current stream song's web page, whatever the line says.
bool NowPlaying::trackView_OpenLink(TrackInfoDisplay* control, int line, const QString& text, const QString& url) {
  if (ShellState::KioskMode) return false;
  if (LinkClickIsContextual()) {
    const bool copy = ChooseCopyLink ? ChooseCopyLink() : PopUpCopyLink();
    if (copy) SearchStream(true);
  } else {
    SearchStream(false);
  }
  return false;
}

void NowPlaying::SetDisplayFont(const QString& font) { trackView()->SetTextFont(font); }

// Each start marks the view's picture for drawing again at the new size; the end, only when fast
// drawing ran.
void NowPlaying::SetFastResize(bool fast) {
  if (fast || trackView()->FastResize()) trackView()->SetFastResize(fast);
}

void NowPlaying::ClearDisplayCache() { trackView()->ClearCache(); }

// The auto-hiding items show or hide with the pointer: a stream's link line with them, when the
// setting hides links.
void NowPlaying::AutoHideItemsShown(bool shown) {
  trackView()->unsetCursor();
  if (iTrackKind != 1) return;
  if (shown) {
    trackView()->SetHideWebsite(false);
  } else if (Preferences::AutoHideLinks) {
    trackView()->SetHideWebsite(true);
  }
}

int NowPlaying::DisplayTextAlign() const { return trackView()->TextAlign(); }

void NowPlaying::SwapDisplayTextAlign() { trackView()->SetTextAlign(1 - trackView()->TextAlign()); }

bool NowPlaying::PointIsOnArtwork(const QPoint& windowPoint) const {
  const QRect view = ControlDesign::WindowRect(trackView(), w.Content());
  return trackView()->MouseInAlbumArt(windowPoint.x() - view.left(), windowPoint.y() - view.top());
}

void NowPlaying::ShowDisplay() { trackView()->setVisible(true); }

void NowPlaying::DrawDisplayOnto(Graphics& face) {
  TrackInfoDisplay* track = trackView();
  const bool fast = track->FastResize();
  track->SetFastResize(false);
  if (!track->isHidden() && GlobalModule::WithinRect(track, 0, 0, face.Width(), face.Height()))
    track->Draw(face, -1, -1, -1, -1);
  track->SetFastResize(fast);
}
