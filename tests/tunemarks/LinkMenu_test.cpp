// The links menu: its rows for each kind of song, the station page caption, the locate commands,
// arming, the shared record copy, and what its commands may do in kiosk mode.
#include <QMenu>

#include "core/ServiceAddresses.h"
#include "tunemarks/LinkManager_Menus.h"
#include "tunemarks/LinkMenuItem.h"
#include "tunemarks/TunemarkFixture.h"
#include "tunemarks/winShare.h"

namespace {

// Follows the links menu from data to effect: LinkMenuRows decides the rows for a song,
// RenderLinkMenu and AddLinkMenus put them into a QMenu, ApplyTrackInfo arms the items, and
// HandleLinkMenus acts on the tag of a chosen one. The row tests compare plain text and need no
// window; the others use TunemarkTest, with its list of opened addresses, its kiosk flag and the
// recorded beeps. An item acts only when it is armed, that is when it carries a song record and
// HandleAction is set. Tests of single commands arm their item by hand instead of building a menu.
const QString kIndent(4, QChar(0x00A0));

// The track ID and the stream address stay unset, so a test that wants locate commands or a stream
// row adds them itself.
TrackInfo LinkSong(const QString& title, const QString& artist, const QString& album) {
  TrackInfo song;
  song.Title = title;
  song.Artist = artist;
  song.Album = album;
  return song;
}

// A row as text: links as "caption=tag", separators "-", plain rows in brackets (disabled).
QStringList Texts(const MenuRows& rows) {
  QStringList texts;
  for (const MenuRow& row : rows) {
    switch (row.kind) {
      case MenuRow::Kind::Separator:
        texts << QStringLiteral("-");
        break;
      case MenuRow::Kind::Link:
        // The indent is stripped to keep the expected lists readable; it has a test of its own.
        texts << QString(row.caption).remove(kIndent) + QLatin1Char('=') + row.tag;
        break;
      default:
        // An empty line in the menu is a row whose caption is one blank, so it reads "[ ]".
        texts << QLatin1Char('[') + row.caption + QLatin1Char(']');
    }
  }
  return texts;
}

TEST(LinkMenuRows, EachKindOfSongGetsItsOwnCommands) {
  const QStringList search = {"[Search...]", "iTunes Store=itms", "Apple Music=apple_music", "[ ]"};
  const QStringList artistLinks = {"[ ]", "Facebook: Artist=facebook", "Bandcamp: Artist=bandcamp"};
  const QStringList lyrics = {"[ ]", "Google: Lyrics=lyrics", "Bing: Lyrics=lyrics_bing"};
  struct Case {
    const char* name;
    TrackInfo song;
    QStringList rows;
  };
  // Sharing needs an artist together with a title or an album, so title and album alone do not
  // offer it. Facebook and Bandcamp need the artist, lyrics need both title and artist, and each
  // encyclopedia row needs its own field. The search block and the closing separator appear in
  // every case.
  const Case cases[] = {
      {"full", LinkSong("T", "A", "B"),
       QStringList{"Share...=share", "-"} + search +
           QStringList{"Wikipedia: Title=wiki_song", "Wikipedia: Artist=wiki_art", "Wikipedia: Album=wiki_alb"} +
           artistLinks + lyrics + QStringList{"-"}},
      {"title only", LinkSong("T", "", ""), search + QStringList{"Wikipedia: Title=wiki_song", "-"}},
      {"artist and album", LinkSong("", "A", "B"),
       QStringList{"Share...=share", "-"} + search +
           QStringList{"Wikipedia: Artist=wiki_art", "Wikipedia: Album=wiki_alb"} + artistLinks + QStringList{"-"}},
      {"artist only", LinkSong("", "A", ""),
       search + QStringList{"Wikipedia: Artist=wiki_art"} + artistLinks + QStringList{"-"}},
      {"title and album", LinkSong("T", "", "B"),
       search + QStringList{"Wikipedia: Title=wiki_song", "Wikipedia: Album=wiki_alb", "-"}},
      // A field of blanks is not empty.
      {"blank artist", LinkSong("T", " ", ""),
       QStringList{"Share...=share", "-"} + search +
           QStringList{"Wikipedia: Title=wiki_song", "Wikipedia: Artist=wiki_art"} + artistLinks + lyrics +
           QStringList{"-"}},
  };
  // With false the locate commands are left out, so each list ends with the separator.
  for (const Case& c : cases) EXPECT_EQ(Texts(LinkManager::LinkMenuRows(c.song, false)), c.rows) << c.name;
}

TEST(LinkMenuRows, CommandsUnderSearchAreIndentedWithNoBreakSpaces) {
  const MenuRows rows = LinkManager::LinkMenuRows(LinkSong("T", "A", "B"), false);
  for (const MenuRow& row : rows) {
    // The share command stands above the search heading and is not indented, so it is skipped
    // here.
    if (row.kind != MenuRow::Kind::Link || row.tag == QLatin1String("share")) continue;
    EXPECT_TRUE(row.caption.startsWith(kIndent)) << row.caption.toStdString();
  }
}

TEST(LinkMenuRows, TheStreamPageIsTheStationsSongPageIgnoringCase) {
  const QString domain = ServiceAddresses::RadioParadiseDomain;
  struct Case {
    QString stream;
    QString caption;
  };
  // The domain must be followed by a slash to count as the station's page. The last case names it
  // too, but only at the end of another site's path, and so gets the general caption.
  for (const Case& c : {Case{"http://www." + domain + "/song/1", domain + " Song Page"},
                        Case{"http://www." + domain.toUpper() + "/x", domain + " Song Page"},
                        Case{"http://www." + domain, "Stream Website"},  // no "/" after the domain
                        Case{"http://other.example.net/" + domain, "Stream Website"}}) {
    TrackInfo song = LinkSong("T", "A", "B");
    song.StreamURL = c.stream;
    const MenuRows rows = LinkManager::LinkMenuRows(song, true);
    // The songs have no track ID, so no locate rows follow and the stream page is the last row.
    ASSERT_EQ(rows.back().tag, QStringLiteral("launch_url")) << c.stream.toStdString();
    EXPECT_EQ(rows.back().caption, c.caption) << c.stream.toStdString();
  }
}

TEST(LinkMenuRows, LocateCommandsOnlyForLibraryTracksWhenOffered) {
  TrackInfo track = LinkSong("T", "A", "B");
  track.TrackID = QStringLiteral("ABC");
  const QStringList locate = {"Show Track=locate_track", "Show Track in iTunes=locate_itunes"};
  // Skips as many rows as the list without locate commands has; what remains must be exactly the
  // two commands, added at the end.
  EXPECT_EQ(Texts(LinkManager::LinkMenuRows(track, true)).mid(Texts(LinkManager::LinkMenuRows(track, false)).size()),
            locate);
  EXPECT_FALSE(Texts(LinkManager::LinkMenuRows(track, false)).contains("Show Track=locate_track"));
  TrackInfo stream = track;
  // The track ID is still set, so being marked as a stream is enough to remove the commands.
  stream.FromStream(true);
  EXPECT_FALSE(Texts(LinkManager::LinkMenuRows(stream, true)).contains("Show Track=locate_track"));
  TrackInfo noId = LinkSong("T", "A", "B");
  EXPECT_FALSE(Texts(LinkManager::LinkMenuRows(noId, true)).contains("Show Track=locate_track"));
}

class LinkMenu : public TunemarkTest {};

TEST_F(LinkMenu, WithNoSongOnDisplayTheMenuSaysSoAndNothingElse) {
  QMenu menu;
  menu.addAction(QStringLiteral("left from before"));
  // No song has been put on display, so the earlier action is cleared away and one disabled line
  // takes its place.
  LinkManager::AddLinkMenus(&menu, true, true, true);
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Play a Song to See Links"));
  EXPECT_FALSE(menu.actions()[0]->isEnabled());
}

TEST_F(LinkMenu, ItemsShareOneCopyOfTheSongAndArmOnlyLeaves) {
  QMenu menu;
  menu.addAction(QStringLiteral("kept"));  // the artwork menu's own items stay when not cleared
  TrackInfo song = LinkSong("T", "A", "B");
  // The first flag says whether to clear the menu, and false keeps the action added before.
  LinkManager::RenderLinkMenu(&menu, &song, false, false);
  // Changing the caller's record after the menu is built must not reach the items, which hold a
  // copy from the time of rendering.
  song.Title = QStringLiteral("changed later");
  EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("kept"));
  std::shared_ptr<const TrackInfo> shared;
  int links = 0;
  for (QAction* action : menu.actions()) {
    auto* link = qobject_cast<LinkMenuItem*>(action);
    // Separators, plain rows and the kept action are no LinkMenuItem and carry no song.
    if (!link) continue;
    ++links;
    EXPECT_TRUE(link->HandleAction);
    if (!shared) shared = link->info;
    EXPECT_EQ(link->info, shared);
  }
  // One share command, two stores, three encyclopedia rows, two artist links and two lyrics
  // searches.
  EXPECT_EQ(links, 10);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Title, QStringLiteral("T"));

  // A link item holding a submenu is walked into, not armed; the links inside are, at any depth.
  QMenu tree;
  auto* outer = new QMenu(&tree);
  auto* inner = new QMenu(outer);
  auto* parent = new LinkMenuItem(QStringLiteral("parent"), QStringLiteral("share"), outer);
  // Gives the item a submenu, which turns it from a command into a branch, even though its tag
  // "share" is a real command.
  parent->setMenu(outer);
  auto* leaf = new LinkMenuItem(QStringLiteral("leaf"), QStringLiteral("itms"), inner);
  inner->addAction(leaf);
  outer->addMenu(inner);
  tree.addAction(parent);
  // The leaf sits two menus down, below a plain submenu, so the walk has to go through both kinds
  // of branch to reach it.
  LinkManager::ApplyTrackInfo(&tree, shared);
  EXPECT_FALSE(parent->HandleAction);
  EXPECT_EQ(parent->info, nullptr);
  EXPECT_TRUE(leaf->HandleAction);
  EXPECT_EQ(leaf->info, shared);
}

TEST_F(LinkMenu, ANullSongEmptiesTheMenuOnlyWhenAsked) {
  QMenu menu;
  menu.addAction(QStringLiteral("old"));
  // With clearing off a null song changes nothing; the same call with clearing on empties the menu
  // and adds no replacement line.
  LinkManager::RenderLinkMenu(&menu, nullptr, false, false);
  EXPECT_EQ(menu.actions().size(), 1);
  LinkManager::RenderLinkMenu(&menu, nullptr, true, false);
  EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(LinkMenu, UnarmedItemsAndUnknownTagsDoNothing) {
  LinkMenuItem unarmed(QStringLiteral("Wikipedia"), QStringLiteral("wiki_art"));
  // False means that the item did not act, because it has neither a song nor the flag.
  EXPECT_FALSE(unarmed.Event_Action());
  LinkMenuItem unknown(QStringLiteral("?"), QStringLiteral("no_such_tag"));
  unknown.info = std::make_shared<TrackInfo>(LinkSong("T", "A", "B"));
  unknown.HandleAction = true;
  // The item itself reports true as soon as it is armed, even for an unknown tag. Only
  // HandleLinkMenus, below, tells that the tag was not recognised.
  EXPECT_TRUE(unknown.Event_Action());
  EXPECT_FALSE(LinkManager::HandleLinkMenus(&unknown));
  EXPECT_FALSE(LinkManager::HandleLinkMenus(nullptr));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(TestEnvironment::RecordedBeeps(), 0);
}

TEST_F(LinkMenu, ChosenItemsOpenTheirAddresses) {
  ServiceAddresses::EncyclopediaSite = QStringLiteral("http://en.encyclopedia.example.org");
  LinkMenuItem item(QStringLiteral("Wikipedia: Artist"), QStringLiteral("wiki_art"));
  item.info = std::make_shared<TrackInfo>(LinkSong("T", "Some Artist", "B"));
  item.HandleAction = true;
  // Goes through the action's own trigger, as a choice in the menu does, so the link between the
  // item and its handler is covered too.
  item.trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].startsWith(QStringLiteral("http://en.encyclopedia.example.org/"))) << opened[0].toStdString();
  EXPECT_TRUE(opened[0].contains(QStringLiteral("Some"))) << opened[0].toStdString();
}

TEST_F(LinkMenu, OnlyWebAddressesOfAStreamAreOpened) {
  struct Case {
    QString page;
    bool opens;
  };
  // Stream addresses come from outside the program, so only http and https may open; other
  // schemes, ftp included, are refused with one beep.
  for (const Case& c : {Case{"http://station.example.net/now", true}, Case{"https://station.example.net/x", true},
                        Case{"file:///home/user/.ssh/id_rsa", false}, Case{"javascript:alert(1)", false},
                        Case{"ftp://station.example.net/", false}}) {
    opened.clear();
    // Beeps are counted over the whole test, so the record is emptied for each case.
    TestEnvironment::ClearRecordedDialogs();
    LinkMenuItem item(QStringLiteral("Stream Website"), QStringLiteral("launch_url"));
    TrackInfo song = LinkSong("T", "A", "");
    song.StreamURL = c.page;
    item.info = std::make_shared<TrackInfo>(song);
    item.HandleAction = true;
    // True also for a refused address: the command was recognised, and the beep is the sign of the
    // refusal.
    EXPECT_TRUE(LinkManager::HandleLinkMenus(&item));
    EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.page.toStdString();
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), c.opens ? 0 : 1) << c.page.toStdString();
  }
}

TEST_F(LinkMenu, InKioskModeCommandsThatLeaveTheDisplayAskForThePassword) {
  kiosk = true;
  TrackInfo song = LinkSong("T", "A", "B");
  song.StreamURL = QStringLiteral("http://station.example.net/now");
  song.TrackID = QStringLiteral("ABC");
  // The song above has a stream address and a track ID, so each of these commands has what it
  // needs and only the refused password can stop it.
  for (const char* tag : {"share", "lyrics", "lyrics_bing", "launch_url", "locate_itunes", "wiki_art"}) {
    TestEnvironment::ClearRecordedDialogs();
    LinkMenuItem item(QString(), QString::fromLatin1(tag));
    item.info = std::make_shared<TrackInfo>(song);
    item.HandleAction = true;
    EXPECT_TRUE(LinkManager::HandleLinkMenus(&item)) << tag;
    // Exactly one beep for each command, so the password is not asked for twice on the way.
    EXPECT_EQ(TestEnvironment::RecordedBeeps(), 1) << tag;
  }
  EXPECT_TRUE(opened.isEmpty());
  // The share window stays closed as well: the password is asked for before it is made, not when
  // something is shared from it.
  EXPECT_FALSE(winShare::HasInstance());

  passwordGiven = true;
  LinkMenuItem share(QString(), QStringLiteral("share"));
  share.info = std::make_shared<TrackInfo>(song);
  share.HandleAction = true;
  LinkManager::HandleLinkMenus(&share);
  ASSERT_TRUE(winShare::HasInstance());
  // The share window is reached through a single shared instance, so it is closed here and does
  // not stay up after the test.
  winShare::Instance()->close();
}

}  // namespace
