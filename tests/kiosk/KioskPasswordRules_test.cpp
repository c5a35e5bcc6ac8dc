/*
 * Pins down the rules behind the kiosk password with tables of inputs and expected results,
 * without opening any window. A password and its salt become the text kept in the settings, and a
 * typed password is checked against that text and the same salt. The remaining tests cover the
 * password window: when OK is enabled, why a new password is refused, which wording appears and
 * how the remaining time is rounded.
 */
#include <gtest/gtest.h>

#include "kiosk/KioskPasswordRules.h"

namespace Rules = KioskPasswordRules;

namespace {

// The digests below were computed with this salt, apart from the "pepper" row, so changing it
// means working them out again.
const QString kSalt = QStringLiteral("C29B40D");

// Stored forms worked out independently: Base64 of MD5(UTF-8 of password + salt).
TEST(KioskPasswordRules, StoredFormIsTheSaltedDigestInBase64) {
  // The umlaut row tells UTF-8 apart from a one-byte encoding, which would give another digest.
  // "secret" appears under two salts to show that the salt changes the result.
  struct Case {
    QString password, salt, stored;
  } cases[] = {
      {"secret", kSalt, "h8iqY3HTwjKrkH1vTb5ifP=="},
      {"Secret", kSalt, "2hgCtv8eWcGUz4oETQlk/g=="},
      {"1234", kSalt, "/ny/KSF+7rRVNE/wmlnC4A=="},
      {QString::fromUtf8("pässwörd"), kSalt, "vrI73pSFpmySA6zAU8spBw=="},
      {"secret", "pepper", "F181LfrvtwhsBmo25pvgnA=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password.toStdString());
    const QString stored = Rules::StoredForm(c.password, c.salt);
    EXPECT_EQ(stored, c.stored);
    // MD5 gives 16 bytes: the first 15 fill 20 Base64 characters, and the last one takes two more
    // plus the "==" padding, 24 in all.
    EXPECT_EQ(stored.size(), 24);
    EXPECT_TRUE(stored.endsWith(QStringLiteral("==")));
  }
}

TEST(KioskPasswordRules, OnlyTheExactStoredFormVerifies) {
  const QString stored = QStringLiteral("h8iqY3HTwjKrkH1vTb5ifP==");  // "secret"
  // Base64 is case-sensitive, so a lowercased stored form is a different digest. In the last row
  // an empty entry must not match an empty setting, or having no password stored would count as a
  // right answer.
  struct Case {
    const char* what;
    QString typed, stored, salt;
    bool verifies;
  } cases[] = {
      {"right password", "secret", stored, kSalt, true},
      {"wrong password", "secrets", stored, kSalt, false},
      {"password in another case", "SECRET", stored, kSalt, false},
      {"stored form differing only in case", "secret", stored.toLower(), kSalt, false},
      {"another salt", "secret", stored, "pepper", false},
      {"nothing stored", "", "", kSalt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Rules::Verifies(c.typed, c.stored, c.salt), c.verifies);
  }
}

TEST(KioskPasswordRules, OkNeedsEveryShownField) {
  // Only emptiness counts here: "a" and "b" enable OK although they differ, because the mismatch
  // is reported by NewPasswordError. A confirm field that is not shown may stay empty.
  struct Case {
    QString password, confirm;
    bool confirmShown, enabled;
  } cases[] = {
      {"", "", false, false}, {"a", "", false, true}, {"", "", true, false},
      {"a", "", true, false}, {"", "a", true, false}, {"a", "b", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.password + "|" + c.confirm + (c.confirmShown ? " shown" : "")).toStdString());
    EXPECT_EQ(Rules::OkEnabled(c.password, c.confirm, c.confirmShown), c.enabled);
  }
}

TEST(KioskPasswordRules, NewPasswordMustMatchExactlyAndNotBeBlank) {
  // An empty result means the new password is accepted. Two empty fields do match, so they need
  // the separate kBlank answer.
  EXPECT_EQ(Rules::NewPasswordError("secret", "secret"), QString());
  EXPECT_EQ(Rules::NewPasswordError("secret", "SECRET"), Rules::kMismatch);
  EXPECT_EQ(Rules::NewPasswordError("secret", "secre"), Rules::kMismatch);
  EXPECT_EQ(Rules::NewPasswordError("", ""), Rules::kBlank);
  EXPECT_EQ(Rules::kMismatch, QStringLiteral("\"Password\" and \"Confirm\" must match."));
}

// In both functions the first flag selects setting a password over entering one, and the second
// says whether one exists already.
TEST(KioskPasswordRules, AlertAndHeadlineFollowTheRequest) {
  const QString setUp = QStringLiteral(
      "You will first be asked to authenticate that you have the appropriate rights to set up a Kiosk Password.");
  EXPECT_EQ(Rules::AuthorizeAlert(true, false), setUp);
  EXPECT_EQ(Rules::AuthorizeAlert(true, true), QStringLiteral("You will first be asked to authenticate that you have "
                                                              "the appropriate rights to change the Kiosk Password."));
  EXPECT_EQ(Rules::AuthorizeAlert(false, false), QStringLiteral("You haven't set up a Kiosk Password yet. ") + setUp);
  EXPECT_EQ(Rules::Headline(false, true), QStringLiteral("Enter the Kiosk Password"));
  EXPECT_EQ(Rules::Headline(true, false), QStringLiteral("Please Set Up A Kiosk Password:"));
  EXPECT_EQ(Rules::Headline(true, true), QStringLiteral("Enter a New Kiosk Password:"));
}

// The difference is divided by 60 and the fraction dropped: 59/60 and -59/60 both give 0, and -1
// appears only at a full -60. Rounding down would already give -1 at 3659.
TEST(KioskPasswordRules, SecondsLeftTruncateTowardZero) {
  EXPECT_EQ(Rules::SecondsLeft(3600, 0), 60);
  EXPECT_EQ(Rules::SecondsLeft(3600, 1), 59);
  EXPECT_EQ(Rules::SecondsLeft(3600, 3541), 0);
  EXPECT_EQ(Rules::SecondsLeft(3600, 3659), 0);
  EXPECT_EQ(Rules::SecondsLeft(3600, 3660), -1);
}

}  // namespace
