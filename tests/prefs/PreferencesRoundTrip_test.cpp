// Every value the preferences window offers for a setting that has a load rule survives a restart:
// chosen in its pane, OK, the settings file written, the settings read again from that file alone,
// and the pane opened anew shows the same choice.
#include <QFile>
#include <functional>

#include "platform/CheckBox.h"
#include "platform/PopupMenu.h"
#include "platform/Slider.h"
#include "prefs/PrefsPaneFixture.h"
#include "support/QtPrinters.h"

namespace {

// One control of the window: how many choices it offers, how to pick one, and what it shows.
struct Offered {
  const char* key;
  int pane;
  std::function<int(winPreferences&)> count;
  std::function<void(winPreferences&, int)> choose;
  std::function<QString(winPreferences&)> shown;
  // False for a row that is no choice (a separator).
  std::function<bool(winPreferences&, int)> isChoice = [](winPreferences&, int) { return true; };
};

Offered Popup(const char* key, int pane, PopupMenu* (winPreferences::*menu)() const) {
  return {key,
          pane,
          [menu](winPreferences& w) { return (w.*menu)()->count(); },
          [menu](winPreferences& w, int row) { (w.*menu)()->SetListIndex(row); },
          [menu](winPreferences& w) {
            PopupMenu* m = (w.*menu)();
            return QStringLiteral("row %1 \"%2\"").arg(m->ListIndex()).arg(m->currentText());
          },
          [menu](winPreferences& w, int row) { return !(w.*menu)()->IsSeparator(row); }};
}

// The slider's ends, where a clamp would bite, and the values next to them.
Offered VolumeSlider() {
  auto values = [](winPreferences& w) {
    const Slider* s = w.sldVirtualDJvolume();
    return QList<int>{s->minimum(), s->minimum() + 1, (s->minimum() + s->maximum()) / 2, s->maximum() - 1,
                      s->maximum()};
  };
  return {"VirtualDJvolume", 2, [values](winPreferences& w) { return int(values(w).size()); },
          [values](winPreferences& w, int i) {
            w.chkVirtualDJvolumerelative()->SetValue(false);
            w.sldVirtualDJvolume()->setValue(values(w)[i]);
          },
          [](winPreferences& w) { return QString::number(w.sldVirtualDJvolume()->value()); }};
}

Offered DarkModeBox() {
  return {"Theme", 1, [](winPreferences&) { return 2; },
          [](winPreferences& w, int i) { w.chkDarkMode()->SetValue(i == 1); },
          [](winPreferences& w) { return QString::number(w.chkDarkMode()->Value()); }};
}

class PreferencesRoundTrip : public PrefsPaneTest {
 protected:
  void OpenPane(int pane) {
    Open(pane);
    // The transitions' length sits in the Presentation pane's sections.
    if (pane == 1) window->bvlTogglePresentationMore()->click();
  }
  void Close() {
    winPreferences::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(PreferencesRoundTrip, EveryValueTheWindowOffersLoadsBackAsItself) {
  const Offered controls[] = {
      Popup("VirtualDJbacklog", 2, &winPreferences::popDJcount),
      VolumeSlider(),
      Popup("TransitionDuration", 1, &winPreferences::popTransitionDuration),
      Popup("BrowserIdleTimeout", 4, &winPreferences::popBrowserTimeout),
      Popup("AmazonLocation", 6, &winPreferences::popAmazonCountry),
      DarkModeBox(),
  };
  for (const Offered& control : controls) {
    OpenPane(control.pane);
    const int count = control.count(*window);
    Close();
    ASSERT_GT(count, 1) << control.key;
    for (int i = 0; i < count; ++i) {
      QFile::remove(Preferences::GetPrefFile(false));
      TestEnvironment::ResetSettingsToDefaults();
      Preferences::Load();  // a first start
      OpenPane(control.pane);
      if (!control.isChoice(*window, i)) {
        Close();
        continue;
      }
      control.choose(*window, i);
      const QString chosen = control.shown(*window);
      PressOK();
      Close();
      ASSERT_TRUE(Preferences::Save());

      TestEnvironment::ResetSettingsToDefaults();
      Preferences::Load();
      OpenPane(control.pane);
      EXPECT_EQ(control.shown(*window), chosen) << control.key << " after a restart";
      Close();
    }
  }
}

}  // namespace
