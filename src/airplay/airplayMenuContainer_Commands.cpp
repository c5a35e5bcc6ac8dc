// What the user does in the drop-down becomes commands for the player; the sliders are kept in
// step until the speakers are read again.
#include <QScopeGuard>

#include "airplay/AirPlayLinking.h"
#include "airplay/AirPlaySlider.h"
#include "airplay/airplayMenuContainer.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/TextHelpers.h"
#include "platform/CheckBox.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

void airplayMenuContainer::chkDevice_Action(CheckBox* control) {
  const int k = RowOf(control);
  if (bLoading || k < 1) return;
  sldDeviceVolume(k)->setVisible(control->Value());
  SetProperties(k, QStringLiteral("selected"), control->Value());
}

void airplayMenuContainer::sldDeviceVolume_ValueChanged(AirPlaySlider* control) {
  const int k = RowOf(control);
  if (bLoading || k < 1) return;
  volumeList[k - 1] = control->value();
  SetProperties(k, QStringLiteral("volume"), control->value());
}

bool airplayMenuContainer::sldDeviceVolume_MouseDown(AirPlaySlider*, int, int) {
  bSliderIsDragging = true;
  return false;
}

void airplayMenuContainer::sldMasterVolume_ValueChanged(AirPlaySlider* control) {
  if (bLoading) return;
  SetProperties(-1, QStringLiteral("volume"), control->value());
}

// Called before the press moves the slider: the value the drag scales from.
bool airplayMenuContainer::sldMasterVolume_MouseDown(AirPlaySlider* control, int, int) {
  bSliderIsDragging = true;
  volumeMaster = control->value();
  return false;
}

void airplayMenuContainer::SetProperties(int index, const QString& property, const QVariant& value) {
  Idle();
  const QString target = index >= 1 ? idList.value(index - 1) : QStringLiteral("master");
  const bool selection = Text::Equals(property, u"selected");
  const QVariantList command = selection ? ScriptArguments::AirPlaySelected(target, value.toBool())
                                         : ScriptArguments::AirPlayVolume(target, value.toInt());
  queue_.Put(target, property, command.value(0).toString());
  propertiesToSend = queue_.Front();
  if (tmrSendProperty_->Mode() == Timer::ModeOff) {
    tmrSendProperty_->SetPeriod(100);
    tmrSendProperty_->SetMode(Timer::ModeMultiple);
    SendPropertyNow();
  }
  tmrUpdate_->Reset();
  if (selection) {
    ReloadList();
    return;
  }
  bLoading = true;
  const auto linked = qScopeGuard([this] { bLoading = false; });
  LinkSliders(index);
}

void airplayMenuContainer::LinkSliders(int index) {
  if (index >= 1) {
    sldMasterVolume_->setValue(AirPlayLinking::Loudest(volumeList));
    return;
  }
  const auto scaled = AirPlayLinking::Scaled(volumeList, sldMasterVolume_->value(), volumeMaster);
  if (!scaled) return;
  for (size_t j = 0; j < scaled->size() && j < rows_.size(); ++j) rows_[j].slider->setValue((*scaled)[j]);
}

namespace {
// In turn with the other actions, without holding the window: a refusal or no answer beeps when
// the answer comes. Nothing of the menu is touched then, as it may have gone.
QCoro::Task<> SendProperty(QString command) {
  QVariantList arguments{command};  // not braced inside the co_await: g++ 12 cannot compile that
  const ScriptReply reply = co_await PlayerActionQueue::Call(_x_SetAirPlayProperties, std::move(arguments));
  if (!reply.answered || Text::Equals(QString::fromUtf8(reply.text), u"err")) Dialogs::Beep();
}
}  // namespace

// One command per call: the oldest waiting one. Each is tried once; a refusal or no answer beeps.
void airplayMenuContainer::SendPropertyNow() {
  const std::optional<QString> command = queue_.Take();
  propertiesToSend = queue_.Front();
  if (!command) {
    tmrSendProperty_->SetMode(Timer::ModeOff);
    return;
  }
  SendProperty(*command);  // runs on by itself; its task is not kept
}

void airplayMenuContainer::tmrSendProperty_Action(Timer*) { SendPropertyNow(); }
