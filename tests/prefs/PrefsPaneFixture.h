#pragma once
#include "prefs/PrefsFrameFixture.h"
#include "support/TestEnvironment.h"

// The panes' own load and save steps against a recording host; dialogs are recorded.
class PrefsPaneTest : public PrefsFrameTest {
 protected:
  void SetUp() override {
    PrefsFrameTest::SetUp();
    panes.reset();
    TestEnvironment::ClearRecordedDialogs();
    TestEnvironment::SetQuestionAnswer(0);
  }
  void TearDown() override {
    TestEnvironment::SetQuestionAnswer(0);
    PrefsFrameTest::TearDown();
  }

  // Presses OK and answers the host's calls from then on.
  QStringList PressOK() {
    host.calls.clear();
    window->btnOK()->click();
    return host.calls;
  }
};

// What the main window's refresh mark brings about once the panes are saved.
inline const QStringList kMainRefresh = {"InitKeyboardLayout", "ShowAutoHideItems", "LoadFromQue(false)",
                                         "AlignControls",      "RedrawMainWindow",  "ResetIdleTimer"};
