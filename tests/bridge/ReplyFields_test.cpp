#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "bridge/ReplyFields.h"
#include "platform/Clock.h"
#include "platform/RepeatedFaultLog.h"
#include "support/CapturedLog.h"

namespace {

struct BoundCase {
  const char* what;
  QByteArray reply;
  qsizetype valueLimit, replyLimit;
  QByteArray kept;
  const char* told;  // in the note; empty when nothing is cut
};

TEST(ReplyFields, CutsEachValuePastItsLimitAndKeepsTheRest) {
  const QByteArray loneAngles = QByteArray("aaaa<").repeated(30) + QByteArray(70, 'b');
  const BoundCase cases[] = {
      {"nothing long", "<nam>Song</nam><art>Band</art>", 8, 100, "<nam>Song</nam><art>Band</art>", ""},
      {"one long value", "<nam>" + QByteArray(20, 'a') + "</nam><art>b</art>", 8, 100,
       "<nam>aaaaaaaa</nam><art>b</art>", "20 bytes in <nam>"},
      {"a character is not split", "<nam>ab\xE2\x82\xAC\xE2\x82\xAC</nam>", 4, 100, "<nam>ab</nam>", "8 bytes"},
      {"an escape is not split", "<lyr>abc&amp;def</lyr>", 5, 100, "<lyr>abc</lyr>", "<lyr>"},
      {"a reply of one bare value", QByteArray(100, 'x'), 10, 1000, QByteArray(10, 'x'), "100 bytes"},
      {"a lone '<' does not end the value", "<nam>" + loneAngles + "</nam>", 20, 1000,
       "<nam>aaaa<aaaa<aaaa<aaaa<</nam>", "220 bytes in <nam>"},
      {"several long values", "<a>" + QByteArray(9, '1') + "</a><b>" + QByteArray(9, '2') + "</b>", 3, 100,
       "<a>111</a><b>222</b>", "and 1 more"},
      {"the list field has a wider limit, in any letter case",
       "<PNM>" + QByteArray(20, 'p') + "</PNM><nam>" + QByteArray(20, 'n') + "</nam>", 6, 100,
       "<PNM>pppppppppppp</PNM><nam>nnnnnn</nam>", "20 bytes in <PNM> cut to its first 12 bytes, and 1 more"},
      {"the whole reply past its limit", "<a>1</a><b>2</b>", 10, 10, "<a>1</a><b", "read only to its first 10"},
  };
  for (const BoundCase& c : cases) {
    const ReplyFields::Bounded bounded =
        ReplyFields::Bound(c.reply, {.value = c.valueLimit, .reply = c.replyLimit, .wideTag = "pnm", .wideValue = 12});
    EXPECT_EQ(bounded.bytes, c.kept) << c.what;
    if (*c.told) {
      EXPECT_TRUE(bounded.note.contains(QLatin1String(c.told))) << c.what << ": " << bounded.note.toStdString();
    } else {
      EXPECT_TRUE(bounded.note.isEmpty()) << c.what << ": " << bounded.note.toStdString();
    }
  }
}

QStringList* logged = nullptr;
void Capture(QtMsgType, const QMessageLogContext&, const QString& message) { logged->append(message); }

// A reply cut becomes text with one line in the log naming what it was; a sound one says nothing.
TEST(ReplyFields, DecodingTellsTheLogWhatWasCut) {
  // A status cut by an earlier test would still be lasting: this one is told as a first.
  Clock::UseManualClock(true);
  Clock::AdvanceMilliseconds(RepeatedFaultLog::kPeriodMs);
  QStringList lines;
  logged = &lines;
  const QtMessageHandler before = qInstallMessageHandler(Capture);
  const QString sound = ReplyFields::Decode("<nam>Caf\xC3\xA9</nam>", "status", {.value = 64});
  const QString cut = ReplyFields::Decode("<nam>" + QByteArray(100, 'x') + "</nam>", "status", {.value = 64});
  qInstallMessageHandler(before);
  logged = nullptr;
  Clock::UseManualClock(false);
  EXPECT_EQ(sound, QString::fromUtf8("<nam>Caf\xC3\xA9</nam>"));
  EXPECT_EQ(cut, QStringLiteral("<nam>") + QString(64, QLatin1Char('x')) + QStringLiteral("</nam>"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains(QLatin1String("status"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QLatin1String("100 bytes in <nam>"))) << lines[0].toStdString();
}

// A song with an absurd name has its status cut at every poll, each second while it plays: the log
// is told once and then counted a minute at a time (it had a line a poll). A cut of another kind
// of reply meanwhile is told on its own and leaves the status's count going.
TEST(ReplyFields, AStatusCutAtEveryPollIsToldOnceThenCountedAMinuteAtATime) {
  Clock::UseManualClock(true);
  Clock::AdvanceMilliseconds(RepeatedFaultLog::kPeriodMs);
  const QByteArray status = "<nam>" + QByteArray(100, 'x') + "</nam>";
  QStringList lines;
  {
    const CapturedLog log;
    for (int poll = 0; poll < 60; ++poll) {
      ReplyFields::Decode(status, "status", {.value = 64});
      if (poll == 30) ReplyFields::Decode(QByteArray(100, 'w'), "short reply", {.value = 64});
      Clock::AdvanceMilliseconds(1000);
    }
    EXPECT_EQ(log.Lines().size(), 2) << log.Lines().join(u'\n').toStdString();
    ReplyFields::Decode(status, "status", {.value = 64});
    lines = log.Lines();
  }
  Clock::UseManualClock(false);
  ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].startsWith(QLatin1String("The player's status was cut: a value of 100 bytes in <nam>")))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(QLatin1String("The player's short reply was cut"))) << lines[1].toStdString();
  EXPECT_EQ(lines[2], QStringLiteral("Again 60 times in 60 s: ") + lines[0]);
}

}  // namespace
