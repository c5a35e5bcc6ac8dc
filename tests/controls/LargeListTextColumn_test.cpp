// The list's title, note and subtitle columns keep their texts in one buffer a column; every row
// must still read back exactly the text it was given, whatever was written, joined or cut since.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "controls/LargeListBlockArray.h"
#include "controls/LargeListTextBuffer.h"
#include "controls/LargeListTextColumn.h"
#include "core/StoredText.h"

namespace {

using Sharing = LargeListTextColumn::Sharing;

// Texts that must come back exactly: null and empty apart, a lone character, a long text, pairs
// of surrogates, an embedded NUL, and texts equal to each other (which a column may share).
std::vector<QString> TrickyTexts() {
  QString withNul = QStringLiteral("before");
  withNul.append(QChar(u'\0')).append(QStringLiteral("after"));
  return {
      QString(),
      QStringLiteral(""),
      QStringLiteral("a"),
      QString(5000, QChar(u'x')) + QStringLiteral("end"),
      QString::fromUtf8("\xF0\x9D\x84\x9E clef \xF0\x9F\x98\x80"),  // two characters beyond 16 bits
      withNul,
      QStringLiteral("Artist - Album"),
      QStringLiteral("Artist - Album"),
      QStringLiteral("a"),
      QStringLiteral(" "),
  };
}

void ExpectRows(const LargeListTextColumn& column, const std::vector<QString>& want, const char* what) {
  ASSERT_EQ(column.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << what << ", row " << i);
    const QString got = column.At(i);
    EXPECT_EQ(got, want[i]);
    EXPECT_EQ(got.isNull(), want[i].isNull());
    EXPECT_EQ(column.IsNull(i), want[i].isNull());
    EXPECT_EQ(column.View(i), QStringView(want[i]));
    EXPECT_EQ(column.View(i).isNull(), want[i].isNull());
  }
}

class TextColumn : public ::testing::TestWithParam<Sharing> {};

INSTANTIATE_TEST_SUITE_P(BothWays, TextColumn, ::testing::Values(Sharing::Neighbours, Sharing::EqualTexts),
                         [](const auto& info) {
                           return std::string(info.param == Sharing::Neighbours ? "Neighbours" : "EqualTexts");
                         });

TEST_P(TextColumn, EveryTextReadsBackAsWrittenAfterAnyOverwrite) {
  std::vector<QString> texts = TrickyTexts();
  // Lengths around the point where a text's length needs a second unit in front of it.
  texts.push_back(QString(0x7FFF, QChar(u'm')));
  texts.push_back(QString(0x8000, QChar(u'n')) + QStringLiteral("!"));
  const size_t n = texts.size();
  LargeListTextColumn column(GetParam());
  for (const QString& t : texts) column.push_back(t);
  ExpectRows(column, texts, "pushed");

  // Every row overwritten with every other text in turn, many times over: rows sharing a text
  // must not see a neighbour's new text, and the dead texts must be dropped, not pile up.
  std::vector<QString> want(n);
  size_t live = 0;
  for (size_t round = 0; round < 20; ++round) {
    for (size_t shift = 1; shift <= n; ++shift) {
      for (size_t i = 0; i < n; ++i) column[i] = want[i] = texts[(i + shift + round) % n];
      ExpectRows(column, want, "overwritten");
    }
  }
  for (const QString& t : texts) live += size_t(t.size());
  EXPECT_LE(column.BufferUnits(), 4 * live);
}

// Rows move between columns whole (a list built on a worker handed over, a few first rows kept in
// front of it, rows cut off the end): the texts must travel with their rows.
TEST_P(TextColumn, TextsTravelWithTheirRowsWhenJoinedOrCut) {
  const auto fill = [](const QStringList& texts, Sharing sharing) {
    LargeListTextColumn c(sharing);
    for (const QString& t : texts) c.push_back(t);
    return c;
  };
  const QString null;

  LargeListTextColumn joined = fill({"a", null, "shared"}, GetParam());
  LargeListTextColumn more = fill({"shared", "", "b"}, GetParam());
  joined.AppendAll(std::move(more));
  ExpectRows(joined, {"a", null, "shared", "shared", "", "b"}, "appended");
  EXPECT_TRUE(more.empty());

  // An empty column takes the other whole, whichever way that one shares its texts.
  LargeListTextColumn empty(GetParam());
  LargeListTextColumn other =
      fill({"x", "x", "y"}, GetParam() == Sharing::Neighbours ? Sharing::EqualTexts : Sharing::Neighbours);
  empty.AppendAll(std::move(other));
  empty[1] = QStringLiteral("z");
  ExpectRows(empty, {"x", "z", "y"}, "taken over");

  LargeListTextColumn first = fill({"kept", "kept 2"}, GetParam());
  first[1] = QStringLiteral("filled in meanwhile");
  LargeListTextColumn whole = fill({"old", "old", "rest", null, "rest"}, GetParam());
  first.AdoptBehind(std::move(whole));
  ExpectRows(first, {"kept", "filled in meanwhile", "rest", null, "rest"}, "adopted");
  EXPECT_TRUE(whole.empty());

  // Cut, grown again (new rows are null), written, cut to nothing.
  first.resize(2);
  ExpectRows(first, {"kept", "filled in meanwhile"}, "cut");
  // Each text and its length in front of it; nothing of the cut rows.
  EXPECT_EQ(first.BufferUnits(),
            size_t(QStringLiteral("kept").size() + QStringLiteral("filled in meanwhile").size() + 2));
  first.resize(4);
  first[3] = QStringLiteral("later");
  ExpectRows(first, {"kept", "filled in meanwhile", null, "later"}, "grown");
  first.resize(0);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(first.BufferUnits(), 0u);
}

// Random writes, joins and cuts checked against plain texts: compaction moves every row's text,
// shared ones included, and must put each back where its row reads it.
TEST_P(TextColumn, RandomWritesJoinsAndCutsMatchPlainTexts) {
  const std::vector<QString> texts = TrickyTexts();
  std::mt19937 random(74);
  const auto pick = [&](size_t n) { return size_t(random() % n); };
  LargeListTextColumn column(GetParam());
  std::vector<QString> want;
  LargeListTextColumn copied;
  std::vector<QString> copiedWant;
  for (int step = 0; step < 20000; ++step) {
    const size_t op = pick(100);
    if (op < 1 && !want.empty()) {
      const size_t keep = want.size() / 2 + pick(want.size() / 2 + 1);
      column.resize(keep);
      want.resize(keep);
    } else if (op < 5) {
      LargeListTextColumn more(GetParam());
      for (size_t i = pick(6); i > 0; --i) {
        const QString& t = texts[pick(texts.size())];
        more.push_back(t);
        want.push_back(t);
      }
      column.AppendAll(std::move(more));
    } else if (op < 30 || want.empty()) {
      const QString& t = texts[pick(texts.size())];
      column.push_back(t);
      want.push_back(t);
    } else {
      const size_t row = pick(want.size());
      const QString t = pick(3) == 0 ? QStringLiteral("row %1 step %2").arg(row).arg(step) : texts[pick(texts.size())];
      column[row] = t;
      want[row] = t;
    }
    if (step % 1000 == 0) {
      ExpectRows(column, want, "checked on the way");
      // A copy holds its own buffer: the writes after it must not show in it.
      copied = column;
      copiedWant = want;
    }
  }
  ExpectRows(column, want, "at the end");
  ExpectRows(copied, copiedWant, "a copy taken on the way");
  // Dead texts are dropped by the appends after them: at most about as much again as is live,
  // besides the last texts written.
  size_t live = 0, longest = 0;
  for (const QString& t : texts) longest = std::max(longest, size_t(t.size()));
  for (const QString& t : want) live += size_t(t.size());
  EXPECT_LE(column.BufferUnits(), 3 * live + want.size() + 2 * longest);
}

// A column whose rows are all null (the subtitles of a song list) holds only their count. Whatever
// first gives a row a text, or joins such rows to others, every row must read back as written.
TEST_P(TextColumn, RowsThatAreAllNullReadBackAfterWhateverGivesOneAText) {
  using Change = std::function<void(LargeListTextColumn&, std::vector<QString>&)>;
  const auto column = [this](const std::vector<QString>& texts) {
    LargeListTextColumn c(GetParam());
    for (const QString& t : texts) c.push_back(t);
    return c;
  };
  const auto join = [](LargeListTextColumn& c, std::vector<QString>& w, LargeListTextColumn more,
                       const std::vector<QString>& moreTexts) {
    c.AppendAll(std::move(more));
    w.insert(w.end(), moreTexts.begin(), moreTexts.end());
  };
  const std::vector<QString> texts{QStringLiteral("x"), QString(), QStringLiteral("")};
  const std::vector<QString> nulls(3);
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"null written", [](auto& c, auto& w) { c[2] = w[2] = QString(); }},
      {"empty text written", [](auto& c, auto& w) { c[2] = w[2] = QStringLiteral(""); }},
      {"text written", [](auto& c, auto& w) { c[4] = w[4] = QStringLiteral("last"); }},
      {"stored text written", [](auto& c, auto& w) { c.SetStored(1, "stored"), w[1] = QStringLiteral("stored"); }},
      {"text pushed", [](auto& c, auto& w) { c.push_back(QStringLiteral("new")), w.push_back(QStringLiteral("new")); }},
      {"null pushed", [](auto& c, auto& w) { c.push_back(QString()), w.emplace_back(); }},
      {"null rows joined", [&](auto& c, auto& w) { join(c, w, column(nulls), nulls); }},
      {"rows with texts joined", [&](auto& c, auto& w) { join(c, w, column(texts), texts); }},
      {"joined behind rows with texts",
       [&](auto& c, auto& w) {
         LargeListTextColumn front = column(texts);
         front.AppendAll(std::move(c));
         c = std::move(front);
         w.insert(w.begin(), texts.begin(), texts.end());
       }},
      {"taken over by a whole with texts",
       [&](auto& c, auto& w) {
         std::vector<QString> whole = texts;
         whole.insert(whole.end(), texts.begin(), texts.end());
         std::copy(w.begin(), w.end(), whole.begin());  // its first rows stand for the rows held
         c.AdoptBehind(column(whole));
         w = whole;
       }},
      {"cut and grown", [](auto& c, auto& w) { c.resize(2), w.resize(2), c.resize(6), w.resize(6); }},
  };
  for (const auto& c : cases) {
    LargeListTextColumn nullRows(GetParam());
    nullRows.emplace_back();
    nullRows.resize(3);
    nullRows.push_back(QString());
    nullRows.AppendAll(column({QString()}));
    std::vector<QString> want(5);
    ExpectRows(nullRows, want, c.what);
    c.change(nullRows, want);
    ExpectRows(nullRows, want, c.what);
    // And on from there: a later write and a later join still land on their rows.
    nullRows[0] = want[0] = QStringLiteral("first");
    join(nullRows, want, column(texts), texts);
    ExpectRows(nullRows, want, c.what);
  }
}

// A restored list decodes each stored text straight into its column: every row must read what
// the stored bytes read as anywhere else, bytes that are not UTF-8 included, and a row whose
// stored text equals its neighbour's shares it as a written one would.
TEST_P(TextColumn, StoredBytesReadAsTheirStoredTextAndEqualNeighboursShare) {
  const std::vector<QByteArray> stored{
      QByteArray(),
      QByteArray(""),
      "a",
      "\xEF\xBB\xBF"
      "starts with a byte-order mark",
      "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80",  // two-, three- and four-byte characters
      QByteArray("before\0after", 12),
      "\xFF",  // never UTF-8
      "ab\xC0\xAF"
      "cd",  // an overlong slash
      "\x80 lone continuation",
      "cut short \xE4\xB8",
      QByteArray(40000, 'x'),                  // a long length either way
      QByteArray("\xC3\xA9").repeated(20000),  // 40,000 bytes, 20,000 characters: short length
      "Artist - Album",
      "Artist - Album",
  };
  const size_t n = stored.size();
  std::vector<QString> want;
  for (const QByteArray& b : stored) want.push_back(StoredText::FromBytes(b));

  LargeListTextColumn column(GetParam());
  column.resize(n);
  for (size_t i = 0; i < n; ++i) column.SetStored(i, stored[i]);
  ExpectRows(column, want, "restored");
  for (size_t shift = 1; shift < n; ++shift) {
    std::vector<QString> shifted(n);
    for (size_t i = 0; i < n; ++i) {
      column.SetStored(i, stored[(i + shift) % n]);
      shifted[i] = want[(i + shift) % n];
    }
    SCOPED_TRACE(shift);
    ExpectRows(column, shifted, "overwritten");
  }

  // Rows restored with their neighbour's stored text keep no copy of it.
  LargeListTextColumn runs(GetParam());
  runs.resize(1000);
  for (size_t i = 0; i < 1000; ++i) runs.SetStored(i, i < 500 ? QByteArray("first run") : QByteArray("second run"));
  EXPECT_EQ(runs.BufferUnits(), size_t(QStringLiteral("first run").size() + QStringLiteral("second run").size() + 2));
  EXPECT_EQ(runs.At(499), "first run");
  EXPECT_EQ(runs.At(500), "second run");
}

// The characters are kept in blocks and no text reaches over a block's end: texts that do not fit
// in the rest of a block, texts larger than a block, and rows joined, taken over and cut across
// the edges of the blocks (of characters and of rows) must all read back as written.
TEST_P(TextColumn, TextsReadBackAcrossBlockEdgesWhateverChangesThem) {
  using Change = std::function<void(LargeListTextColumn&, std::vector<QString>&)>;
  const size_t rowBlock = LargeListBlockArray<uint32_t>::kBlockSize;
  const size_t charBlock = LargeListTextBuffer::kBlockUnits;
  // Titles of lengths that do not divide a block, so that some meet its end.
  const auto title = [](size_t i) { return QStringLiteral("title %1 ").arg(i) + QString(int(i % 37), QChar(u'-')); };
  const auto column = [this, &title](size_t n, size_t first, std::vector<QString>* texts) {
    LargeListTextColumn c(GetParam());
    for (size_t i = 0; i < n; ++i) {
      c.push_back(title(first + i));
      if (texts) texts->push_back(title(first + i));
    }
    return c;
  };
  const QString larger(int(charBlock + 10), QChar(u'L'));
  const QString exactly(int(charBlock - 2), QChar(u'E'));  // a block whole, with its length
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"pushed over both edges",
       [&](auto& c, auto& w) {
         for (size_t i = 0; i < 40000; ++i) c.push_back(title(i)), w.push_back(title(i));
       }},
      {"texts larger than a block and filling one among short ones",
       [&](auto& c, auto& w) {
         for (const QString& t :
              {larger, QStringLiteral("short"), exactly, larger + QStringLiteral("!"), QStringLiteral("after")}) {
           c.push_back(t), w.push_back(t);
         }
         c[3] = w[3] = QStringLiteral("was larger");
         c[1] = w[1] = larger;
       }},
      {"stored texts decoded at blocks' ends, one larger than a block",
       [&](auto& c, auto& w) {
         const QByteArray stored[] = {QByteArray(40000, 's'), QByteArray("\xC3\xA9").repeated(int(charBlock) / 2 + 3),
                                      QByteArray(int(charBlock) + 1, 'b'), "short"};
         for (size_t i = 0; i < 60; ++i) {
           const QByteArray& bytes = stored[i % std::size(stored)];
           c.emplace_back(), w.push_back(StoredText::FromBytes(bytes));
           c.SetStored(c.size() - 1, bytes);
         }
       }},
      {"joined behind rows that end inside blocks",
       [&](auto& c, auto& w) { c.AppendAll(column(rowBlock + 3, 900000, &w)); }},
      {"joined in front of other rows",
       [&](auto& c, auto& w) {
         std::vector<QString> front;
         LargeListTextColumn joined = column(rowBlock / 2, 700000, &front);
         joined.AppendAll(std::move(c));
         c = std::move(joined);
         w.insert(w.begin(), front.begin(), front.end());
       }},
      {"taking over a larger whole",
       [&](auto& c, auto& w) {
         std::vector<QString> whole;
         LargeListTextColumn taken = column(2 * rowBlock, 800000, &whole);
         std::copy(w.begin(), w.end(), whole.begin());
         c.AdoptBehind(std::move(taken));
         w = whole;
       }},
      {"cut below a row block's edge and grown again",
       [&](auto& c, auto& w) {
         c.resize(rowBlock - 1), w.resize(rowBlock - 1);
         c.resize(rowBlock + 2), w.resize(rowBlock + 2);
         c[rowBlock + 1] = w[rowBlock + 1] = QStringLiteral("grown");
       }},
      {"every row written anew twice over, which compacts",
       [&](auto& c, auto& w) {
         for (size_t round = 1; round <= 2; ++round) {
           for (size_t i = 0; i < w.size(); ++i) c[i] = w[i] = title(i * 3 + round);
         }
       }},
      {"emptied and filled again",
       [&](auto& c, auto& w) {
         c.clear(), w.clear();
         EXPECT_EQ(c.BufferUnits(), 0u);
         c.push_back(larger), w.push_back(larger);
       }},
  };
  for (const auto& c : cases) {
    // Just short of a block of rows, over two blocks of characters.
    std::vector<QString> want;
    LargeListTextColumn texts = column(rowBlock - 5, 0, &want);
    c.change(texts, want);
    ExpectRows(texts, want, c.what);
  }
}

TEST(TextColumnSharing, EqualNotesAreKeptOnceWhereverTheirRowsAre) {
  const QStringList notes{"Artist One - First Album", "Artist Two - Second Album", "3 songs"};
  LargeListTextColumn shared(Sharing::EqualTexts), neighbours(Sharing::Neighbours);
  for (int i = 0; i < 3000; ++i) {
    shared.push_back(notes[i % 3]);
    neighbours.push_back(notes[i / 1000]);
  }
  const size_t distinct = size_t(notes.join(QString()).size()) + 3;  // and each one's length
  EXPECT_EQ(shared.BufferUnits(), distinct);
  EXPECT_EQ(neighbours.BufferUnits(), distinct);
  // A row that shares its text changes alone.
  shared[4] = QStringLiteral("changed");
  neighbours[1500] = QStringLiteral("changed");
  EXPECT_EQ(shared.At(1), notes[1]);
  EXPECT_EQ(shared.At(4), "changed");
  EXPECT_EQ(shared.At(7), notes[1]);
  EXPECT_EQ(neighbours.At(1499), notes[1]);
  EXPECT_EQ(neighbours.At(1500), "changed");
  EXPECT_EQ(neighbours.At(1501), notes[1]);
}

}  // namespace
