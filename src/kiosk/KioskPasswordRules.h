#pragma once
#include <QString>

// What the kiosk password window and its request decide, as plain functions of their inputs.
namespace KioskPasswordRules {

// The stored form of a kiosk password: the MD5 digest of the UTF-8 bytes of the password followed
// by the salt, in Base64 (always 24 characters, ending "=="). The empty password has no stored
// form here: the empty setting means that no password is set.
QString StoredForm(const QString& password, const QString& salt);

// The typed password is the stored one. Compared exactly: a stored form that differs only in
// letter case belongs to another password.
bool Verifies(const QString& typed, const QString& stored, const QString& salt);

// The alert before an administrator is asked: for a new password (set up or change) or for an
// entry when no password is stored yet.
QString AuthorizeAlert(bool newPassword, bool passwordStored);

// The window's headline per mode.
QString Headline(bool newPassword, bool passwordStored);

// OK is enabled once the password holds text and the confirmation does too, or is not shown.
bool OkEnabled(const QString& password, const QString& confirm, bool confirmShown);

// Why a new password cannot be stored, or the empty text when it can. Both fields must match
// exactly: a Caps Lock slip in one of them would otherwise store a spelling the owner never meant.
QString NewPasswordError(const QString& password, const QString& confirm);

// Whole seconds left before the window gives up (truncated toward zero), in ticks of 1/60 s.
qint64 SecondsLeft(qint64 closeTarget, qint64 now);

inline const QString kTip = QStringLiteral("Tip: Don't use the same password as your computer login.");
inline const QString kIncorrect = QStringLiteral("Password was incorrect.");
inline const QString kMismatch = QStringLiteral("\"Password\" and \"Confirm\" must match.");
inline const QString kBlank = QStringLiteral("Password can't be blank.");
inline constexpr qint64 kGiveUpTicks = 3600;  // 60 seconds without input

}  // namespace KioskPasswordRules
