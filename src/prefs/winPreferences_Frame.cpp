// The frame of the preferences window: opening, the toolbar, moving between panes, filling each
// pane the first time it shows, the height that follows the pane, activation and closing.
#include <QLayout>

#include "bridge/GlobalModule_iTunes.h"
#include "controls/ToolButton.h"
#include "core/Preferences.h"
#include "platform/ControlDesign.h"
#include "prefs/PrefsFrameRules.h"
#include "prefs/PrefsHost.h"
#include "prefs/winPreferences.h"

void winPreferences::Event_Open() {
  // The menu bar of this program is part of the main window, so this window has none to take.
  Preferences::PrefPane = PrefsFrameRules::PaneToOpen(Preferences::PrefPane);
  for (const PrefsFrameRules::ToolbarItem& item : PrefsFrameRules::ToolbarItems()) {
    AddToolbarItem(QString::fromLatin1(item.caption), item.icon(), item.pane);
  }
  // What Cancel puts back of the previews on the main window.
  iThemeBackup = int(Preferences::Theme);
  bSolidTagsbackup = Preferences::SolidTags;
  bLoading = true;
  const int pane = int(Preferences::PrefPane);
  Load(pane);
  UpdateHeight(pane);
  view()->SetValue(pane);
  chase()->hide();
  GlobalModule::bWinPrefsOpen = true;
  bLoading = false;
}

void winPreferences::AddToolbarItem(const QString& caption, const PicturePtr& icon, int pane) {
  auto* item = new ToolButton(ToolbarPrefs1());
  item->SetStyle(ToolButton::kStyleToggleButton);
  item->SetCaption(caption);
  item->SetTag(pane);
  item->SetIcon(icon);
  ToolbarPrefs1()->Append(item);
  if (pane == Preferences::PrefPane) {
    setWindowTitle(caption);
    item->SetPushed(true);
  }
}

ToolButton* winPreferences::ToolbarItemFor(int pane) const {
  for (int i = 0; i < ToolbarPrefs1()->Count(); ++i) {
    if (ToolbarPrefs1()->Item(i)->Tag() == pane) return ToolbarPrefs1()->Item(i);
  }
  return nullptr;
}

void winPreferences::ToolbarPrefs1_Action(ToolbarPrefs*, ToolButton* item) {
  if (!item) return;
  const int pane = item->Tag();
  item->SetPushed(true);
  setWindowTitle(item->Caption());
  Load(pane);
  UpdateHeight(pane);
  view()->SetValue(pane);
  chase()->hide();
  Preferences::PrefPane = pane;
}

void winPreferences::view_Change(PagePanel* panel) {
  if (panel->Value() == PrefsFrameRules::kPresentationPage) listTransition()->setFocus();
}

void winPreferences::Load(int page) {
  if (bBrowserNeedsShow) {
    // The transition preview closed the browser to make room; it comes back at the next step.
    bBrowserNeedsShow = false;
    PrefsHost::Current().ToggleBrowser(true);
  }
  const int code = PrefsFrameRules::LoadCode(page, bvlTogglePresentationMore()->Value());
  if (iLoadedList.contains(code)) return;
  const bool wasLoading = bLoading;
  bLoading = true;
  chase()->show();
  chase()->repaint();
  if (const PrefsPaneSteps* steps = PrefsPaneTable::Find(code); steps && steps->load) steps->load(*this);
  iLoadedList.append(code);
  bLoading = wasLoading;
}

void winPreferences::UpdateHeight(int page) {
  QWidget* pageWidget = view()->Page(page);
  QList<int> bottoms;
  for (QObject* object : Controls()) {
    auto* control = qobject_cast<QWidget*>(object);
    // Only the page's own controls that are not hidden themselves; their page may be hidden.
    if (!control || !pageWidget || control->parentWidget() != pageWidget || control->isHidden()) continue;
    bottoms << ControlDesign::WindowRect(control, content_).bottom() + 1;
  }
  const int height = PrefsFrameRules::FittedHeight(view()->y(), bottoms);
  if (content_->height() != height) {
    content_->setFixedHeight(height);
    // The window takes the new height now, before anything is placed from it.
    layout()->activate();
  }
  const PrefsFrameRules::BottomPlaces places = PrefsFrameRules::PlaceBottomControls(content_->height());
  spBottom()->move(spBottom()->x(), places.separatorTop);
  btnCancel()->move(btnCancel()->x(), places.buttonsTop);
  btnOK()->move(btnOK()->x(), places.buttonsTop);
  chase()->move(chase()->x(), places.wheelTop);
}

void winPreferences::Event_Activate() {
  // Only whether a password is stored matters here, never what it is.
  btnKioskPassword()->SetCaption(Preferences::KioskPassword.isEmpty() ? QStringLiteral("Set Kiosk Password...")
                                                                      : QStringLiteral("Change Kiosk Password..."));
}

void winPreferences::Event_Deactivate() {
  update();
  for (QWidget* child : findChildren<QWidget*>()) child->update();
}

void winPreferences::Event_Close() {
  if (bBrowserNeedsShow) {
    bBrowserNeedsShow = false;
    PrefsHost::Current().ToggleBrowser(true);
  }
  GlobalModule::bWinPrefsOpen = false;
}
