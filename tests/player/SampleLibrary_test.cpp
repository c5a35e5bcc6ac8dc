/*
 * Builds the sample library in memory and checks that it has enough variety for each view to have
 * something to show. Each test makes its own library and reads it through the track, playlist and
 * source lists and the Find lookups, so the tests share no state and can run in any order. Most
 * amounts are checked as minimums, which leaves room to add samples, while relations such as
 * parent links, unique ids and repeatable output must hold exactly.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "player/SampleLibrary.h"

using player::Library;
using player::Playlist;

namespace {

// Gives the first playlist of that name, or null when there is none. The result points into the
// library's own list, so the library must outlive it.
const Playlist* ByName(const Library& library, const QString& name) {
  for (const Playlist& p : library.Playlists()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

TEST(SampleLibrary, HasEverythingAFreshStartShows) {
  using namespace player;
  const Library library = MakeSampleLibrary();
  QSet<QString> artists, albums, genres, composers;
  QSet<int> years;
  int computed = 0, userRated = 0, lyrics = 0, descriptions = 0, comments = 0, withArt = 0, withoutArt = 0;
  int streams = 0, podcast = 0, videos = 0, music = 0;
  for (const Track& t : library.Tracks()) {
    if (t.IsStream()) {
      ++streams;
      EXPECT_FALSE(t.location.isEmpty()) << t.name;
      EXPECT_GE(t.streamTitles->size(), 2) << t.name;
      // Streams leave the loop here, so the rating, lyrics and artwork tallies below count only
      // the other tracks.
      continue;
    }
    if (t.podcast) ++podcast;
    if (t.video != VideoKind::None) ++videos;
    if (!t.podcast && t.video == VideoKind::None) {
      ++music;
      artists << t.artist;
      // The artist is part of the key, so equal titles by two artists count as two albums here.
      albums << t.artist + QLatin1Char('/') + t.album;
      genres << t.genre;
      years << t.year;
      if (!t.composer.isEmpty()) composers << t.composer;
      (t.hasArtwork ? withArt : withoutArt)++;
      EXPECT_GT(t.duration, 0) << t.name;
    }
    // A computed rating must equal the album's rating and is not counted as the user's. A track
    // with rating 0 and no computed mark falls in neither tally.
    if (t.ratingComputed) {
      ++computed;
      EXPECT_EQ(t.rating, t.albumRating) << t.name;
    } else if (t.rating > 0) {
      ++userRated;
    }
    if (!t.lyrics.isEmpty()) ++lyrics;
    if (!t.description.isEmpty()) ++descriptions;
    if (!t.comment.isEmpty()) ++comments;
  }
  EXPECT_GE(music, 200);
  EXPECT_GE(artists.size(), 20);
  EXPECT_GE(albums.size(), 30);
  EXPECT_GE(genres.size(), 8);
  EXPECT_GE(composers.size(), 5);
  EXPECT_GE(years.size(), 10);
  EXPECT_GT(computed, 0);
  EXPECT_GT(userRated, 0);
  EXPECT_GT(lyrics, 0);
  EXPECT_GT(descriptions, 0);
  EXPECT_GT(comments, 0);
  EXPECT_GT(withArt, withoutArt);
  EXPECT_GT(withoutArt, 0);
  EXPECT_GE(streams, 3);
  EXPECT_GE(podcast, 3);
  EXPECT_EQ(videos, 2);

  // Albums keep their titles apart.
  QSet<QString> albumTitles;
  for (const Track& t : library.Tracks()) {
    if (!t.IsStream() && !t.podcast && t.video == VideoKind::None) albumTitles << t.album;
  }
  // The bare titles must be as many as the artist and title pairs. If two artists both had an
  // album "Hits", the pairs would count 2 and the titles 1, and this would fail.
  EXPECT_EQ(albumTitles.size(), albums.size());
}

TEST(SampleLibrary, PlaylistsCoverTheKinds) {
  using namespace player;
  const Library library = MakeSampleLibrary();
  ASSERT_NE(library.LibraryPlaylist(), nullptr);
  ASSERT_NE(library.MusicPlaylist(), nullptr);
  EXPECT_GE(library.MusicPlaylist()->entries.size(), 200u);

  const Playlist* folder = ByName(library, QStringLiteral("Mixes"));
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->special, PlaylistKind::Folder);
  int children = 0;
  for (const Playlist& p : library.Playlists()) {
    // Only direct children count, since a playlist names just its immediate parent. An empty
    // parent id means the top level, and any other must lead to an existing playlist.
    if (p.parentId == folder->id) ++children;
    if (!p.parentId.isEmpty()) {
      EXPECT_NE(library.FindPlaylist(p.parentId), nullptr);
    }
    EXPECT_NE(library.FindSource(p.sourceId), nullptr) << p.name;
  }
  EXPECT_EQ(children, 2);

  const Playlist* top = ByName(library, QStringLiteral("Top Rated"));
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->smart);
  // Without this check an empty list would let the rating loop below pass with nothing tested.
  EXPECT_FALSE(top->entries.empty());
  for (const PlaylistEntry& e : top->entries) EXPECT_GE(library.FindTrack(e.trackId)->rating, 80);

  for (PlaylistKind kind : {PlaylistKind::Podcasts, PlaylistKind::Movies, PlaylistKind::TVShows,
                            PlaylistKind::PartyShuffle, PlaylistKind::Radio}) {
    bool found = false;
    // One filled playlist of the kind is enough; an empty one does not count.
    for (const Playlist& p : library.Playlists()) found = found || (p.special == kind && !p.entries.empty());
    EXPECT_TRUE(found) << SpecialKindWord(kind);
  }
  bool radioSource = false;
  for (const Source& s : library.Sources()) radioSource = radioSource || s.kind == SourceKind::RadioTuner;
  EXPECT_TRUE(radioSource);
}

TEST(SampleLibrary, IsTheSameOnEveryRun) {
  using namespace player;
  const Library a = MakeSampleLibrary();
  const Library b = MakeSampleLibrary();
  // Stops the test on unequal sizes, because the loop uses one index for both lists. Comparing by
  // position also makes the order part of what must repeat.
  ASSERT_EQ(a.Tracks().size(), b.Tracks().size());
  for (size_t i = 0; i < a.Tracks().size(); ++i) {
    const Track& x = a.Tracks()[i];
    const Track& y = b.Tracks()[i];
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.persistentId, y.persistentId);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.duration, y.duration);
    EXPECT_EQ(x.rating, y.rating);
  }
  ASSERT_EQ(a.Playlists().size(), b.Playlists().size());
  for (size_t i = 0; i < a.Playlists().size(); ++i) EXPECT_EQ(a.Playlists()[i].id, b.Playlists()[i].id);
}

TEST(SampleLibrary, IdsAreUniqueAndFoundEitherWay) {
  using namespace player;
  Library library = MakeSampleLibrary();
  QSet<QString> ids;
  for (const Track& t : library.Tracks()) {
    ids << t.persistentId.Text();
    // These compare addresses, so the text form of the id and the persistent id in lower case must
    // both lead to the very same track object.
    EXPECT_EQ(library.FindTrack(Library::TrackIdText(t.id)), library.FindTrack(t.id));
    EXPECT_EQ(library.FindTrack(t.persistentId.Text().toLower()), library.FindTrack(t.id));
  }
  for (const Playlist& p : library.Playlists()) ids << p.id;
  // Track and playlist ids share one set, so its size reaches the sum only if no id repeats within
  // a list or across the two. Three tracks and two playlists with one id in common would give 4,
  // not 5.
  EXPECT_EQ(ids.size(), qsizetype(library.Tracks().size() + library.Playlists().size()));
  EXPECT_EQ(library.FindTrack(QStringLiteral("999999")), nullptr);
  EXPECT_EQ(library.FindPlaylist(QStringLiteral("nope")), nullptr);
}

}  // namespace
