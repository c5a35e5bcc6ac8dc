/*
 * Runs AlbumArt::CleanupField over tables of raw texts and their expected results. With false as
 * the second argument it strips remarks, credits and underscores and moves a trailing article to
 * the front; with true it also repairs letter case. The last test feeds it badly paired marks to
 * see that it returns.
 */
#include <gtest/gtest.h>

#include "core/AlbumArt_Cleanup.h"
#include "support/QtPrinters.h"

namespace {

struct CleanupCase {
  const char* text;
  const char* cleaned;
};

// A closed remark is removed even when nothing remains, as with "(Intro)", but an unclosed mark at
// the very start is kept: cutting "(Song" there would leave an empty text.
TEST(AlbumArtCleanupField, RemarksCreditsAndArticles) {
  const CleanupCase cases[] = {
      {"Song_Title", "Song Title"},
      {"Song  Title", "Song Title"},
      {"Song (Live) [2009 Remaster]", "Song"},
      {"..::Station Insert::.. Song", "Song"},
      {"Song {{Edit}}", "Song"},
      {"Song [[Radio Edit]]", "Song"},
      {"Song ((Live))", "Song"},
      {"Song (Live) Part 2 (Live)", "Song Part 2"},  // every copy of a remark goes at once
      {"Artist feat. Other Artist", "Artist"},
      {"Artist Feat. Other Artist", "Artist"},
      {"Artist w/ Band", "Artist"},
      {"Artist f. Other", "Artist"},
      {"Artist f/ Other", "Artist"},
      {"Kestrels, The", "The Kestrels"},
      {"Kestrels,The", "The Kestrels"},
      {"Kestrels, the", "the Kestrels"},
      {"Song (a (b) c)", "Song"},  // nested: the passes find nothing, the unclosed cut takes over
      {"Song [unclosed", "Song"},
      {"Song ] crossed [ marks", "Song ] crossed"},
      {"(Intro)", ""},
      {"(Song", "(Song"},
      {"   ", ""},
      {"", ""},
      {"acdc", "acdc"},
      {"THE KESTRELS", "THE KESTRELS"},
  };
  for (const CleanupCase& c : cases)
    EXPECT_EQ(AlbumArt::CleanupField(QString::fromUtf8(c.text), false), QString::fromUtf8(c.cleaned)) << c.text;
}

// Apart from AC/DC, only texts written wholly in one letter case are rewritten; mixed case such as
// "The KESTRELS" stays as it is.
TEST(AlbumArtCleanupField, CaseRepairForStreamTexts) {
  const CleanupCase cases[] = {
      {"acdc", "AC/DC"},
      {"ACDC", "AC/DC"},
      {"AC/DC", "AC/DC"},
      {"ac/dc (live)", "AC/DC"},
      {"THE KESTRELS", "The Kestrels"},
      {"the kestrels", "The Kestrels"},
      {"The KESTRELS", "The KESTRELS"},
      {"1999", "1999"},
      {"BJÖRK", "Björk"},
      {"kestrels, the", "The Kestrels"},
      {"SONG_TITLE [LIVE]", "Song Title"},
  };
  for (const CleanupCase& c : cases)
    EXPECT_EQ(AlbumArt::CleanupField(QString::fromUtf8(c.text), true), QString::fromUtf8(c.cleaned)) << c.text;
}

// Crossed and nested marks cost a bounded number of passes and never hang.
TEST(AlbumArtCleanupField, MalformedTextsEnd) {
  QString text;
  for (int i = 0; i < 200; ++i) text += QStringLiteral("[(..::{x");
  text += QStringLiteral("]]))}}::..");
  const QString cleaned = AlbumArt::CleanupField(text, true);
  // Case repair can lengthen a text, as "acdc" to "AC/DC" does, so this bound suits this input and
  // is no general rule.
  EXPECT_LE(cleaned.size(), text.size());
}

}  // namespace
