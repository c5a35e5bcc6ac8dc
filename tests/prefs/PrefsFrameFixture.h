#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <map>
#include <memory>
#include <vector>

#include "bridge/GlobalModule_iTunes.h"
#include "core/Preferences.h"
#include "prefs/PrefsPaneSteps.h"
#include "prefs/RecordingPrefsHost.h"
#include "prefs/winPreferences.h"
#include "support/TestEnvironment.h"

// The preferences window opened against a recording host and stand-in pane steps. Every step
// writes into the host's call list too ("load(3)", "save(0)"), so one list shows the order of
// fills, saves and calls on the program. A test sets the stored pane (and the marks each save
// step sets) before it opens the window.
class PrefsFrameTest : public ::testing::Test {
 protected:
  // What the window looked like while a load step ran.
  struct LoadSeen {
    int code;
    bool loading;
    bool wheelShown;
    int pageOnView;
    bool windowOpenFlag;
  };

  void SetUp() override {
    TestEnvironment::ResetSettingsToDefaults();
    PrefsHost::Use(&host);
    PrefsPaneTable::Table table;
    for (int code : {0, 21, 31, 2, 3, 4, 5, 6}) {
      table[code] = {
          [this, code](winPreferences& w) {
            host.calls << QStringLiteral("load(%1)").arg(code);
            seen.push_back({code, w.bLoading, !w.chase()->isHidden(), w.view()->Value(), GlobalModule::bWinPrefsOpen});
          },
          [this, code](winPreferences&, PrefsSaveMarks& marks) {
            host.calls << QStringLiteral("save(%1)").arg(code);
            if (auto it = marksByCode.find(code); it != marksByCode.end()) SetMarks(marks, it->second);
          }};
    }
    panes = std::make_unique<PrefsPaneTable::Override>(std::move(table));
  }

  void TearDown() override {
    winPreferences::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    panes.reset();
    PrefsHost::Use(nullptr);
  }

  winPreferences* Open(qint64 storedPane) {
    Preferences::PrefPane = storedPane;
    window = winPreferences::Instance();
    return window;
  }

  // Presses the toolbar item of `pane`, as the user does.
  void Press(int pane) {
    ToolbarPrefs* bar = window->ToolbarPrefs1();
    for (int i = 0; i < bar->Count(); ++i) {
      if (bar->Item(i)->Tag() == pane) return bar->Item(i)->trigger();
    }
    ADD_FAILURE() << "no toolbar item for pane " << pane;
  }

  // The tags of the pushed toolbar items.
  QList<int> Pushed() const {
    QList<int> tags;
    for (int i = 0; i < window->ToolbarPrefs1()->Count(); ++i) {
      if (window->ToolbarPrefs1()->Item(i)->Pushed()) tags << window->ToolbarPrefs1()->Item(i)->Tag();
    }
    return tags;
  }

  // Marks as letters: b browser reload, r main-window refresh, f list fade, a artwork, t track.
  static void SetMarks(PrefsSaveMarks& marks, const QString& letters) {
    marks.browserReload |= letters.contains(u'b');
    marks.mainRefresh |= letters.contains(u'r');
    marks.listFade |= letters.contains(u'f');
    marks.artworkReload |= letters.contains(u'a');
    marks.trackCheck |= letters.contains(u't');
  }

  RecordingPrefsHost host;
  std::map<int, QString> marksByCode;
  std::vector<LoadSeen> seen;
  std::unique_ptr<PrefsPaneTable::Override> panes;
  winPreferences* window = nullptr;
};
