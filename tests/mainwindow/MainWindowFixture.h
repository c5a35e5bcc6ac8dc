#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "support/TestEnvironment.h"

// Each test gets a fresh main window; closing it counts a quit instead of ending the test program.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winMain::SetApplicationQuitting(false);
    winMain::SetQuitHandler([this] { ++quits; });
    window = winMain::Make();
  }
  void TearDown() override {
    winMain::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    winMain::SetQuitHandler(nullptr);
    winMain::SetApplicationQuitting(false);
  }

  // One status poll with its answer handled: the poll asks the player without waiting for it.
  bool PollStatus(bool forget = false) {
    window->nowPlaying().CheckID(forget);
    return TestEnvironment::WaitUntil([this] { return !window->nowPlaying().StatusPollInFlight(); }, 10000);
  }

  // The connection of `handler`, or null.
  const ControlDesign::Connection* ConnectionOf(const QString& handler) const {
    for (const auto& c : window->Connections()) {
      if (c.handler == handler) return &c;
    }
    return nullptr;
  }
  int Calls(const QString& handler) const {
    const auto* c = ConnectionOf(handler);
    return c ? c->calls : -1;
  }

  winMain* window = nullptr;
  int quits = 0;
};
