// The pending track as one value: emptied for the next parse, it keeps what the display compares
// with what it shows (the artwork file) and the song's length.
#include <gtest/gtest.h>

#include "core/PendingTrack.h"

namespace {

TEST(PendingTrack, ClearingEmptiesTheTextsAndKeepsTheArtworkFileAndTheLength) {
  PendingTrack track;
  for (QString* text : {&track.artist, &track.album, &track.title, &track.other, &track.rating, &track.url,
                        &track.urlFinal, &track.urlPrevious, &track.trackCount, &track.storeTrackDuration,
                        &track.amazonURL, &track.iTunesURL, &track.rpData})
    *text = QStringLiteral("set");
  track.ratingCalculated = true;
  track.isVideo = true;
  track.lyrics = QStringLiteral("words");
  track.description = QStringLiteral("[err]");
  track.time = QStringLiteral("215");
  track.file = QStringLiteral("/cache/art.jpg");
  track.artTemp = QFileInfo(QStringLiteral("/cache/art.jpg"));

  track.ClearTexts();

  for (const QString* text : {&track.artist, &track.album, &track.title, &track.other, &track.rating, &track.url,
                              &track.urlFinal, &track.urlPrevious, &track.trackCount, &track.storeTrackDuration,
                              &track.amazonURL, &track.iTunesURL, &track.rpData})
    EXPECT_TRUE(text->isEmpty());
  EXPECT_FALSE(track.ratingCalculated);
  EXPECT_FALSE(track.isVideo);
  EXPECT_TRUE(track.lyrics.isNull());  // null: not fetched yet, as for a new track
  EXPECT_TRUE(track.description.isNull());
  EXPECT_EQ(track.time, QStringLiteral("215"));
  EXPECT_EQ(track.file, QStringLiteral("/cache/art.jpg"));
  EXPECT_EQ(track.artTemp.filePath(), QStringLiteral("/cache/art.jpg"));
}

}  // namespace
