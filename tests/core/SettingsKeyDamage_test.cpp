// Keys of the settings file that a damaged byte turned into another key: which record of a key
// that occurs twice keeps it, which goes back to the key missing in its place, which is dropped.
#include <gtest/gtest.h>

#include <QByteArrayList>

#include "core/KeyList.h"
#include "core/SettingsKeyDamage.h"

namespace {

using Items = std::vector<std::pair<QByteArray, QByteArray>>;

KeyList ListOf(const Items& items) {
  KeyList list;
  list.BinaryFormat = true;
  for (const auto& [key, value] : items) list.AddItem(key, value);
  return list;
}

// The list as "key=value" pairs in order, joined with blanks.
QByteArray Shown(KeyList& list) {
  QByteArray shown, key, value;
  for (int i = 0; i < list.ItemCount(); ++i) {
    list.BinGetItem(i, key, value);
    shown += (shown.isEmpty() ? "" : " ") + key + '=' + value;
  }
  return shown;
}

TEST(SettingsKeyDamage, ARepeatedKeyKeepsTheRecordInItsPlaceAndGivesTheOtherBackOrDropsIt) {
  const QList<QByteArray> order{"Line1", "Line2", "Line3", "Font", "Theme"};
  const struct {
    const char* name;
    Items items;
    bool repeated;
    const char* settled;
  } cases[] = {
      {"every key once", {{"Line1", "a"}, {"Line2", "b"}, {"Line3", "c"}}, false, "Line1=a Line2=b Line3=c"},
      {"the first key into the third, in other letters",
       {{"LINE3", "a"}, {"Line2", "b"}, {"Line3", "c"}, {"Font", "f"}},
       true,
       "Line1=a Line2=b Line3=c Font=f"},
      {"the last key into the first",
       {{"Line1", "a"}, {"Line2", "b"}, {"Line3", "c"}, {"Font", "f"}, {"Line1", "t"}},
       true,
       "Line1=a Line2=b Line3=c Font=f"},  // "Theme" is no damaged form of "Line1"
      {"in the place of a key the file holds",
       {{"Line1", "a"}, {"Line2", "b"}, {"Line3", "c"}, {"Line1", "x"}, {"Font", "f"}},
       true,
       "Line1=a Line2=b Line3=c Font=f"},
      {"neither in its place", {{"Font", "f"}, {"Font", "g"}}, true, ""},
      {"two of each in their place, the third key missing",
       {{"Line1", "a"}, {"Line2", "b"}, {"Line1", "c"}, {"Line2", "d"}},
       true,
       "Line3=c"},  // neither pair can be told apart; "c" stands where "Line3" goes
      {"a key of no version", {{"Other", "1"}, {"Other", "2"}, {"Font", "f"}}, true, "Font=f"},
  };
  for (const auto& c : cases) {
    KeyList list = ListOf(c.items);
    EXPECT_EQ(SettingsKeyDamage::SettleRepeatedKeys(list, order), c.repeated) << c.name;
    EXPECT_EQ(Shown(list), QByteArray(c.settled)) << c.name;
  }
}

// What was done with each repeated key is told, so that the user can be told: how often it was
// there, whether the record in its place kept it, and which keys other records of it went back to.
TEST(SettingsKeyDamage, EachRepeatedKeyIsToldWithWhatWasDoneWithIt) {
  const QList<QByteArray> order{"Line1", "Line2", "Line3", "Font", "Theme"};
  // "key times in-place given-back…" for each repeated key, joined with "; ".
  const auto told = [](const QList<SettingsKeyDamage::RepeatedKey>& settled) {
    QByteArrayList shown;
    for (const auto& key : settled) {
      QByteArray line = key.key + ' ' + QByteArray::number(key.times) + (key.oneInPlace ? " kept" : " dropped");
      for (const QByteArray& back : key.givenBack) line += " ->" + back;
      shown << line;
    }
    return shown.join("; ");
  };
  const struct {
    const char* name;
    Items items;
    const char* told;
  } cases[] = {
      {"every key once", {{"Line1", "a"}, {"Line2", "b"}}, ""},
      {"the first key into the third",
       {{"LINE3", "a"}, {"Line2", "b"}, {"Line3", "c"}, {"Font", "f"}},
       "LINE3 2 kept ->Line1"},
      {"neither in its place, and a key of no version thrice",
       {{"Font", "f"}, {"Other", "1"}, {"Font", "g"}, {"Other", "2"}, {"other", "3"}},
       "Font 2 dropped; Other 3 dropped"},
  };
  for (const auto& c : cases) {
    KeyList list = ListOf(c.items);
    QList<SettingsKeyDamage::RepeatedKey> settled;
    SettingsKeyDamage::SettleRepeatedKeys(list, order, &settled);
    EXPECT_EQ(told(settled), QByteArray(c.told)) << c.name;
  }
}

TEST(SettingsKeyDamage, ADamagedFormDiffersInOneOrTwoBytesOfTheSameLength) {
  EXPECT_TRUE(SettingsKeyDamage::IsDamagedFormOf("TrackDisplayLine3", "TrackDisplayLine1"));
  EXPECT_TRUE(SettingsKeyDamage::IsDamagedFormOf("TrackDisplayLime3", "TrackDisplayLine1"));
  EXPECT_FALSE(SettingsKeyDamage::IsDamagedFormOf("TrackDisplayLima3", "TrackDisplayLine1"));
  EXPECT_FALSE(SettingsKeyDamage::IsDamagedFormOf("trackdisplayline1", "TrackDisplayLine1"));
  EXPECT_FALSE(SettingsKeyDamage::IsDamagedFormOf("TrackDisplayLine", "TrackDisplayLine1"));
}

}  // namespace
