// Opening the preferences window, its toolbar, moving between panes, filling each pane once, the
// height that follows the pane, activation and closing, against a recording host.
#include <QLayout>
#include <QSet>
#include <QTest>

#include "controls/ToolButton.h"
#include "core/BundlePictures.h"
#include "platform/ControlDesign.h"
#include "prefs/PrefsFrameFixture.h"
#include "prefs/PrefsFrameRules.h"
#include "prefs/PrefsPaneSteps.h"
#include "support/QtPrinters.h"

namespace {

using Frame = PrefsFrameTest;

TEST_F(Frame, OpensOnTheStoredPaneAndOnlyTheSevenPanesOpen) {
  struct Case {
    qint64 stored;
    int page;
    const char* title;
    QList<int> loaded;
  } cases[] = {
      {4, 4, "Browser", {4}},
      {0, 0, "General", {0}},
      {1, 1, "Presentation", {21}},
      {6, 6, "Network", {6}},
      {-1, 0, "General", {0}},
      {9, 0, "General", {0}},
      // The empty eighth page is no pane: it would open with no item pushed and no room.
      {7, 0, "General", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Open(c.stored);
    EXPECT_EQ(window->view()->Value(), c.page);
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1(c.title));
    EXPECT_EQ(Pushed(), QList<int>{c.page});
    EXPECT_EQ(window->iLoadedList, c.loaded);
    EXPECT_EQ(Preferences::PrefPane, c.page);
    EXPECT_TRUE(window->chase()->isHidden());
    EXPECT_FALSE(window->bLoading);
    winPreferences::DestroyInstance();
  }
}

TEST_F(Frame, ToolbarHasTheSevenPanesInOrderWithTheirIcons) {
  Open(0);
  const QStringList captions = {"General", "Browser", "Virtual DJ", "Kiosk", "Presentation", "Network", "Advanced"};
  const QList<int> tags = {0, 4, 2, 3, 1, 6, 5};
  ToolbarPrefs* bar = window->ToolbarPrefs1();
  ASSERT_EQ(bar->Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(bar->Item(i)->Caption(), captions[i]);
    EXPECT_EQ(bar->Item(i)->Tag(), tags[i]);
    EXPECT_EQ(bar->Item(i)->Style(), ToolButton::kStyleToggleButton);
    EXPECT_NE(bar->Item(i)->Icon(), nullptr) << i;
  }
  EXPECT_EQ(bar->Item(0)->Icon(), _x_ToolbarGeneral::ToolbarGeneral());
  EXPECT_EQ(bar->Item(4)->Icon(), _x_ToolbarTransition::ToolbarTransition());

  // The Browser icon is the search glyph's shape in black: opaque where the glyph is dark, clear
  // where it is light.
  const PicturePtr icon = bar->Item(1)->Icon();
  ASSERT_EQ(icon->Width(), 64);
  ASSERT_EQ(icon->Height(), 64);
  const QImage shown = icon->Composite();
  const QImage glyph =
      _x_LargeSearch::LargeSearch()->Image().scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  int inked = 0, wrong = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int grey = qGray(glyph.pixel(x, y));
      const QRgb px = shown.pixel(x, y);
      if (grey < 40) {
        ++inked;
        wrong += qAlpha(px) < 200 || qRed(px) > 20;
      } else if (grey > 215) {
        wrong += qAlpha(px) > 55;
      }
    }
  }
  EXPECT_GT(inked, 100);
  EXPECT_EQ(wrong, 0);
}

TEST_F(Frame, AllSevenItemsFitTheToolbar) {
  Open(0);
  winPreferences::Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ToolbarPrefs* bar = window->ToolbarPrefs1();
  for (int i = 0; i < bar->Count(); ++i) {
    QWidget* button = bar->widgetForAction(bar->Item(i));
    ASSERT_NE(button, nullptr) << i;
    EXPECT_TRUE(button->isVisible()) << bar->Item(i)->Caption().toStdString();
    EXPECT_LE(button->mapTo(window, QPoint(button->width(), 0)).x(), window->width());
  }
}

TEST_F(Frame, EachPaneIsFilledOnceInTheOrderFirstShown) {
  Open(0);
  Press(3);
  Press(0);
  Press(3);
  EXPECT_EQ(window->iLoadedList, (QList<int>{0, 3}));
  EXPECT_EQ(host.calls, (QStringList{"load(0)", "load(3)"}));
  EXPECT_EQ(window->view()->Value(), 3);
  EXPECT_EQ(window->windowTitle(), "Kiosk");
  EXPECT_EQ(Pushed(), QList<int>{3});
  EXPECT_EQ(Preferences::PrefPane, 3);
  EXPECT_TRUE(window->chase()->isHidden());

  // While a step fills its pane the flag is up, the wheel shows and the previous page is still
  // on view; the window counts as open only once its opening has ended.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].loading && seen[0].wheelShown);
  EXPECT_FALSE(seen[0].windowOpenFlag);
  EXPECT_TRUE(seen[1].loading && seen[1].wheelShown);
  EXPECT_EQ(seen[1].pageOnView, 0);
  EXPECT_TRUE(seen[1].windowOpenFlag);
  EXPECT_FALSE(window->bLoading);
}

TEST_F(Frame, PresentationIsFilledCollapsedThenExpandedOnce) {
  Open(0);
  Press(1);
  EXPECT_EQ(window->iLoadedList, (QList<int>{0, 21}));
  window->bvlTogglePresentationMore()->SetValue(true);
  window->Load(1);
  window->bvlTogglePresentationMore()->SetValue(false);
  window->Load(1);
  window->bvlTogglePresentationMore()->SetValue(true);
  window->Load(1);
  Press(1);
  EXPECT_EQ(window->iLoadedList, (QList<int>{0, 21, 31}));
  EXPECT_EQ(host.calls, (QStringList{"load(0)", "load(21)", "load(31)"}));
}

TEST_F(Frame, APaneWithoutStepsIsRecordedAndSavedWithNothing) {
  panes.reset();
  PrefsPaneTable::Override none({});
  Open(5);
  EXPECT_EQ(window->iLoadedList, QList<int>{5});
  window->Load(7);
  // Load leaves the wheel to its caller.
  EXPECT_FALSE(window->chase()->isHidden());
  EXPECT_EQ(window->iLoadedList, (QList<int>{5, 7}));
  window->Save();
  EXPECT_EQ(host.calls, QStringList{"SaveSettings"});
}

// The lowest bottom edge among the page's own controls that are not hidden, in window coordinates.
int LowestBottom(winPreferences* window, int page) {
  int bottom = window->view()->y();
  for (QWidget* control : window->view()->Page(page)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isHidden()) bottom = qMax(bottom, window->view()->y() + control->geometry().bottom() + 1);
  }
  return bottom;
}

TEST_F(Frame, HeightFollowsTheVisibleControlsOfThePage) {
  Open(0);
  for (int page = 0; page <= 6; ++page) {
    SCOPED_TRACE(page);
    Press(page);
    const int h = window->Content()->height();
    EXPECT_EQ(h, LowestBottom(window, page) + 75);
    EXPECT_EQ(window->spBottom()->y(), h - 60);
    EXPECT_EQ(window->btnOK()->y(), h - 40);
    EXPECT_EQ(window->btnCancel()->y(), h - 40);
    EXPECT_EQ(window->chase()->y(), window->btnOK()->y() + 2);
    EXPECT_EQ(window->Content()->width(), 412);
  }
  // The Presentation page grows with its open sections.
  Press(1);
  const int collapsed = window->Content()->height();
  window->cGroupHeader(1)->show();
  window->UpdateHeight(1);
  EXPECT_GT(window->Content()->height(), collapsed);
  EXPECT_EQ(window->Content()->height(), LowestBottom(window, 1) + 75);

  // A page with nothing visible on it: the top of `view` plus the margin.
  window->UpdateHeight(7);
  EXPECT_EQ(window->Content()->height(), window->view()->y() + 75);
  EXPECT_EQ(window->btnOK()->y(), window->view()->y() + 75 - 40);
}

TEST_F(Frame, HeightRulesAsPlainValues) {
  EXPECT_EQ(PrefsFrameRules::FittedHeight(0, {}), 75);
  EXPECT_EQ(PrefsFrameRules::FittedHeight(10, {5}), 85);
  EXPECT_EQ(PrefsFrameRules::FittedHeight(0, {120, 300, 40}), 375);
  const auto places = PrefsFrameRules::PlaceBottomControls(375);
  EXPECT_EQ(places.separatorTop, 315);
  EXPECT_EQ(places.buttonsTop, 335);
  EXPECT_EQ(places.wheelTop, 337);
  for (auto [page, expanded, code] : {std::tuple{0, false, 0}, {1, false, 21}, {1, true, 31}, {3, true, 3}}) {
    EXPECT_EQ(PrefsFrameRules::LoadCode(page, expanded), code) << page << expanded;
  }
}

// The panes are one table (the toolbar's items); the pages of `view` and the panes' load and save
// steps follow it: every pane has its own page, an icon and steps for each code it is filled under,
// and no steps wait for a pane that is not in the table.
TEST_F(Frame, EveryPaneOfTheTableHasItsPageIconAndSteps) {
  Open(0);
  panes.reset();  // the panes' own steps
  const auto items = PrefsFrameRules::ToolbarItems();
  QSet<int> pages, codes;
  for (const PrefsFrameRules::ToolbarItem& item : items) {
    SCOPED_TRACE(item.caption);
    EXPECT_FALSE(pages.contains(item.pane));
    pages.insert(item.pane);
    EXPECT_NE(item.icon(), nullptr);
    EXPECT_EQ(PrefsFrameRules::PaneToOpen(item.pane), item.pane);
    for (bool expanded : {false, true}) {
      const int code = PrefsFrameRules::LoadCode(item.pane, expanded);
      EXPECT_NE(PrefsPaneTable::Find(code), nullptr) << code;
      codes.insert(code);
    }
  }
  // Pages 0 to the last pane, and the empty one after it.
  EXPECT_EQ(window->view()->PanelCount(), int(items.size()) + 1);
  for (int page = 0; page < int(items.size()); ++page) EXPECT_TRUE(pages.contains(page)) << page;
  for (int code = -1; code < 100; ++code) {
    if (PrefsPaneTable::Find(code)) {
      EXPECT_TRUE(codes.contains(code)) << "steps for no pane: " << code;
    }
  }
}

// Notes the content area's height each time the window is shown.
class ShowWatcher : public QObject {
 public:
  explicit ShowWatcher(winPreferences* w) : w_(w) { w->installEventFilter(this); }
  QList<int> heights;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) heights << w_->Content()->height();
    return false;
  }

 private:
  winPreferences* w_;
};

TEST_F(Frame, TheWindowNeverShowsAtItsDesignHeight) {
  for (int pane : {0, 4}) {
    Open(pane);
    ShowWatcher watcher(window);
    winPreferences::Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_EQ(watcher.heights.size(), 1);
    EXPECT_NE(watcher.heights[0], winPreferences::kHeight);
    EXPECT_EQ(watcher.heights[0], LowestBottom(window, pane) + 75);
    // The frame follows the content area at once: the area ends at the window's bottom edge.
    EXPECT_EQ(window->Content()->geometry().bottom() + 1, window->height());
    winPreferences::DestroyInstance();
  }
}

TEST_F(Frame, ShowingAnOpenWindowOnlyBringsItToTheFront) {
  EXPECT_FALSE(GlobalModule::bWinPrefsOpen);
  winPreferences* first = winPreferences::Show();
  window = first;
  EXPECT_TRUE(GlobalModule::bWinPrefsOpen);
  Press(2);
  // The kiosk dialog's settings button stores the Kiosk pane and asks for the window again.
  Preferences::PrefPane = 3;
  EXPECT_EQ(winPreferences::Show(), first);
  EXPECT_EQ(window->view()->Value(), 2);
  EXPECT_EQ(window->ToolbarPrefs1()->Count(), 7);
  EXPECT_EQ(window->iLoadedList, (QList<int>{0, 2}));
  EXPECT_EQ(Preferences::PrefPane, 3);

  // Closed and asked for again, it is a new window on the pane stored last.
  window->btnCancel()->click();
  EXPECT_FALSE(GlobalModule::bWinPrefsOpen);
  EXPECT_FALSE(winPreferences::HasInstance());
  window = winPreferences::Show();
  EXPECT_NE(window, nullptr);
  EXPECT_EQ(window->view()->Value(), 3);
  EXPECT_EQ(window->iLoadedList, QList<int>{3});
}

TEST_F(Frame, BrowserClosedByThePreviewReopensOnceAtTheNextPressOrClose) {
  Open(0);
  window->bBrowserNeedsShow = true;
  Press(0);  // the item already on view
  Press(3);
  EXPECT_EQ(host.Count("ToggleBrowser(true)"), 1);
  EXPECT_FALSE(window->bBrowserNeedsShow);

  window->bBrowserNeedsShow = true;
  window->btnCancel()->click();
  EXPECT_EQ(host.Count("ToggleBrowser(true)"), 2);

  // A close with nothing to reopen touches no browser.
  Open(0);
  window->btnOK()->click();
  EXPECT_EQ(host.Count("ToggleBrowser(true)"), 2);
}

TEST_F(Frame, ActivationShowsWhetherAKioskPasswordIsStored) {
  Open(3);
  for (auto [stored, caption] :
       {std::pair{"", "Set Kiosk Password..."}, {"x9", "Change Kiosk Password..."}, {"", "Set Kiosk Password..."}}) {
    Preferences::KioskPassword = QString::fromLatin1(stored);
    QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &deactivate);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(window->btnKioskPassword()->Caption(), QString::fromLatin1(caption));
  }
}

TEST_F(Frame, ThePresentationPageGivesTheTransitionsListTheFocus) {
  Open(0);
  winPreferences::Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->activateWindow();
  Press(1);
  EXPECT_EQ(window->focusWidget(), window->listTransition());
}

}  // namespace
