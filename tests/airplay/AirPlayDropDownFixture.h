#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>
#include <functional>

#include "airplay/AirPlaySlider.h"
#include "airplay/airplayMenuContainer.h"
#include "platform/CheckBox.h"
#include "platform/ScriptRunner.h"
#include "platform/Timer.h"
#include "support/TestEnvironment.h"

// The drop-down alone in a window of its own, against a fake player that answers the device list
// with `reply` and records every command sent.
class AirPlayDropDown : public ::testing::Test {
 protected:
  // Three speakers that play audio, the second not selected: volumes 40, 55 and 80, master 60.
  static QString ThreeSpeakers() {
    return QStringLiteral(
        "<masterVolume>60</masterVolume><idList>d1</>d2</>d3</idList><nameList>Computer</>Kitchen</>Den</nameList>"
        "<supportsAudioList>true</>true</>true</supportsAudioList><availableList>true</>true</>true</availableList>"
        "<selectedList>true</>false</>true</selectedList><soundVolumeList>40</>55</>80</soundVolumeList>");
  }

  void SetUp() override {
    previousFake = ScriptRunner::SetFake([this](const QString& operation, const QVariantList& args) {
      if (operation == QLatin1String("GetAirPlayProperties")) {
        ++reads;
        if (duringRead) duringRead();
        return ScriptReply{reply.toUtf8(), true};
      }
      if (operation == QLatin1String("SetAirPlayProperties")) {
        sent << args.value(0).toString();
        return ScriptReply{setReply, setAnswered};
      }
      return ScriptReply{};
    });
    TestEnvironment::ClearRecordedDialogs();
    host.resize(600, 400);
    menu = new airplayMenuContainer(&host);
    menu->setGeometry(100, 200, 252, 103);
    menu->hide();
    menu->HideVolumeMenu = [this] {
      ++closes;
      menu->hide();
    };
    menu->ResetIdleTimer = [this] { ++idles; };
  }
  void TearDown() override { ScriptRunner::SetFake(previousFake); }

  // A read and its hand-over, without waiting for the hand-over timer.
  void Load(const QString& text) {
    reply = text;
    menu->ReloadList();
    menu->tmrUpdateToNewAirPlayData_Action(menu->tmrUpdateToNewAirPlayData());
  }
  // Send timer ticks until it stops.
  void Flush() {
    for (int i = 0; i < 20 && menu->tmrSendProperty()->Mode() != Timer::ModeOff; ++i) {
      menu->tmrSendProperty_Action(menu->tmrSendProperty());
    }
  }
  std::vector<int> RowValues() const {
    std::vector<int> values;
    for (int k = 1; k <= menu->ControlCount; ++k) values.push_back(menu->sldDeviceVolume(k)->value());
    return values;
  }

  ScriptRunner::Fake previousFake;
  QString reply;
  QByteArray setReply = QByteArrayLiteral("true");
  bool setAnswered = true;
  int reads = 0;
  std::function<void()> duringRead;  // runs while a read waits for the player
  QStringList sent;
  int closes = 0;
  int idles = 0;
  QWidget host;
  airplayMenuContainer* menu = nullptr;
};
