// The list's key columns keep numbers as numbers; every text must still read back as written.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <random>
#include <type_traits>
#include <vector>

#include "controls/LargeListNumberColumn.h"

namespace {

// Texts that must come back exactly, null and empty kept apart: plain numbers, and near-numbers
// that only a text keeps (the leading zero, the sign, the space, the overflow).
const char* const kTexts[] = {
    "0",
    "7",
    "12345",
    "-42",
    "9223372036854775807",
    "-9223372036854775808",
    "-9223372032559808510",
    "-9223372032559808511",
    "007",
    "-0",
    "+1",
    " 5",
    "5 ",
    "1e3",
    "99999999999999999999",
    "abc",
    "http://radio.example/a?b=1",
    "12a",
    "-",
    "0x10",
    "१२",  // Devanagari digits are not ASCII digits
};

template <class Text>
Text Make(const char* text) {
  if constexpr (std::is_same_v<Text, QString>) {
    return QString::fromUtf8(text);
  } else {
    return QByteArray(text);
  }
}

template <class Text>
void ExpectSame(const Text& got, const Text& want, const char* what) {
  EXPECT_EQ(got, want) << what;
  EXPECT_EQ(got.isNull(), want.isNull()) << what;
}

template <class Text>
class NumberColumn : public ::testing::Test {};
using TextTypes = ::testing::Types<QString, QByteArray>;
TYPED_TEST_SUITE(NumberColumn, TextTypes);

TYPED_TEST(NumberColumn, EveryTextReadsBackAsWrittenAfterAnyOverwrite) {
  using Text = TypeParam;
  std::vector<Text> texts{Text(), Make<Text>("")};
  for (const char* t : kTexts) texts.push_back(Make<Text>(t));
  const size_t n = texts.size();

  LargeListNumberColumn<Text> column;
  for (const Text& t : texts) column.push_back(t);
  ASSERT_EQ(column.size(), n);
  for (size_t i = 0; i < n; ++i) ExpectSame(column.At(i), texts[i], "pushed");

  // Every row overwritten with every other text in turn: a text row becoming a number and back
  // must neither lose nor leak into another row's text.
  for (size_t shift = 1; shift <= n; ++shift) {
    for (size_t i = 0; i < n; ++i) column[i] = texts[(i + shift) % n];
    for (size_t i = 0; i < n; ++i) {
      SCOPED_TRACE(shift);
      ExpectSame(column.At(i), texts[(i + shift) % n], "overwritten");
      EXPECT_EQ(column[i], texts[(i + shift) % n]);
    }
  }
}

// A key looked for in the rows finds the rows whose text is the same, letter case aside, whether
// the row or the key holds a number, a near-number, a word, or nothing.
TYPED_TEST(NumberColumn, ASoughtKeyMatchesTheRowsOfTheSameTextIgnoringCase) {
  using Text = TypeParam;
  std::vector<Text> texts{Text(), Make<Text>(""), Make<Text>("ABC"), Make<Text>("HTTP://radio.example/A?b=1")};
  for (const char* t : kTexts) texts.push_back(Make<Text>(t));
  LargeListNumberColumn<Text> column;
  for (const Text& t : texts) column.push_back(t);
  for (const Text& key : texts) {
    const typename LargeListNumberColumn<Text>::Sought sought(key);
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(column.SameIgnoringCase(i, sought), texts[i].compare(key, Qt::CaseInsensitive) == 0)
          << "row " << i << " key " << key.toStdString();
    }
  }
}

// Rows move between columns whole (a list built elsewhere handed over, a few first rows kept):
// the texts held aside must travel with their rows.
TYPED_TEST(NumberColumn, TextsTravelWithTheirRowsWhenColumnsAreJoined) {
  using Text = TypeParam;
  const auto fill = [](std::initializer_list<const char*> texts) {
    LargeListNumberColumn<Text> c;
    for (const char* t : texts) c.push_back(Make<Text>(t));
    return c;
  };
  const auto texts = [](const LargeListNumberColumn<Text>& c) {
    std::vector<Text> out;
    for (const Text& t : c) out.push_back(t);
    return out;
  };
  const auto list = [](std::initializer_list<const char*> texts) {
    std::vector<Text> out;
    for (const char* t : texts) out.push_back(Make<Text>(t));
    return out;
  };

  LargeListNumberColumn<Text> joined = fill({"a", "1"});
  LargeListNumberColumn<Text> more = fill({"b", "2", "c"});
  joined.AppendAll(std::move(more));
  EXPECT_EQ(texts(joined), list({"a", "1", "b", "2", "c"}));
  EXPECT_TRUE(more.empty());

  LargeListNumberColumn<Text> first = fill({"x", "9"});
  LargeListNumberColumn<Text> whole = fill({"old", "8", "y", "3"});
  first.AdoptBehind(std::move(whole));
  EXPECT_EQ(texts(first), list({"x", "9", "y", "3"}));
  EXPECT_TRUE(whole.empty());

  // A row cut off gives its text up; a row added reads as null.
  first.resize(2);
  first.resize(3);
  ASSERT_EQ(first.size(), 3u);
  ExpectSame(first.At(2), Text(), "grown");
  first.resize(2);
  EXPECT_TRUE(first == fill({"x", "9"}));
}

// Rows in a run that hold the same word share one entry of the side table. Random writes, joins
// and cuts over a few words and numbers check that a row written, cut or handed over never
// changes what another row sharing its entry reads, and that entries are given back.
TYPED_TEST(NumberColumn, RowsSharingAWordReadBackAsWrittenThroughRandomWritesJoinsAndCuts) {
  using Text = TypeParam;
  const std::vector<Text> texts{
      Text(),           Make<Text>(""),   Make<Text>("persistent"), Make<Text>("Persistent"), Make<Text>("007"),
      Make<Text>("12"), Make<Text>("-3"), Make<Text>("abc")};
  std::mt19937 random(74);
  const auto pick = [&](size_t n) { return size_t(random() % n); };
  // Mostly runs of one text, as a filler writes them.
  size_t current = 2;
  const auto next = [&]() -> const Text& {
    if (pick(4) == 0) current = pick(texts.size());
    return texts[current];
  };
  const auto expectRows = [](const LargeListNumberColumn<Text>& column, const std::vector<Text>& want, int step) {
    ASSERT_EQ(column.size(), want.size()) << step;
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(step);
      ExpectSame(column.At(i), want[i], "row");
    }
  };
  LargeListNumberColumn<Text> column;
  std::vector<Text> want;
  for (int step = 0; step < 20000; ++step) {
    const size_t op = pick(100);
    if (op < 1 && !want.empty()) {
      const size_t keep = want.size() / 2 + pick(want.size() / 2 + 1);
      column.resize(keep);
      want.resize(keep);
    } else if (op < 5) {
      LargeListNumberColumn<Text> more;
      for (size_t i = pick(8); i > 0; --i) {
        more.push_back(next());
        want.push_back(texts[current]);
      }
      column.AppendAll(std::move(more));
    } else if (op < 40 || want.empty()) {
      column.push_back(next());
      want.push_back(texts[current]);
    } else {
      const size_t row = pick(want.size());
      const Text& t = texts[pick(texts.size())];
      column[row] = t;
      want[row] = t;
    }
    if (step % 500 == 0) expectRows(column, want, step);
  }
  expectRows(column, want, -1);

  // Entries in use never outnumber the rows holding a word, and a run shares one.
  size_t words = 0;
  for (const Text& t : want) words += t.isEmpty() || t == Make<Text>("12") || t == Make<Text>("-3") ? 0 : 1;
  EXPECT_LE(column.SideTexts(), words);
  LargeListNumberColumn<Text> run;
  for (int i = 0; i < 1000; ++i) run.push_back(Make<Text>("persistent"));
  EXPECT_EQ(run.SideTexts(), 1u);
  run[500] = Make<Text>("other");
  run[0] = Make<Text>("7");
  EXPECT_EQ(run.SideTexts(), 2u);
  EXPECT_EQ(run.At(499), Make<Text>("persistent"));
  EXPECT_EQ(run.At(500), Make<Text>("other"));
  run.resize(0);
  EXPECT_EQ(run.SideTexts(), 0u);
}

}  // namespace
