// The Kiosk pane: whether the program starts in kiosk mode, what visitors may do, how the library
// browser behaves in kiosk mode, the playlists it hides, and the kiosk password.
#include <QApplication>
#include <QFontMetrics>

#include "browser/BrowserGlobal.h"
#include "browser/PlaylistManager.h"
#include "browser/SourceManager.h"
#include "core/BrowserPreferences.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "core/Preferences.h"
#include "kiosk/KioskBlackList.h"
#include "kiosk/PasswordDialog.h"
#include "platform/CheckBox.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Listbox.h"
#include "platform/PointerKeys.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "prefs/KioskPaneRules.h"
#include "prefs/PrefsHost.h"
#include "prefs/PrefsPaneSteps.h"
#include "prefs/winPreferences.h"

namespace {

// The kinds a kiosk visitor may see in the browser: playlists, smart playlists, Purchased,
// folders, the DJ and Genius playlists.
bool IsKioskKind(qint64 kind) {
  using namespace PlaylistManager;
  return kind == kPlaylist || kind == kSmart || kind == kPurchased || kind == kFolder || kind == kDJ || kind == kGenius;
}

constexpr int kIdColumn = 1;
constexpr int kIconRole = Qt::UserRole + 1;

bool HasSelection(const PopupMenu* menu) { return menu->ListIndex() >= 0; }
QString SelectedTag(const PopupMenu* menu) { return menu->itemData(menu->ListIndex()).toString(); }

// A popup's selected playlist id replaces the setting when it differs; true when it did.
bool StoreSelectedId(const PopupMenu* menu, QString& setting) {
  if (!HasSelection(menu)) return false;
  const QString id = SelectedTag(menu);
  if (id == setting) return false;
  setting = id;
  return true;
}

}  // namespace

// ---- Load and save (pane code 3).

void winPreferences::LoadKiosk() {
  chkKioskMode()->SetValue(Preferences::KioskMode);
  chkKioskBrowserCanChangePlaylist()->SetValue(BrowserPreferences::KioskCanChangePlaylist);
  BrowserGlobal::PopulatePlaylistPopupMenu(popKioskBrowserSearch(), false, BrowserPreferences::KioskSourcePlaylistID);
  BrowserGlobal::PopulatePlaylistPopupMenu(popKioskBrowserTarget(), true, BrowserPreferences::KioskTargetPlaylistID);
  LoadPlaylistList();
  if (listKioskPlaylists()->rowCount() == 0) tmrKioskPlaylist()->SetMode(Timer::ModeSingle);
  chkKioskBrowserShowPlaylists()->SetValue(Preferences::KioskBrowserShowPlaylists);
  chkKioskHasBrowser()->SetValue(Preferences::KioskHasBrowser);
  chkKioskAllowPlayControl()->SetValue(Preferences::KioskAllowControl);
  chkKioskAllowInfo()->SetValue(Preferences::KioskAllowInfo);
  chkKioskSwitchPlaylistOnStart()->SetValue(Preferences::KioskSwitchPlaylistOnStart);
  // A box loaded with the value it already had raises no event, so the enabled states are set
  // here once from all the boxes together.
  ApplyKioskEnabledStates();
}

void winPreferences::SaveKiosk(PrefsSaveMarks& marks) {
  PrefsHost& host = PrefsHost::Current();
  const bool kiosk = host.KioskMode();
  Preferences::KioskSwitchPlaylistOnStart = chkKioskSwitchPlaylistOnStart()->Value();
  Preferences::KioskMode = chkKioskMode()->Value();

  const bool control = chkKioskAllowPlayControl()->Value();
  const bool browser = chkKioskHasBrowser()->Value();
  const bool info = chkKioskAllowInfo()->Value();
  if (control != Preferences::KioskAllowControl || browser != Preferences::KioskHasBrowser ||
      info != Preferences::KioskAllowInfo) {
    Preferences::KioskAllowControl = control;
    Preferences::KioskHasBrowser = browser;
    Preferences::KioskAllowInfo = info;
    if (kiosk) {
      host.UpdatePlayer(false);
      if (!Preferences::KioskHasBrowser && host.BrowserOpen()) host.ToggleBrowser(false);
      if (!Preferences::KioskAllowInfo && Preferences::ShowInfo) host.ToggleInfo(QString(), false, true);
      host.RedrawMainWindow();
    }
  }

  bool reload = false;
  if (chkKioskBrowserCanChangePlaylist()->Value() != BrowserPreferences::KioskCanChangePlaylist) {
    BrowserPreferences::KioskCanChangePlaylist = chkKioskBrowserCanChangePlaylist()->Value();
    reload = true;
  }
  if (chkKioskBrowserShowPlaylists()->Value() != Preferences::KioskBrowserShowPlaylists) {
    Preferences::KioskBrowserShowPlaylists = chkKioskBrowserShowPlaylists()->Value();
    reload = true;
  }
  SavePlaylistList();
  reload = KioskBlackList::Changed || reload;
  reload = StoreSelectedId(popKioskBrowserSearch(), BrowserPreferences::KioskSourcePlaylistID) || reload;
  reload = StoreSelectedId(popKioskBrowserTarget(), BrowserPreferences::KioskTargetPlaylistID) || reload;
  // Only ever set: a mark set by a pane saved before stays.
  if (kiosk && reload) marks.browserReload = true;
}

void winPreferences::ApplyKioskEnabledStates() {
  const KioskPaneRules::Enabled e =
      KioskPaneRules::EnabledStates(chkKioskHasBrowser()->Value(), chkKioskBrowserShowPlaylists()->Value(),
                                    HasSelection(popKioskBrowserSearch()), HasSelection(popKioskBrowserTarget()));
  chkKioskBrowserShowPlaylists()->setEnabled(e.showPlaylists);
  listKioskPlaylists()->setEnabled(e.playlistList);
  chkKioskBrowserCanChangePlaylist()->setEnabled(e.canChangePlaylist);
  popKioskBrowserSearch()->setEnabled(e.searchMenu);
  popKioskBrowserTarget()->setEnabled(e.targetMenu);
  chkKioskSwitchPlaylistOnStart()->setEnabled(e.switchPlaylist);
}

// ---- The boxes and the password button.

void winPreferences::chkKioskHasBrowser_Action(CheckBox*) { ApplyKioskEnabledStates(); }

void winPreferences::chkKioskBrowserShowPlaylists_Action(CheckBox* box) {
  listKioskPlaylists()->setEnabled(box->Value());
  chkKioskBrowserCanChangePlaylist()->setEnabled(box->Value());
}

void winPreferences::chkKioskMode_Action(CheckBox* box) {
  if (bLoading) return;
  if (!box->Value() || Preferences::KioskMode) return;
  Dialogs::Question sheet;
  sheet.message = QStringLiteral(
      "This will cause Varnolite to enter Kiosk mode immediately after launching. Are you sure you want to do this?");
  sheet.explanation = QStringLiteral(
      "This should really only be used for unattended setups. You need administrator rights in order to enable "
      "Kiosk mode.");
  sheet.buttons = {QStringLiteral("Enable"), QStringLiteral("Cancel")};
  sheet.cancelIndex = 1;
  sheet.sheetOf = this;
  if (Dialogs::Ask(sheet) != 0) return box->SetValue(false);
  chase()->show();
  chase()->repaint();
  // The pane learns only whether the password was given; setting and checking it stay inside the
  // request, and a check that cannot run counts as refused.
  PasswordDialog request;
  if (!request.Show()) box->SetValue(false);
  chase()->hide();
}

void winPreferences::btnKioskPassword_Action(PushButton*) {
  PasswordDialog request;
  request.NewPassword = true;
  request.Show();
}

// ---- The playlist list.

void winPreferences::LoadPlaylistList() {
  PlaylistManager::LoadList();
  Listbox* list = listKioskPlaylists();
  list->setRowCount(0);
  list->SetColumnCount(2);
  list->SetColumnHidden(kIdColumn, true);
  for (int i = 0; i <= PlaylistManager::PlayListUbound(); ++i) {
    const qint64 kind = PlaylistManager::PlaylistKind(i);
    if (!IsKioskKind(kind)) continue;
    const int level = int(std::max<qint64>(0, PlaylistManager::PlaylistLevel(i)));
    const QString id = PlaylistManager::PlaylistID(i);
    const PicturePtr icon = SourceManager::GetSourceImage(int(kind), 32, level, false, Color::Rgb(0, 0, 0));
    const PicturePtr small = icon ? ImagePlayUtilityLibrary::ScaleDeep(icon, 0.5) : nullptr;
    // Both sizes, so a screen of double density draws the icon from its full-size picture.
    const PicturePtr shown = small ? Picture::CreateImageSet(small->Width(), small->Height(), small, icon) : nullptr;
    const int row = list->rowCount();
    list->insertRow(row);
    auto* name = new QTableWidgetItem(PlaylistManager::PlaylistName(i));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    name->setCheckState(KioskBlackList::IsPlaylistBanned(id) ? Qt::Unchecked : Qt::Checked);
    if (shown) name->setData(kIconRole, QVariant::fromValue(shown));
    list->setItem(row, 0, name);
    list->setItem(row, kIdColumn, new QTableWidgetItem(id));
  }
}

void winPreferences::SavePlaylistList() {
  KioskBlackList::Changed = false;
  Listbox* list = listKioskPlaylists();
  for (int row = 0; row < list->rowCount(); ++row) {
    const QTableWidgetItem* name = list->item(row, 0);
    const QTableWidgetItem* id = list->item(row, kIdColumn);
    if (!name || !id) continue;
    if (name->checkState() == Qt::Checked) {
      KioskBlackList::RemovePlaylist(id->text());
    } else {
      KioskBlackList::AddPlaylist(id->text());
    }
  }
}

bool winPreferences::listKioskPlaylists_CellTextPaint(Listbox* list, Graphics& g, int row, int column, int, int y) {
  if (row >= list->rowCount()) return false;
  const QTableWidgetItem* item = list->item(row, column);
  if (!item) return true;
  int x = 0;
  const PicturePtr icon = item->data(kIconRole).value<PicturePtr>();
  if (icon) {
    g.DrawPicture(icon, 0, int(double(g.Height()) / 2 - double(icon->Height()) / 2));
    x = icon->Width() + 2;
  }
  const QString text = QFontMetrics(g.Font()).elidedText(item->text(), Qt::ElideRight, std::max(0, g.Width() - x));
  g.DrawString(text, x, y);
  return true;
}

void winPreferences::listKioskPlaylists_CellAction(Listbox* list, int row, int) {
  std::vector<bool> ticks, selected;
  std::vector<std::optional<qint64>> levels;
  for (int r = 0; r < list->rowCount(); ++r) {
    const QTableWidgetItem* name = list->item(r, 0);
    const QTableWidgetItem* id = list->item(r, kIdColumn);
    ticks.push_back(name && name->checkState() == Qt::Checked);
    selected.push_back(name && name->isSelected());
    const int index = id ? PlaylistManager::LookupPlaylistByID(id->text()) : -1;
    levels.push_back(index < 0 ? std::nullopt : std::optional<qint64>(PlaylistManager::PlaylistLevel(index)));
  }
  const Qt::KeyboardModifiers held = PointerKeys::HeldModifiers();
  const bool allRows = held.testFlag(Qt::AltModifier) || held.testFlag(Qt::ShiftModifier);
  const std::vector<bool> result = KioskPaneRules::SpreadTick(ticks, levels, selected, row, allRows);
  const QSignalBlocker quiet(list);  // the program's own ticks are no user's changes
  for (int r = 0; r < int(result.size()); ++r) {
    if (QTableWidgetItem* name = list->item(r, 0)) name->setCheckState(result[size_t(r)] ? Qt::Checked : Qt::Unchecked);
  }
}

// The list came out empty: it is filled again, and tried once more while the player's playlists
// are still being read (their reading never holds the window, so the first filling may come early).
void winPreferences::tmrKioskPlaylist_Action(Timer* timer) {
  LoadPlaylistList();
  if (listKioskPlaylists()->rowCount() == 0 && PlaylistManager::Reading()) timer->SetMode(Timer::ModeSingle);
}
