// The rating stars of the now-playing view: when they show, when they may be changed, a press and
// a drag on them, and writing the rating to the player with the rating menu following.
#include <QAction>
#include <QPointer>
#include <QSize>
#include <QUrl>

#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/RateControl.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "mainwindow/playerbar/PlayerBar.h"
#include "mainwindow/playerbar/PlayerBarLogic.h"
#include "mainwindow/shared/FramePointer.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/UrlOpener.h"
#include "platform/VarnoliteWindow.h"

bool PlayerBar::RatingVisible() {
  if (Preferences::AutoHideRating && !framePart.Layout().bShowAutoHideItems) return false;
  const auto& track = peers.Track();
  if (track.que.rating.isEmpty()) return false;
  // An ordinary stream has no rating of its own to show.
  if (!(peers.IsRadioParadise() || track.iTrackKind != 1 || track.que.ratingCalculated)) return false;
  const QSize view = peers.ViewSize();
  const int vw = view.width();
  if (view.height() <= 2 || vw <= 2) return false;
  const QRect stars = cRating()->geometry();
  return stars.left() + stars.width() < vw * 0.65 || stars.left() > vw * 0.35;
}

// Only a file of the user's own library, and never in kiosk mode.
bool PlayerBar::CanRate() { return !ShellState::KioskMode && peers.Track().iTrackKind == 0; }

bool PlayerBar::cRating_MouseDown(RateControl* control, int x, int y) {
  const auto& track = peers.Track();
  if (ShellState::KioskMode) {
    ShowBezel(16, -1);
  } else if (track.iTrackKind == 1) {
    if (peers.IsRadioParadise() || track.que.ratingCalculated) {
      OpenStationPage();
    } else {
      ShowBezel(17, -1);
    }
  } else if (CanRate()) {
    // The stars follow the pointer while the button is held; the release sends the rating.
    control->ClickAt(x, y, false);
    bRatingPressed = true;
    peers.BeginMouseDrag(control, [this] { MouseDrag_Rating(); });
  }
  // A CD or shared track cannot be rated: its press changes nothing. No press is ever taken.
  return false;
}

// The page where a station's listeners rate its songs. Only a web address is handed to the
// desktop: a stream's page comes from the station, and anything else could start a program.
void PlayerBar::OpenStationPage() {
  const QString address = peers.StreamURL();
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return;
  UrlOpener::Open(url);
}

// The press's release, wherever the pointer went: the final value under it is sent.
void PlayerBar::cRating_Released(int x, int y) {
  if (!bRatingPressed) return;
  bRatingPressed = false;
  if (CanRate()) cRating()->ClickAt(x, y, true);
}

void PlayerBar::MouseDrag_Rating() {
  if (!CanRate()) return;
  const QPoint p = cRating()->mapFromGlobal(FramePointer::Position());
  cRating()->ClickAt(p.x(), p.y(), !FramePointer::ButtonDown());
}

void PlayerBar::cRating_Changed(RateControl* control) {
  // While a press is held the stars only preview the value: its release sends it, once.
  if (!bRatingPressed && !FramePointer::ButtonDown()) SetRating(control->Rating);
}

bool PlayerBar::cRating_AllowChange(RateControl* control) {
  const auto& track = peers.Track();
  return CanRate() || peers.IsRadioParadise() || (track.iTrackKind == 1 && track.que.ratingCalculated);
}

void PlayerBar::cRating_MouseEnter(RateControl* control) {
  if (peers.IsRadioParadise()) {
    control->setCursor(Qt::PointingHandCursor);
  } else {
    control->unsetCursor();
  }
}

// The control never raises it.
void PlayerBar::cRating_NeedsRedraw(RateControl* control) {
  peers.RenderRect(control->x(), control->y(), control->width(), control->height());
}

void PlayerBar::SetRating(qint64 rating) {
  WriteRating(rating);  // runs on by itself; its task is not kept
}

// The stars already show the new rating; the player's answer may take it back. The window runs
// on meanwhile.
QCoro::Task<> PlayerBar::WriteRating(qint64 rating) {
  const QPointer<QWidget> window(&w.Window());
  const ScriptReply reply = co_await PlayerActionQueue::Call(
      _x_DoSetRating, ScriptArguments::Rating(int(rating), peers.Track().sCurrentTrackID));
  if (!window) co_return;
  qint64 target = rating;
  if (QString::fromUtf8(reply.text) == QLatin1String("false")) {
    // Refused: the stars go back to the player's own rating.
    ShowBezel(15, -1);
    framePart.StopMouseDrag();
    target = PlayerBarLogic::ReplyInteger(peers.Track().que.rating).value_or(0);
  }
  RateControl* stars = cRating();
  if (stars->Rating != target) {
    stars->Rating = int(target);
    peers.RenderRect(stars->x(), stars->y(), stars->width(), stars->height());
  }
  UpdateRatingMenuToControl();
}

void PlayerBar::UpdateRatingMenuToControl() {
  const int marked = PlayerBarLogic::RatingMenuIndex(cRating()->Rating);
  for (int n = 0; n <= 5; ++n) {
    if (QAction* item = w.FileRatingStar(n)) item->setChecked(n == marked);
  }
}
