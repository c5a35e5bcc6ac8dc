// Genre pictures: the keyword table, matching texts to picture keys, the pictures and their caches.
#include <QSet>
#include <QTemporaryDir>

#include "browser/SourceManagerFixture.h"

namespace {

namespace SM = SourceManager;
using GenreTest = SourceManagerTest;

constexpr Color kGenreBlack = Color::Rgb(0, 0, 0);
constexpr Color kGenreWhite = Color::Rgb(255, 255, 255);

// Fills the table directly and sets the loaded flag with it, so the calls that follow take the
// table as built.
void BuildTable() {
  SM::LoadGenreList();
  SM::bGenreListLoaded = true;
}

// The order of the rows is part of the behaviour, since a keyword can stand under several keys.
// "blues" is at 31 for acoustic and at 42 for bluegrass, and the text "Blues" gets acoustic.
TEST_F(GenreTest, TheTableHoldsItsRowsInOrder) {
  BuildTable();
  ASSERT_EQ(SM::GenreTable.size(), 316u);
  struct Row {
    int position;
    const char* keyword;
    const char* key;
  } rows[] = {
      {0, "sport", "sports"},
      {26, "sports", "sports"},
      {27, "90s hits", "90s"},
      {28, "80s flashback", "80s"},
      {31, "blues", "acoustic"},
      {32, "acoustic", "acoustic"},
      {41, "bluegrass", "bluegrass"},
      {42, "blues", "bluegrass"},
      {43, "native", "camping"},
      {75, "classical", "classical"},
      {95, "club", "electronic"},
      {115, "scary", "halloween"},
      {120, "día de muertos", "halloween"},
      {125, "rap", "rap"},
      {157, "r&b", "rnb"},
      {158, " rb ", "rnb"},
      {160, " rb", "rnb"},
      {178, "sport", "spoken"},
      {192, "native", "world"},
      {196, "1990", "90s"},
      {208, "90s", "90s"},
      {221, "80s", "80s"},
      {234, "70s", "70s"},
      {265, "happy", "birthday"},
      {306, "happy", "theatre"},
      {308, "club", "disco"},
      {309, "house", "electronic"},
      {310, "baby", "children"},
      {311, "npr", "npr"},
      {314, "world service", "bbc"},
      {315, "bbc", "bbc"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.position);
    // The keywords are UTF-8 in this source; "día de muertos" would not compare equal if it were
    // read as Latin-1.
    EXPECT_EQ(SM::GenreTable[r.position].match, QString::fromUtf8(r.keyword));
    EXPECT_EQ(SM::GenreTable[r.position].file, QString::fromUtf8(r.key));
  }
  QSet<QString> keys;
  int classical = 0;
  for (const SM::GenreKeyword& row : SM::GenreTable) {
    keys.insert(row.file);
    EXPECT_TRUE(row.kind.isEmpty());
    if (row.match == "classical") ++classical;
  }
  EXPECT_EQ(keys.size(), 45);
  EXPECT_EQ(classical, 1);  // a key among its own aliases is not entered twice

  // A second build after clearing gives the very same rows.
  std::vector<std::pair<QString, QString>> first;
  // Copies the rows out, because clearing the cache and building again replaces the table's
  // contents.
  for (const SM::GenreKeyword& row : SM::GenreTable) first.emplace_back(row.match, row.file);
  SM::ClearCache();
  BuildTable();
  std::vector<std::pair<QString, QString>> second;
  for (const SM::GenreKeyword& row : SM::GenreTable) second.emplace_back(row.match, row.file);
  EXPECT_EQ(first, second);
}

// Letter case, accents and punctuation do not matter, and a keyword may sit inside a longer word,
// as in "Rockabilly". The empty key stands for a text without a match.
TEST_F(GenreTest, TextsFindTheirPictureKeys) {
  BuildTable();
  struct Case {
    const char* text;
    const char* key;  // "" for no match
  } cases[] = {
      {"Rock", "rock"},
      {"ROCK", "rock"},
      {"Classic Rock", "rock"},
      {"Día de Muertos", "halloween"},
      {"R&B/Soul", "rnb"},
      {"Alternative Rock", "alt"},
      {"Heavy Metal", "rock"},
      {"Hard Rock", "metal"},
      {"Blues", "acoustic"},
      {"Soft Rock", "rock"},
      {"Rockabilly", "rock"},
      {"Hotel California", "pop"},
      {"Seasons", "maritime"},
      {"1950s", "oldies"},
      {"The Best of Easy Listening", "chill"},
      {"Synthpop", "pop"},
      {"rb", "rnb"},
      {"NPR News", "npr"},
      {"BBC World Service", "bbc"},
      {"Café del Mar: Ambient", "ambient"},  // accents dropped, punctuation as spaces
      {"Techno", ""},
      {"Polka", ""},
      {"Trip Hop", ""},
      {"Podcast", ""},
      {"", ""},
      {"?!...", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as true, so the cases without a match also show that the function writes false.
    bool matched = true;
    EXPECT_EQ(SM::MatchGenre(QString::fromUtf8(c.text), &matched), QString::fromUtf8(c.key));
    EXPECT_EQ(matched, *c.key != 0);
  }
  EXPECT_EQ(SM::GenreTable.size(), 316u);  // matching alone remembers nothing
}

// The first request builds the table of 316 rows by itself and then adds "Podcast" with an empty
// key as row 317. Later texts are matched against that row like any other, which spares another
// search but also gives them no picture.
TEST_F(GenreTest, AnUnmatchedTextIsRememberedAndTakesPartInLaterMatches) {
  EXPECT_EQ(SM::GetGenreImage("Podcast", 64, true), nullptr);
  ASSERT_EQ(SM::GenreTable.size(), 317u);
  EXPECT_EQ(SM::GenreTable.back().match, "Podcast");
  EXPECT_EQ(SM::GenreTable.back().file, "");

  // Matching ignores case, so this finds the remembered row and adds no second one.
  EXPECT_EQ(SM::GetGenreImage("PODCAST", 64, true), nullptr);
  EXPECT_EQ(SM::GetGenreImage("Podcast Rock", 64, true), nullptr);  // its first word finds the remembered row
  // Here the first word is "Rock", which finds its own row before "Podcast" is reached.
  EXPECT_NE(SM::GetGenreImage("Rock Podcast", 64, true), nullptr);
  EXPECT_EQ(SM::GenreTable.size(), 317u);
  EXPECT_TRUE(SM::GenreCache.size() == 1u);  // none of the failures is cached as a picture
}

TEST_F(GenreTest, EmptyTextsAreNotRememberedSoTheyCannotSwallowLaterTexts) {
  EXPECT_EQ(SM::GetGenreImage("", 64, true), nullptr);
  EXPECT_EQ(SM::GetGenreImage("   ", 64, true), nullptr);
  EXPECT_EQ(SM::GetGenreImage("!!", 64, true), nullptr);
  // Whitespace and punctuation are texts of their own: remembered as written, never empty.
  for (const SM::GenreKeyword& row : SM::GenreTable) EXPECT_FALSE(row.match.isEmpty());
  // A remembered empty keyword would be found in every text, and these two would then get no key.
  EXPECT_EQ(SM::MatchGenre("Soft Rock"), "rock");
  EXPECT_EQ(SM::MatchGenre("Softly Rocking"), "rock");
}

// Every text differs by its number, so each would add a row of its own. The last 200 go past the
// cap and are answered without being stored, which keeps the table from growing with whatever
// names stations send.
TEST_F(GenreTest, RememberedTextsStopAtTheCap) {
  for (int i = 0; i < SM::kMaxRememberedGenres + 200; ++i)
    EXPECT_EQ(SM::GetGenreImage(QStringLiteral("Station %1 zzq").arg(i), 0, false), nullptr);
  EXPECT_EQ(SM::GenreTable.size(), 316u + SM::kMaxRememberedGenres);
  EXPECT_EQ(SM::GetGenreImage("Station 1100 zzq", 0, false), nullptr);  // still no picture
}

// The longer side is fitted to the size: 200 x 100 at 64 is scaled by 0.32 to 64 x 32, and a
// 32-pixel picture is enlarged. Zero or a negative size keeps the picture's own size. For 49
// pixels, 64 / 49 * 49 comes to just under 64 in floating point, and dropping the fraction leaves
// 63.
TEST_F(GenreTest, PicturesAreFittedCopiesCachedPerKeyVariantAndSize) {
  Replace("GenresRock", Solid(200, 100, kGenreBlack));
  Replace("GenresJazz", Solid(32, 32, kGenreBlack));
  Replace("GenresPop", Solid(49, 49, kGenreBlack));
  struct Case {
    const char* text;
    int size;
    int width, height;
  } cases[] = {
      {"Rock", 64, 64, 32}, {"Rock", 0, 200, 100}, {"Rock", -5, 200, 100}, {"Jazz", 64, 64, 64}, {"Pop", 64, 63, 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.size);
    const PicturePtr p = SM::GetGenreImage(c.text, c.size, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), c.width);
    EXPECT_EQ(p->Height(), c.height);
    EXPECT_EQ(SM::GetGenreImage(c.text, c.size, false), p);  // the same object again
  }
  EXPECT_EQ(SM::GenreCache[0].key, "rock_plain_64");
  // The size goes into the key as it was asked for, so 0 and -5 have separate entries although
  // their pictures are equally large.
  EXPECT_EQ(SM::GenreCache[2].key, "rock_plain_-5");

  const PicturePtr plain = SM::GetGenreImage("Rock", 64, false);
  // Moves the clock so that the next entry's access time differs from those of the entries made
  // before it.
  Clock::AdvanceTicks(50);
  const PicturePtr rounded = SM::GetGenreImage("Classic Rock", 64, true);
  ASSERT_NE(rounded, nullptr);
  // The variant is part of the cache key, so this is a second picture object even though its
  // pixels equal the plain one's.
  EXPECT_NE(rounded, plain);
  EXPECT_EQ(rounded->Image(), plain->Image());  // the framed variant draws no frame
  // "Classic Rock" and "rockabilly" lead to the same key, and the cache goes by the key, not by
  // the text.
  EXPECT_EQ(SM::GetGenreImage("rockabilly", 64, true), rounded);
  EXPECT_EQ(SM::GenreCache.back().accessed, Ticks());
}

// Size 0 leaves the logo at 20 x 20, so the outline can be checked at exact places: the corner and
// the right edge are black and the middle stays white.
TEST_F(GenreTest, TheNprLogoGetsAnOutlineOnACopy) {
  const PicturePtr logo = Solid(20, 20, kGenreWhite);
  Replace("logo_npr", logo);
  const PicturePtr p = SM::GetGenreImage("NPR News", 0, false);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Pixel(0, 0), kGenreBlack);
  EXPECT_EQ(p->Pixel(19, 10), kGenreBlack);
  EXPECT_EQ(p->Pixel(10, 10), kGenreWhite);
  EXPECT_EQ(logo->Pixel(0, 0), kGenreWhite);  // the kept picture is never drawn on
}

TEST_F(GenreTest, KeysWithoutAPictureOfOurOwnAreFilesInThePlayersResourcesFolder) {
  QTemporaryDir folder;
  // Set before the first request, so the pictures are looked for here and not in an installed
  // player's folder.
  SM::fGenreRoot = folder.path();
  EXPECT_EQ(SM::GetGenreImage("BBC World Service", 0, false), nullptr);  // no such file: remembered
  // The failed file lookup is stored as an entry with no picture. The next two requests stop at
  // that entry although the file exists by then, even at a size not asked for before.
  ASSERT_EQ(SM::GenreDirect.size(), 1u);
  EXPECT_EQ(SM::GenreDirect[0].picture, nullptr);

  ASSERT_TRUE(Solid(30, 10, kGenreBlack)->SaveAsPng(folder.filePath("bbc")));
  EXPECT_EQ(SM::GetGenreImage("BBC", 0, false), nullptr);        // the missing file stays remembered
  const PicturePtr found = SM::GetGenreImage("bbc", 15, false);  // a new size looks in the file cache
  EXPECT_EQ(found, nullptr);

  // Drops the remembered failure, so the next request reads the file. At 15 the 30 x 10 picture is
  // halved to 15 x 5.
  SM::ClearCache();
  const PicturePtr logo = SM::GetGenreImage("World Service", 15, true);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Width(), 15);
  EXPECT_EQ(logo->Height(), 5);
  EXPECT_EQ(SM::fGenreRoot, folder.path());  // clearing keeps the folder
}

// Unlike a file from the player's folder, a bundle picture that cannot be had leaves no entry
// behind. The second request therefore succeeds without clearing the cache.
TEST_F(GenreTest, AMissingPictureOfOurOwnIsNotCached) {
  Replace("GenresJazz", nullptr);
  EXPECT_EQ(SM::GetGenreImage("Jazz", 64, true), nullptr);
  EXPECT_TRUE(SM::GenreCache.empty());
  Replace("GenresJazz", Solid(8, 8, kGenreBlack));
  EXPECT_NE(SM::GetGenreImage("Jazz", 64, true), nullptr);
}

TEST_F(GenreTest, EveryPictureKeyOfTheTableHasABundlePictureExceptTheBroadcasterFile) {
  BuildTable();
  QSet<QString> keys;
  for (const SM::GenreKeyword& row : SM::GenreTable) keys.insert(row.file);
  // A folder that does not exist keeps an installed player from supplying the "bbc" file, so the
  // one exception holds on every machine.
  SM::fGenreRoot = QStringLiteral("/nonexistent-folder-for-test");
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    const PicturePtr p = SM::GetGenreImage(key, 32, true);
    if (key == "bbc") {
      EXPECT_EQ(p, nullptr);
    } else {
      ASSERT_NE(p, nullptr);
      // Only the longer side has to reach 32, because the pictures keep their proportions.
      EXPECT_EQ(std::max(p->Width(), p->Height()), 32);
    }
  }
}

}  // namespace
