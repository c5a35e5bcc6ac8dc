#include "airplay/winVolume.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "airplay/AirPlayMouseWatch.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "controls/cImageButton.h"
#include "controls/cScalingSlider.h"
#include "platform/Dialogs.h"

namespace {
QPointer<winVolume> gInstance;
}

winVolume* winVolume::Instance(cImageButton* volumeButton) {
  if (!gInstance) gInstance = new winVolume(volumeButton);
  return gInstance;
}

winVolume* winVolume::Existing() { return gInstance; }

void winVolume::HideIfOpen() {
  if (gInstance) gInstance->setVisible(false);
}

QColor winVolume::DesignBackground() { return QColor(63, 63, 63); }
QColor winVolume::UnreadableBackground() { return QColor(153, 0, 0); }

int winVolume::VolumeFromReply(const QByteArray& text, bool answered) {
  if (!answered) return -1;
  bool ok = false;
  const double value = QString::fromUtf8(text).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return 0;
  return int(std::trunc(std::clamp(value, -1.0, 100.0)));
}

winVolume::winVolume(cImageButton* volumeButton) : QWidget(nullptr), button_(volumeButton) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setWindowTitle(QString());
  setFixedSize(300, 300);
  setAutoFillBackground(true);
  SetBackground(DesignBackground());
  sld_ = new cScalingSlider(this);
  sld_->setGeometry(0, 4, 300, 291);
  sld_->SetMinimum(0);
  sld_->SetMaximum(100);
  sld_->setFocusPolicy(Qt::NoFocus);
  connect(sld_, &cScalingSlider::ValueChanged, this, [this] { sld_ValueChanged(sld_); });
  Event_Open();
}

void winVolume::SetBackground(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
}

void winVolume::Event_Open() {
  setWindowOpacity(0.95);
  bMouseDownOnOpen = QGuiApplication::mouseButtons() != Qt::NoButton;
  bWatchForMouseDown = true;
  ReadVolume();  // runs on by itself; its task is not kept
  if (button_) {
    button_->Pressed = true;
    button_->ReDraw();
  }
  // The window's close rules see every press and release of the application.
  qApp->installEventFilter(this);
}

// The slider takes the player's volume when its answer comes; until then it is not sent.
QCoro::Task<> winVolume::ReadVolume() {
  const QPointer<winVolume> self(this);
  bLoading = true;
  const ScriptReply reply = co_await PlayerActionQueue::Call(_x_DoGetVolume);
  if (!self) co_return;
  iVolumeBackup = VolumeFromReply(reply.text, reply.answered);
  if (iVolumeBackup == -1) SetBackground(UnreadableBackground());
  sld_->SetValue(100 - iVolumeBackup);
  bLoading = false;
}

namespace {
// In turn with the other actions; a player that did not answer beeps when that is known.
QCoro::Task<> SendVolume(QVariantList arguments) {
  const ScriptReply reply = co_await PlayerActionQueue::Call(_x_DoSetVolume, std::move(arguments));
  if (!reply.answered) Dialogs::Beep();
}
}  // namespace

void winVolume::sld_ValueChanged(cScalingSlider* control) {
  if (bLoading) return;
  SendVolume(ScriptArguments::VolumeFromSlider(control->Value()));  // runs on by itself
  bWatchForMouseDown = false;
  // A change made without the mouse (by the keys or by code) closes once nothing is held.
  QTimer::singleShot(0, this, [this] { CloseIfButtonUp(); });
}

void winVolume::CloseIfButtonUp() {
  if (!bWatchForMouseDown && QGuiApplication::mouseButtons() == Qt::NoButton) close();
}

bool winVolume::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && watched->isWidgetType()) {
    WatchMouse(type == QEvent::MouseButtonPress, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
  }
  return false;
}

void winVolume::WatchMouse(bool buttonDown, QPoint global) {
  if (closed_) return;
  if (!bWatchForMouseDown) {
    // After a change of the slider: the release of the drag closes, wherever the pointer is.
    if (!buttonDown) close();
    return;
  }
  if (bMouseDownOnOpen) {
    if (!buttonDown) bMouseDownOnOpen = false;
    return;
  }
  if (!buttonDown) return;
  const QRect frame(mapToGlobal(QPoint(0, 0)), size());
  const QRect button = button_ ? QRect(button_->mapToGlobal(QPoint(0, 0)), button_->size()) : QRect();
  const bool inWindow = AirPlayMouseWatch::Inside(frame, global);
  const bool onButton = button_ && AirPlayMouseWatch::Inside(button, global);
  if (!inWindow && !onButton) close();
}

void winVolume::closeEvent(QCloseEvent* e) {
  if (!closed_) Event_Close();
  QWidget::closeEvent(e);
}

void winVolume::Event_Close() {
  closed_ = true;
  qApp->removeEventFilter(this);
  if (button_) {
    button_->Pressed = false;
    button_->ReDraw();
  }
}
