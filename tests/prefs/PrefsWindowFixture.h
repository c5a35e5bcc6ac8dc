#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "prefs/winPreferences.h"
#include "support/TestEnvironment.h"

// Each test gets a fresh preferences window, deleted afterwards.
class PrefsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window opens on the pane stored last: General here.
    TestEnvironment::ResetSettingsToDefaults();
    window = winPreferences::Instance();
  }
  void TearDown() override {
    winPreferences::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // How often the handler ran, over all its connections; -1 when it has none.
  int Calls(const QString& handler) const {
    int calls = -1;
    for (const auto& c : window->Connections()) {
      if (c.handler == handler) calls = qMax(calls, 0) + c.calls;
    }
    return calls;
  }

  // The page of `view` the control sits on, or -1 when it sits on the window itself.
  int PageOf(const QWidget* control) const {
    for (int p = 0; p < window->view()->PanelCount(); ++p) {
      if (window->view()->Page(p)->isAncestorOf(control)) return p;
    }
    return -1;
  }

  winPreferences* window = nullptr;
};
