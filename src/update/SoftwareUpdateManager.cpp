/*
 * Runs at most one update check at a time. DoCheck decides whether a request may go out, stamps
 * the time and starts an HttpClient whose end lands in OnFinished. A reply announcing a newer
 * build is stored in the settings and goes on to NewUpdate; other outcomes go to NoUpdate. Both
 * release the request before they touch the window, because a non-null request is what counts as
 * checking.
 */
#include "update/SoftwareUpdateManager.h"

#include <QDateTime>
#include <QHostAddress>
#include <QPointer>
#include <QTimer>

#include "core/GlobalModule_Text.h"
#include "core/KeyList.h"
#include "core/PXMLmodule.h"
#include "core/ServiceAddresses.h"
#include "core/ShellState.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "update/winUpdate.h"

namespace SoftwareUpdateManager {

namespace {

QPointer<QTimer> tmr;
QPointer<HttpClient> sck;

void ShowWindow() {
  winUpdate* window = winUpdate::Instance();
  window->show();
  window->raise();
}

// Deletion is deferred because this is reached from the client's own Finished signal. The pointer
// is cleared at once, so IsChecking is already false when a window opens next.
void ReleaseRequest() {
  if (sck) sck->deleteLater();
  sck = nullptr;
}

void OnFinished(const HttpReply& reply) {
  // An error page is no update file, and a reply beyond the cap has already failed.
  if (reply.Ok()) {
    Event_PageReceived(reply.body);
  } else {
    Event_Error();
  }
}

bool IsLoopback(const QString& host) {
  if (host.compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

double BuildNumber(const QString& text) { return KeyList::ToDouble(text.toUtf8()); }

bool IsTrustedAddress(const QString& address) {
  const QUrl url(address.trimmed());
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.host().compare(QUrl(ServiceAddresses::UpdateFile).host(), Qt::CaseInsensitive) != 0) return false;
  if (!HttpClient::RedirectAllowed(QUrl(ServiceAddresses::UpdateFile), url)) return false;
  return scheme == u"https" || (scheme == u"http" && IsLoopback(url.host()));
}

// The stored address is tested at each use, since Event_PageReceived keeps it exactly as the reply
// gave it.
QString UpdateFileAddress() {
  const QString stored = sNewUpdateURL.trimmed();
  return IsTrustedAddress(stored) ? stored : ServiceAddresses::UpdateFile;
}

QString ProductPageAddress() {
  const QString stored = sNewUpdateProductURL.trimmed();
  return IsTrustedAddress(stored) ? stored : ServiceAddresses::UpdateProductPage;
}

double CurrentSeconds() {
  if (NowSeconds) return NowSeconds();
  // Local wall-clock seconds since 1970, moved to the 1904 epoch the stored stamps use.
  const QDateTime now = QDateTime::currentDateTime();
  // The offset turns UTC seconds into wall-clock ones; the constant is the 24,107 days from 1904
  // to 1970 times 86,400.
  return double(now.toSecsSinceEpoch() + now.offsetFromUtc()) + 2'082'844'800.0;
}

QTimer* PendingTimer() { return tmr; }
HttpClient* Request() { return sck; }

bool IsChecking() { return !sck.isNull(); }

// Reads the stored version, so an update found earlier is reported without a new request until the
// running build reaches it.
bool IsUpdateAvailable() { return BuildNumber(sNewUpdateSourceVersion) > kRunningBuild; }

// A second call replaces the pending timer, so the delay starts again from zero.
void DoCheckDelayed() {
  if (IsChecking()) return;
  delete tmr;
  tmr = new QTimer();
  tmr->setSingleShot(true);
  tmr->setInterval(kDelayMs);
  QObject::connect(tmr, &QTimer::timeout, [] { DoCheck(false); });
  tmr->start();
}

void DoCheck(bool manual) {
  if (ShellState::KioskMode) return;
  // This may be running from the timer's own timeout, hence deleteLater instead of delete.
  if (tmr) {
    tmr->stop();
    tmr->deleteLater();
    tmr = nullptr;
  }
  const double now = CurrentSeconds();
  // A stamp ahead of the clock does not hold checks back: only a request within the last three
  // days does.
  const double age = now - dLastUpdateCheck;
  // A stamp 100,000 seconds old stops the request; one of 0, as a failed check leaves it, lets it
  // through.
  if (IsChecking() || (age >= 0 && age < kCheckSpacingSeconds)) {
    if (manual) ShowWindow();
    return;
  }
  const QString address = UpdateFileAddress();
  if (!GlobalModule::CanConnectTo(QUrl(address).host())) return;
  dLastUpdateCheck = now;
  sck = new HttpClient();
  sck->SetTimeoutMs(TimeoutMs);
  sck->SetDeadlineMs(DeadlineMs);
  sck->SetMaxBodyBytes(kMaxReplyBytes);
  QObject::connect(sck, &HttpClient::Finished, sck, OnFinished);
  sck->Get(QUrl(address));
  // Shown after the request exists, so a window created here opens in its checking state.
  if (manual) ShowWindow();
}

void Event_PageReceived(const QByteArray& body) {
  const QString text = QString::fromUtf8(body);
  const QString sv = PXMLmodule::GetPXML(text, QStringLiteral("sv"));
  // The comparison is strict: an announced 34 is no update. Kiosk mode is asked again because it
  // may have been switched on while the request ran.
  if (BuildNumber(sv) > kRunningBuild && !ShellState::KioskMode) {
    sNewUpdateSourceVersion = sv;
    sNewUpdateVersion = PXMLmodule::GetPXML(text, QStringLiteral("dv"));
    sNewUpdateURL = PXMLmodule::GetPXML(text, QStringLiteral("url"));
    sNewUpdateNote = PXMLmodule::GetPXML(text, QStringLiteral("note"));
    sNewUpdateProductURL = PXMLmodule::GetPXML(text, QStringLiteral("product_url"));
    NewUpdate();
  } else {
    NoUpdate(false);
  }
}

void Event_Error() { NoUpdate(true); }

void NewUpdate() {
  ReleaseRequest();
  winUpdate::Instance()->NewUpdate();
  ShowWindow();
}

// Clearing the stamp after a failure lets the next check go out without the three-day wait.
// Without an open window the outcome stays silent, as Instance would otherwise create one.
void NoUpdate(bool error) {
  ReleaseRequest();
  if (error) dLastUpdateCheck = 0;
  if (bUpdateWindowOpen && winUpdate::HasInstance()) winUpdate::Instance()->NoUpdate(error);
}

void DoGetUpdate() { UrlOpener::Open(QUrl(ProductPageAddress())); }

void ResetForTest() {
  delete tmr;
  tmr = nullptr;
  if (sck) sck->Close();
  delete sck;
  sck = nullptr;
  bUpdateWindowOpen = false;
}

}  // namespace SoftwareUpdateManager
