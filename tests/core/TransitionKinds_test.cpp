// The transition kinds are one table: the preferences list, the ratings' defaults and the painter's
// list of kinds all read it. These tests pin the numbers the settings file keeps for each name and
// check that every other user names only the table's kinds.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <algorithm>

#include "core/TransitionKinds.h"
#include "core/TransitionManager.h"

namespace {

using TransitionKinds::Named;

const Named* Find(qint64 rated) {
  using namespace TransitionKinds;
  const auto* row =
      std::find_if(std::begin(kNamed), std::end(kNamed), [&](const Named& n) { return n.rated == rated; });
  return row == std::end(kNamed) ? nullptr : row;
}

TEST(TransitionKinds, EachNameKeepsTheNumberTheSettingsFileHolds) {
  using namespace TransitionKinds;
  // A stored rating is found again by this number: renumbering a kind loses the user's rating.
  struct Case {
    const char* name;
    qint64 stored;
    qint64 played;
  } cases[] = {{"Zoom Push", -24, -24}, {"Zoom", -23, -23},        {"Cover", -20, -20},   {"Flip", -9, -9},
               {"Dissolve", -31, -31},  {"Fade Out/In", -21, -21}, {"Stripes", -22, -22}, {"Spin", -30, -30},
               {"Grid", -25, -25},      {"Blocky", -26, -26},      {"Blur", -27, -27},    {"Wall", -28, -28},
               {"Zoom Fade", -29, -29}, {"Reveal", 3, -3},         {"Slide", 4, -4}};
  ASSERT_EQ(std::size(kNamed), std::size(cases));
  for (const Case& c : cases) {
    const Named* row = Find(c.stored);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_STREQ(row->name, c.name);
    EXPECT_EQ(Played(c.stored), c.played) << c.name;
  }
}

TEST(TransitionKinds, NamesNumbersAndPlayedKindsAreEachOnce) {
  using namespace TransitionKinds;
  QSet<QString> names;
  QSet<qint64> rated, played;
  for (const Named& n : kNamed) {
    names.insert(QString::fromLatin1(n.name));
    rated.insert(n.rated);
    played.insert(Played(n.rated));
  }
  EXPECT_EQ(names.size(), qsizetype(std::size(kNamed)));
  EXPECT_EQ(rated.size(), qsizetype(std::size(kNamed)));
  EXPECT_EQ(played.size(), qsizetype(std::size(kNamed)));
  // The painter runs the played kind of every row, and only those; the commands' numbers are none.
  EXPECT_EQ(QSet<qint64>(kAll.begin(), kAll.end()), played);
  EXPECT_FALSE(played.contains(kNextTrack) || played.contains(kPreviousTrack));
}

TEST(TransitionKinds, TheDefaultRatingsNameKindsOfTheTable) {
  TransitionManager::Load(QByteArray());
  ASSERT_FALSE(TransitionManager::iType.isEmpty());
  for (qint64 kind : TransitionManager::iType) EXPECT_NE(Find(kind), nullptr) << kind;
  TransitionManager::Load(QByteArray());
}

}  // namespace
