// The pane value mappings: radio bit-rate rows read by their leading digits, the status poll
// rows, and the web remote address label's looks.
#include <gtest/gtest.h>

#include "prefs/PrefsPaneValues.h"
#include "support/QtPrinters.h"

namespace {

// The position in this list is the row number the cases expect. Row 1 is a separator, and row 5
// has a tab before its unit, so a match on "128 kbps" with a space would miss it.
const QStringList kBitrates = {"No Minimum", "-",        "32 kbps",  "64 kbps", "96 kbps",
                               "128\tkbps",  "192 kbps", "256 kbps", "320 kbps"};

TEST(PrefsPaneValues, BitrateRowsReadTheirLeadingDigits) {
  using namespace PrefsPaneValues;
  // A value that no row names goes to row 0: 100 lies between two rows, and 64000 must not be
  // taken for the 64 row because it begins with the same digits. The separator also reads as 0,
  // yet a stored 0 has to find row 0.
  const struct {
    qint64 stored;
    int row;
  } cases[] = {{0, 0}, {32, 2}, {128, 5}, {320, 8}, {100, 0}, {-1, 0}, {64000, 0}};
  for (const auto& c : cases) EXPECT_EQ(BitrateRow(kBitrates, c.stored), c.row) << c.stored;
  EXPECT_EQ(LeadingNumber("128\tkbps"), 128);
  EXPECT_EQ(LeadingNumber("No Minimum"), 0);
  EXPECT_EQ(LeadingNumber("-"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber(QString::fromUtf8("\u0663\u0662 kbps")), 0) << "only ASCII digits count";
}

TEST(PrefsPaneValues, StatusDelayRowsAndSeconds) {
  using namespace PrefsPaneValues;
  // `saved` is the value after a round trip: 10 matches no row, shows as row 1 and comes back as
  // 3.
  const struct {
    qint64 stored;
    int row;
    qint64 saved;
  } cases[] = {{1, 0, 1}, {3, 1, 3}, {5, 2, 5}, {2, 1, 3}, {0, 1, 3}, {-4, 1, 3}, {10, 1, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(StatusDelayRow(c.stored), c.row) << c.stored;
    EXPECT_EQ(StatusDelaySeconds(StatusDelayRow(c.stored)), c.saved) << c.stored;
  }
  EXPECT_EQ(StatusDelaySeconds(-1), -1) << "no row: the setting is kept";
}

TEST(PrefsPaneValues, AddressLabelLooks) {
  using namespace PrefsPaneValues;
  // A stopped server wins over any address; only a running one with an address gives a link.
  const struct {
    bool running;
    QString url;
    QString text;
    bool link;
    quint32 rgb;
  } cases[] = {
      {false, "", "<Not Running>", false, 0x999999},
      {false, "http://a.local:24523/", "<Not Running>", false, 0x999999},
      {true, "", "<Restart Varnolite>", false, 0x999999},
      {true, "http://a.local:24523/", "http://a.local:24523/", true, 0x0000FE},
  };
  for (const auto& c : cases) {
    const AddressLook look = WebRemoteAddressLook(c.running, c.url);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.link, c.link) << c.text.toStdString();
    EXPECT_EQ(look.color, Color::FromHex(c.rgb)) << c.text.toStdString();
  }
}

}  // namespace
