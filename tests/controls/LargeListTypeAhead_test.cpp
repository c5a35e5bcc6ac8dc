// Selecting a list row by typing the beginning of its title.
#include <gtest/gtest.h>

#include "controls/LargeListRows.h"
#include "controls/LargeListTypeAhead.h"

namespace {

LargeListRows Rows(std::initializer_list<std::pair<const char*, const char*>> titlesAndKinds) {
  LargeListRows rows;
  for (const auto& [title, kind] : titlesAndKinds) {
    LargeListRows::NewRow row;
    row.title = QString::fromUtf8(title);
    row.kind = QString::fromUtf8(kind);
    rows.Append(std::move(row));
  }
  return rows;
}

TEST(LargeListTypeAhead, TitlesMatchByTheirBeginningAndArtistsAlsoWithoutTheirArticle) {
  LargeListRows rows = Rows({{"Abbey Road", "alb"},
                             {"The Bells", "sng"},
                             {"The Bells", "art"},
                             {"Beck", "art"},
                             {"the elms", "art"},
                             {"Theatre", "art"},
                             {"Hidden Bee", "alb"}});
  rows.RowVisible[6] = false;
  struct Case {
    const char* text;
    int row;
  };
  const Case cases[] = {
      {"a", 0},     {"ABB", 0},  {"b", 2},                 // the artist, not the song of the same title
      {"be", 2},    {"bec", 3},  {"e", 4},                 // "the elms" although "the" holds an e
      {"the b", 1}, {"THEA", 5}, {"atre", -1}, {"h", -1},  // the hidden row is never found
      {"the", 1},   {"z", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(LargeListTypeAhead::FindRow(rows, QString::fromUtf8(c.text)), c.row) << c.text;
}

TEST(LargeListTypeAhead, KeysBuildOneTextUntilAPauseOfMoreThanASecond) {
  LargeListTypeAhead typing;
  EXPECT_EQ(typing.Type(QStringLiteral("b"), 1000), QStringLiteral("b"));
  EXPECT_EQ(typing.Type(QStringLiteral("e"), 1060), QStringLiteral("be"));  // exactly 60 ticks: still one text
  EXPECT_EQ(typing.Type(QStringLiteral("x"), 1121), QStringLiteral("x"));   // 61 ticks: a new text
  EXPECT_EQ(typing.Type(QStringLiteral("y"), 1130), QStringLiteral("xy"));  // a miss is kept until the pause
  EXPECT_EQ(typing.Text(), QStringLiteral("xy"));
}

}  // namespace
