// Opening the drop-down, reading the speakers from the player, handing the reply to the rows,
// the refresh while open, and the mouse watch that closes it on a press outside.
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include "airplay/AirPlayMouseWatch.h"
#include "airplay/AirPlaySlider.h"
#include "airplay/airplayMenuContainer.h"
#include "bridge/ScriptOperations.h"
#include "platform/CooperativeThread.h"
#include "platform/ProgressWheel.h"
#include "platform/Timer.h"

// The reader's body: one read, and one more while a request came in meanwhile. It touches the
// drop-down only after checking that it still exists, since the player's answer may come after the
// drop-down (and the window) went away.
class AirPlayReader {
 public:
  static QCoro::Task<> Run(QPointer<airplayMenuContainer> owner) {
    do {
      owner->readAgain_ = false;
      const QByteArray reply = co_await _x_GetAirPlayProperties.Async();
      if (!owner) co_return;
      owner->StoreReply(reply);
    } while (owner->readAgain_);
  }
};

void airplayMenuContainer::ShowNow() {
  setVisible(true);
  setFocus(Qt::PopupFocusReason);
  iVolumeMouseDownState = AirPlayMouseWatch::NotSampled;
  StartMouseWatch();
  if (airplayData.isEmpty()) {
    prgWheel_->move(int(width() / 2.0 - prgWheel_->width() / 2.0), int(height() / 2.0 - prgWheel_->height() / 2.0));
    prgWheel_->setVisible(true);
    prgWheel_->raise();
    ReloadList();
  }
  tmrUpdate_->SetMode(Timer::ModeMultiple);
}

void airplayMenuContainer::ReloadList() {
  if (thdGetAirPlay_->State() != CooperativeThread::NotRunning) {
    readAgain_ = true;
    return;
  }
  thdGetAirPlay_->SetBody([this](CooperativeThread&) { return AirPlayReader::Run(QPointer(this)); });
  thdGetAirPlay_->Run();
}

void airplayMenuContainer::StoreReply(const QByteArray& reply) {
  airplayData = QString::fromUtf8(reply);
  tmrUpdateToNewAirPlayData_->SetMode(Timer::ModeSingle);
}

// An empty reply changes nothing on screen. bLoading holds for the whole filling, however it ends,
// so no value set here is sent back to the player and no later change is ignored.
void airplayMenuContainer::tmrUpdateToNewAirPlayData_Action(Timer*) {
  if (airplayData.isEmpty()) return;
  const AirPlayReply::Parsed parsed = AirPlayReply::Parse(airplayData);
  dictArray = parsed.records;
  bLoading = true;
  const auto loaded = qScopeGuard([this] { bLoading = false; });
  sldMasterVolume_->setValue(parsed.masterVolume);
  RenderLayout();
  prgWheel_->setVisible(false);
}

void airplayMenuContainer::tmrUpdate_Action(Timer*) {
  if (!isVisibleTo(parentWidget())) {
    tmrUpdate_->SetMode(Timer::ModeOff);
    return;
  }
  if (!bSliderIsDragging) ReloadList();
}

// The watch sees every press and release of the application while the drop-down is open.
void airplayMenuContainer::StartMouseWatch() {
  if (watching_) return;
  qApp->installEventFilter(this);
  watching_ = true;
  // The press that opened the drop-down may still be held.
  WatchMouse(QGuiApplication::mouseButtons() != Qt::NoButton, mapToGlobal(rect().center()));
}

void airplayMenuContainer::StopMouseWatch() {
  if (!watching_) return;
  qApp->removeEventFilter(this);
  watching_ = false;
}

bool airplayMenuContainer::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
  // The window's own copy of a press is not a widget's; a press a widget passes on to its parent
  // comes again, which the watch takes as the same look.
  if (!watched->isWidgetType()) return false;
  if (!isVisibleTo(parentWidget())) {
    StopMouseWatch();
    return false;
  }
  const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
  if (type == QEvent::MouseButtonPress) {
    WatchMouse(true, global);
  } else {
    // After the slider under the pointer has taken its release (and reported its new value).
    QTimer::singleShot(0, this, [this, global] { WatchMouse(false, global); });
  }
  return false;
}

void airplayMenuContainer::WatchMouse(bool buttonDown, QPoint global) {
  const QPoint at = parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
  const bool inside = AirPlayMouseWatch::Inside(geometry(), at);
  const AirPlayMouseWatch::Outcome out =
      AirPlayMouseWatch::Step(iVolumeMouseDownState, buttonDown, bSliderIsDragging, inside);
  iVolumeMouseDownState = out.state;
  if (out.endDrag) {
    bSliderIsDragging = false;
    tmrUpdate_->Reset();
    ReloadList();
  }
  if (out.close && HideVolumeMenu) HideVolumeMenu();
}
