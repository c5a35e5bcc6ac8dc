// The links menu: its rows for a song, the menu made from them, and the commands of its items.
#include "tunemarks/LinkManager_Menus.h"

#include <QMenu>
#include <QUrl>

#include "browser/Browser.h"
#include "browser/BrowserMainWindow.h"
#include "browser/BrowserPane.h"
#include "core/GlobalModule_Kiosk.h"
#include "core/GlobalModule_Menus.h"
#include "core/ServiceAddresses.h"
#include "platform/Dialogs.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/LinkMenuItem.h"
#include "tunemarks/MenuRowBuilder.h"
#include "tunemarks/TunemarksPane.h"
#include "tunemarks/winShare.h"

namespace LinkManager {

namespace {

// Four no-break spaces: the commands under "Search..." read as indented below it.
QString Indented(const QString& caption) { return QString(4, QChar(0x00A0)) + caption; }

// A blank Plain row, not a Separator: it sets groups apart without a line, and AddDivider still
// adds its line after one.
MenuRow Spacer() { return MenuRow::Disabled(QStringLiteral(" ")); }

bool DisplayingNoTrack() { return TunemarksPane::DisplayingNoTrack(); }

// The commands that leave the locked display (for a browser or the player) ask for the kiosk
// password first; a refusal only beeps.
bool AuthorizedForMenu() {
  if (GlobalModule::ActionAuthorized()) return true;
  Dialogs::Beep();
  return false;
}

// The stream's page comes from the stream's own metadata: only a web address is opened.
void LaunchStreamPage(const QString& address) {
  const QUrl url(address);
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    Dialogs::Beep();
    return;
  }
  // Asked only once the scheme has passed, so nobody is asked for the password for a page that
  // would be refused anyway. Copying the address needs it too.
  if (!AuthorizedForMenu()) return;
  if (!SendToClipboard(address)) OpenAddress(address);
}

void Share(const TrackInfo& song) {
  if (!AuthorizedForMenu()) return;
  winShare* window = winShare::Instance();
  // The song is set before the window shows, so it does not appear with an earlier one. The window
  // is shared and may already be open behind others, hence the raise and activate below.
  window->SetTrackInfo(&song);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

QString StationPageCaption(const QString& streamURL) {
  const QString domain = ServiceAddresses::RadioParadiseDomain;
  // An empty domain has to be ruled out first: the search would then be for a lone slash, which
  // nearly every stream address contains.
  if (!domain.isEmpty() && streamURL.contains(domain + QLatin1Char('/'), Qt::CaseInsensitive)) {
    return domain + QStringLiteral(" Song Page");
  }
  return QStringLiteral("Stream Website");
}

// Builds the rows from the fields that are filled. A song with only title and artist gets Share,
// the two stores, Wikipedia for title and artist, the artist searches and the lyrics searches, but
// no album row. The tags must match those HandleLinkMenus compares, or the item does nothing.
MenuRows LinkMenuRows(const TrackInfo& song, bool offerLocate) {
  const bool title = !song.Title.isEmpty();
  const bool artist = !song.Artist.isEmpty();
  const bool album = !song.Album.isEmpty();
  MenuRows rows;
  if (artist && (title || album)) {
    rows.push_back(MenuRow::Link(QStringLiteral("Share..."), QStringLiteral("share")));
    AddDivider(rows);
  }
  rows.push_back(MenuRow::Disabled(QStringLiteral("Search...")));
  rows.push_back(MenuRow::Link(Indented(QStringLiteral("iTunes Store")), QStringLiteral("itms")));
  rows.push_back(MenuRow::Link(Indented(QStringLiteral("Apple Music")), QStringLiteral("apple_music")));
  rows.push_back(Spacer());
  if (title) rows.push_back(MenuRow::Link(Indented(QStringLiteral("Wikipedia: Title")), QStringLiteral("wiki_song")));
  if (artist) rows.push_back(MenuRow::Link(Indented(QStringLiteral("Wikipedia: Artist")), QStringLiteral("wiki_art")));
  if (album) rows.push_back(MenuRow::Link(Indented(QStringLiteral("Wikipedia: Album")), QStringLiteral("wiki_alb")));
  if (artist) {
    rows.push_back(Spacer());
    rows.push_back(MenuRow::Link(Indented(QStringLiteral("Facebook: Artist")), QStringLiteral("facebook")));
    rows.push_back(MenuRow::Link(Indented(QStringLiteral("Bandcamp: Artist")), QStringLiteral("bandcamp")));
  }
  if (artist && title) {
    rows.push_back(Spacer());
    rows.push_back(MenuRow::Link(Indented(QStringLiteral("Google: Lyrics")), QStringLiteral("lyrics")));
    rows.push_back(MenuRow::Link(Indented(QStringLiteral("Bing: Lyrics")), QStringLiteral("lyrics_bing")));
  }
  // Added whether or not rows follow, so the list can end with a divider; a caller that goes on
  // with AddDivider gets no second one.
  AddDivider(rows);
  if (!song.StreamURL.isEmpty()) {
    rows.push_back(MenuRow::Link(StationPageCaption(song.StreamURL), QStringLiteral("launch_url")));
  }
  // Both commands find the track by its ID in the library, so a streamed song or one without an ID
  // gets neither.
  if (offerLocate && !song.TrackID.isEmpty() && !song.FromStream()) {
    rows.push_back(MenuRow::Link(QStringLiteral("Show Track"), QStringLiteral("locate_track")));
    rows.push_back(MenuRow::Link(QStringLiteral("Show Track in iTunes"), QStringLiteral("locate_itunes")));
  }
  return rows;
}

void AddLinkMenus(QMenu* menu, bool, bool, bool clearFirst) {
  if (!menu) return;
  // Cleared before the branch so that the row for no track also replaces the old items. With a
  // song, RenderLinkMenu clears once more and finds the menu already empty.
  if (clearFirst) GlobalModule::DemolishMenu(menu, false);
  if (DisplayingNoTrack()) {
    menu->addAction(QStringLiteral("Play a Song to See Links"))->setEnabled(false);
    return;
  }
  const TrackInfo song = GetTrackInfoForCurrentTrack();
  RenderLinkMenu(menu, &song, clearFirst, false);
}

void RenderLinkMenu(QMenu* menu, const TrackInfo* song, bool clearFirst, bool offerLocate) {
  if (!menu) return;
  if (clearFirst) GlobalModule::DemolishMenu(menu, false);
  if (!song) return;
  // The items carry a copy of their own: a later change of the caller's record does not reach them.
  auto copy = std::make_shared<TrackInfo>();
  // The copy goes through the text form, so the items know of the song what AsString writes and
  // FromString reads back.
  copy->FromString(song->AsString());
  AppendMenuRows(menu, LinkMenuRows(*song, offerLocate));
  // Must follow AppendMenuRows, since only items that already exist are armed. The whole menu is
  // walked: when it was not cleared, link items from before get this song as well.
  ApplyTrackInfo(menu, copy);
}

void ApplyTrackInfo(QMenu* menu, const std::shared_ptr<const TrackInfo>& song) {
  if (!menu) return;
  const QList<QAction*> items = menu->actions();
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    if (QMenu* submenu = items[i]->menu()) {
      ApplyTrackInfo(submenu, song);
    } else if (auto* link = qobject_cast<LinkMenuItem*>(items[i])) {
      // The two belong together: without HandleAction the item ignores being chosen, and without a
      // song HandleLinkMenus turns it away.
      link->HandleAction = true;
      link->info = song;
    }
  }
}

// True means the tag was known, not that something opened: a refused password or a missing browser
// pane still answers true. Tags are compared without regard to case.
bool HandleLinkMenus(LinkMenuItem* item) {
  if (!item || !item->info) return false;
  const TrackInfo& song = *item->info;
  const auto is = [item](const char* tag) { return item->Tag.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0; };
  if (is("share")) {
    Share(song);
  } else if (is("itms")) {
    SearchiTunes(song, false);
  } else if (is("apple_music")) {
    SearchiTunes(song, true);
  } else if (is("wiki_song")) {
    // The Wikipedia fields are cleaned here because WikipediaURL only changes case and spaces. The
    // Facebook and Bandcamp builders clean their text themselves, so they get the artist as
    // stored.
    SearchWikipedia(PlainField(song.Title));
  } else if (is("wiki_art")) {
    SearchWikipedia(PlainField(song.Artist));
  } else if (is("wiki_alb")) {
    SearchWikipedia(PlainField(song.Album));
  } else if (is("facebook")) {
    SearchFacebook(song.Artist);
  } else if (is("bandcamp")) {
    SearchBandcamp(song.Artist);
  } else if (is("lyrics")) {
    SearchLyrics(&song, QStringLiteral("google"));
  } else if (is("lyrics_bing")) {
    SearchLyrics(&song, QStringLiteral("bing"));
  } else if (is("launch_url")) {
    LaunchStreamPage(song.StreamURL);
  } else if (is("locate_track")) {
    // Our own window: nothing leaves the locked display, so kiosk mode asks nothing here.
    // Without a window there is no browser to show it in.
    if (BrowserPane* pane = Browser::Pane()) pane->LocateSongInBrowser(&song, true);
  } else if (is("locate_itunes")) {
    if (AuthorizedForMenu()) Browser::RevealTrack(song.PlaylistID, song.TrackID, false);
  } else {
    return false;
  }
  return true;
}

}  // namespace LinkManager
