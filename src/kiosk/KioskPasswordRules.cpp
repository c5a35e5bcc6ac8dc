/*
 * Decides, from its arguments alone, what the kiosk password prompt says and which entries pass.
 * Setting and checking share StoredForm, so changing it would make passwords already stored stop
 * verifying.
 */
#include "kiosk/KioskPasswordRules.h"

#include <QCryptographicHash>

namespace KioskPasswordRules {

namespace {
const QString kSetUpRights = QStringLiteral(
    "You will first be asked to authenticate that you have the appropriate rights to set up a Kiosk Password.");
const QString kChangeRights = QStringLiteral(
    "You will first be asked to authenticate that you have the appropriate rights to change the Kiosk Password.");
}  // namespace

QString StoredForm(const QString& password, const QString& salt) {
  const QByteArray digest = QCryptographicHash::hash((password + salt).toUtf8(), QCryptographicHash::Md5);
  return QString::fromLatin1(digest.toBase64());
}

bool Verifies(const QString& typed, const QString& stored, const QString& salt) {
  // With nothing stored, every entry is rejected, an empty one included.
  return !stored.isEmpty() && StoredForm(typed, salt) == stored;
}

QString AuthorizeAlert(bool newPassword, bool passwordStored) {
  if (newPassword) return passwordStored ? kChangeRights : kSetUpRights;
  // passwordStored is not consulted here, so an entry request should ask for this text only when
  // none is stored.
  return QStringLiteral("You haven't set up a Kiosk Password yet. ") + kSetUpRights;
}

QString Headline(bool newPassword, bool passwordStored) {
  if (!newPassword) return QStringLiteral("Enter the Kiosk Password");
  return passwordStored ? QStringLiteral("Enter a New Kiosk Password:")
                        : QStringLiteral("Please Set Up A Kiosk Password:");
}

bool OkEnabled(const QString& password, const QString& confirm, bool confirmShown) {
  // Differing texts still enable OK; NewPasswordError is what tells them apart.
  return !password.isEmpty() && (!confirm.isEmpty() || !confirmShown);
}

QString NewPasswordError(const QString& password, const QString& confirm) {
  // Tested first, so kBlank is returned only when both fields are empty.
  if (password != confirm) return kMismatch;
  if (password.isEmpty()) return kBlank;
  return {};
}

// 119 ticks left give 1, 59 give 0, and 60 past the target give -1.
qint64 SecondsLeft(qint64 closeTarget, qint64 now) { return (closeTarget - now) / 60; }

}  // namespace KioskPasswordRules
