// Reading the player's device list: fields by tag in any order, lists split at "</>", flags and
// volumes read leniently, and lists of unequal length never leave a record without a field.
#include <gtest/gtest.h>

#include "airplay/AirPlayReply.h"

namespace {

// A null master leaves the masterVolume tag out altogether, while an empty string still writes the
// tag with nothing inside. The lists are appended in the order given and nothing is put between
// them.
QString Reply(const QString& master, const QStringList& lists) {
  QString out = master.isNull() ? QString() : QStringLiteral("<masterVolume>%1</masterVolume>").arg(master);
  for (const QString& l : lists) out += l;
  return out;
}

// Builds one tagged list from the bare field name: "id" with "a</>b" gives <idList>a</>b</idList>.
// The value carries its own separators, so a test can send empty or missing pieces.
QString List(const char* field, const char* value) {
  return QStringLiteral("<%1List>%2</%1List>").arg(QLatin1String(field), QString::fromUtf8(value));
}

// Parsing keeps each device, silent or not; Listed then drops the one whose supportsAudio is
// false. Row 1 is therefore record 2, "c", with its own available flag (false) and volume (30)
// rather than those of "b". "TRUE" and "True" count as true.
TEST(AirPlayReply, ThreeDevicesWithTheMiddleOneSilentGiveThreeRecordsAndTwoRows) {
  const QString reply = Reply(QStringLiteral("80"),
                              {List("id", "a</>b</>c"), List("name", "One</>Two</>Three"),
                               List("supportsAudio", "true</>false</>TRUE"), List("available", "true</>true</>false"),
                               List("selected", "True</>false</>true"), List("soundVolume", "10</>20</>30"),
                               List("active", "x</>y</>z"), List("kind", "k</>k</>k"), List("protected", "p</>p</>p")});
  const AirPlayReply::Parsed parsed = AirPlayReply::Parse(reply);
  EXPECT_EQ(parsed.masterVolume, 80);
  ASSERT_EQ(parsed.records.size(), 3u);
  EXPECT_EQ(parsed.records[1].value(QStringLiteral("name")), QStringLiteral("Two"));
  EXPECT_EQ(parsed.records[2].value(QStringLiteral("kind")), QStringLiteral("k"));
  const auto listed = AirPlayReply::Listed(parsed.records);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].id, QStringLiteral("a"));
  EXPECT_TRUE(listed[0].selected);
  EXPECT_TRUE(listed[0].available);
  EXPECT_EQ(listed[1].id, QStringLiteral("c"));
  EXPECT_FALSE(listed[1].available);
  EXPECT_EQ(listed[1].volume, 30);
}

// Each text is read twice, directly and inside a reply, and both must agree. A fraction is cut,
// not rounded (37.9 gives 37), values beyond the range are held at its ends (150 gives 100, -5
// gives 0), and text that is no number gives 0.
TEST(AirPlayReply, MasterVolumeAndDeviceVolumesReadAsWholeNumbersWithin0To100) {
  const struct {
    const char* text;
    int volume;
  } cases[] = {{"37.9", 37}, {"0", 0}, {"100", 100}, {"", 0}, {"loud", 0}, {"150", 100}, {"-5", 0}, {" 42 ", 42}};
  for (const auto& c : cases) {
    EXPECT_EQ(AirPlayReply::Volume(QString::fromUtf8(c.text)), c.volume) << c.text;
    EXPECT_EQ(AirPlayReply::Parse(Reply(QString::fromUtf8(c.text), {})).masterVolume, c.volume) << c.text;
  }
  EXPECT_EQ(AirPlayReply::Parse(QStringLiteral("<idList>a</idList>")).masterVolume, 0);  // no master tag
}

TEST(AirPlayReply, AnEmptyPieceBetweenTwoSeparatorsIsADeviceWithAnEmptyValue) {
  const auto parsed = AirPlayReply::Parse(List("name", "a</></>b"));
  ASSERT_EQ(parsed.records.size(), 3u);
  EXPECT_EQ(parsed.records[0].value(QStringLiteral("name")), QStringLiteral("a"));
  // An empty and a null QString compare equal, and so does the value of an absent key; it is the
  // count of three records that shows the empty piece was kept.
  EXPECT_EQ(parsed.records[1].value(QStringLiteral("name")), QString());
  EXPECT_EQ(parsed.records[2].value(QStringLiteral("name")), QStringLiteral("b"));
}

// A short list must not leave a record without the fields the rows read: the missing value is ""
// (false, volume 0), so such a device simply gets no row instead of stopping the layout.
TEST(AirPlayReply, ListsOfUnequalLengthFillMissingFieldsWithEmptyText) {
  const auto parsed =
      AirPlayReply::Parse(List("id", "a</>b</>c") + List("supportsAudio", "true</>true") + List("soundVolume", "50"));
  ASSERT_EQ(parsed.records.size(), 3u);
  // Only three lists were sent, yet each record holds all nine fields.
  for (const auto& record : parsed.records) EXPECT_EQ(record.size(), 9);
  EXPECT_EQ(parsed.records[2].value(QStringLiteral("supportsAudio")), QString());
  const auto listed = AirPlayReply::Listed(parsed.records);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].volume, 50);
  // This is "b": the volume list ended after its first piece, so its volume reads as 0. "c" has no
  // supportsAudio value and gets no row.
  EXPECT_EQ(listed[1].volume, 0);
  EXPECT_EQ(listed[1].name, QString());
}

TEST(AirPlayReply, AReplyWithoutDevicesOrTagsHasNoRecords) {
  EXPECT_TRUE(AirPlayReply::Parse(Reply(QStringLiteral("30"), {List("idList", "")})).records.empty());
  EXPECT_TRUE(AirPlayReply::Parse(QStringLiteral("nothing tagged")).records.empty());
}

}  // namespace
