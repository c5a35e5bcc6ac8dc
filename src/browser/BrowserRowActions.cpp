// Choosing a row: open its level, go forward to it when it is the next level already, or play it;
// and the buttons drawn on a row.
#include "bridge/iTunesAccessManager.h"
#include "browser/Browser.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "controls/LargeList.h"
#include "core/Preferences.h"
#include "platform/Dialogs.h"
#include "radio/RadioManager.h"

namespace Browser {

namespace {

using BrowserSupport::SameText;

// The chosen row is the next level already (left with Back): it shows again from its saved state.
bool ForwardToSameLevel(const QString& kind, const QString& title, const QString& tag) {
  const int next = iHistoryPosition + 1;
  if (iHistoryPosition >= sHistoryKind.size() - 1 || next < 0) return false;
  if (!SameText(sHistoryTarget[next], tag) || !SameText(sHistoryTitle[next], title) ||
      !SameText(sHistoryKind[next], kind)) {
    return false;
  }
  return HistoryNext();
}

void OpenPlaylistRow(const QString& tag) {
  using namespace BrowserKinds;
  const int index = PlaylistManager::LookupPlaylistByID(tag);
  if (index < 0) return;
  // A podcast playlist lists its shows.
  if (PlaylistManager::PlaylistKindIsPodcast(index)) return LoadSearch(tag, QString(kSearchPodcastShows), tag, false);
  LoadPlaylist(tag, QString(), 0);
}

// Re-rendering the favourites belongs to the favourites level only; elsewhere the pressed heart
// turns back into its add form.
void RemoveFavorite(int row) {
  using namespace BrowserKinds;
  const bool onFavorites = SameText(BrowserSupport::CurrentTarget(), QStringLiteral("radio_favs"));
  RadioManager::RemoveFavorite(list, row);
  Preferences::SaveSoon();
  if (!onFavorites) {
    if (list->rows.Contains(row)) list->rows.ButtonAdd[size_t(row)] = QString(kButtonFavoriteAdd);
    list->Redraw();
    return;
  }
  const int kept = list->ListIndex();
  list->DeleteAllRows();
  RadioManager::RenderFavoriteListing(list);
  list->SetListIndex(qMin(kept, list->ListUbound()), false, false);
  list->Redraw();
}

}  // namespace

void FireListAction() {
  using namespace BrowserKinds;
  if (!list) return;
  StoreListSelection();
  const int row = BrowserSupport::SelectedRow();
  if (row < 0) {
    Dialogs::Beep();
    return;
  }
  const QString kind = list->rows.Kind.At(size_t(row)).toString();
  const QString title = list->rows.Title[size_t(row)];
  const QString tag = list->rows.Tag[size_t(row)];
  sHistoryPullKind = kind;
  sHistoryPullTitle = title;
  sHistoryPullTarget = tag;
  if (BrowserPane* pane = Pane()) pane->CancelListLoad();
  if (ForwardToSameLevel(kind, title, tag)) return;

  if (BeginsWith(kind, kCategoryPrefix)) {
    LoadList(kind);
  } else if (Is(kind, kRadio)) {
    LoadPlaylist(tag, QString(), 0);
  } else if (Is(kind, kPlaylist)) {
    OpenPlaylistRow(tag);
  } else if (Is(kind, kSong) || Is(kind, kStream)) {
    PlayFromList(-1);
  } else if (!kind.isEmpty()) {
    SearchSelection(false);
  }
}

void ListButtonAction(int row, const QString& type) {
  using namespace BrowserKinds;
  if (Is(type, kButtonOpeniTunes)) {
    iTunesAccessManager::OpeniTunes();
    return;
  }
  if (!list) return;
  if (Is(type, kButtonPlay)) {
    PlayFromList(row);
  } else if (Is(type, kButtonAdd)) {
    AddFromList(row);
  } else if (Is(type, kButtonFavoriteAdd)) {
    RadioManager::AddFavorite(list, row);
    Preferences::SaveSoon();
    ShowBezel(14);
  } else if (Is(type, kButtonFavoriteRemove)) {
    RemoveFavorite(row);
  } else if (type == kButtonCheckbox) {
    // The mark follows the player: it flips only when the player took the change.
    ToggleCheckedFromList(row);
  }
}

}  // namespace Browser
