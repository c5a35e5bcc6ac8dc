#pragma once
// The software-update check: ten seconds after start-up (at most once in three days) or when the
// user asks, the update file is fetched and its announced build compared with the running one; a
// newer build is kept in the settings and shown in the update window. Nothing downloaded is ever
// run: accepting an update only opens its product page in the user's browser.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

#include "core/SoftwareUpdateManager_Settings.h"

class HttpClient;
class QTimer;

namespace SoftwareUpdateManager {

// The running program's build; an announced build above it is newer.
inline constexpr double kRunningBuild = 34;
inline constexpr double kCheckSpacingSeconds = 259'200;  // three days between requests
inline constexpr int kDelayMs = 10'000;
inline constexpr qint64 kMaxReplyBytes = 256 * 1024;

// True while the update window is open; only the window writes it.
inline bool bUpdateWindowOpen = false;

// Seconds since 1 January 1904 in local time; tests set their own clock.
inline std::function<double()> NowSeconds;
// How long a request may receive nothing before it counts as failed.
inline int TimeoutMs = 30'000;
// How long a whole check may take, however its bytes arrive.
inline int DeadlineMs = 60'000;

void DoCheckDelayed();
void DoCheck(bool manual);
bool IsChecking();
bool IsUpdateAvailable();
void NewUpdate();
void NoUpdate(bool error);
void DoGetUpdate();
// The reply and the failure of the request in flight.
void Event_PageReceived(const QByteArray& body);
void Event_Error();

// The number at the start of a build text, fraction included; 0 when it does not start with one.
double BuildNumber(const QString& text);
// An address from the update file counts only when it is web on the configured update host:
// https, or plain http to this machine; and only where a redirect from the configured update file
// could lead (not another port of this machine, where the web remote listens).
bool IsTrustedAddress(const QString& address);
// The update file to fetch: the stored "url" when trusted, else the built-in one.
QString UpdateFileAddress();
// The page Update opens: the stored "product_url" when trusted, else the built-in one.
QString ProductPageAddress();
double CurrentSeconds();

// The pending delayed check's timer and the request in flight, or null (for tests).
QTimer* PendingTimer();
HttpClient* Request();
// Forgets the timer, the request and the window flag (for tests).
void ResetForTest();

}  // namespace SoftwareUpdateManager
