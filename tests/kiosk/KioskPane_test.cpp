// The window's kiosk pane: the answer of the confirmation before kiosk mode starts.
#include <gtest/gtest.h>

#include <memory>

#include "core/Preferences.h"
#include "kiosk/FakeKioskWindow.h"
#include "kiosk/KioskPane.h"
#include "kiosk/SuicideDialog.h"

namespace {

// The pane tells the answers apart by the button object: the action enters kiosk mode, the
// alternate opens the preferences on the Kiosk pane, Cancel does nothing (the window's answers:
// KioskEndToEnd).
TEST(KioskPane, TheDialogsAnswersEnterOpenTheKioskPaneOrDoNothing) {
  auto fake = std::make_unique<FakeKioskWindow>();
  FakeKioskWindow& window = *fake;
  KioskPane pane(std::move(fake));
  SuicideDialog dialog;
  const qint64 savedPane = Preferences::PrefPane;

  pane.dKioskDialog_Action(&dialog, &dialog.CancelButton);
  pane.dKioskDialog_Action(nullptr, &dialog.ActionButton);
  pane.dKioskDialog_Action(&dialog, nullptr);
  EXPECT_EQ(window.kioskModeEntered, 0);
  EXPECT_EQ(window.preferencesOpened, 0);

  pane.dKioskDialog_Action(&dialog, &dialog.ActionButton);
  EXPECT_EQ(window.kioskModeEntered, 1);
  EXPECT_EQ(window.preferencesOpened, 0);

  Preferences::PrefPane = 0;
  pane.dKioskDialog_Action(&dialog, &dialog.AlternateAction);
  EXPECT_EQ(Preferences::PrefPane, 3);
  EXPECT_EQ(window.preferencesOpened, 1);
  EXPECT_EQ(window.kioskModeEntered, 1);

  Preferences::PrefPane = savedPane;
}

}  // namespace
