#include "bridge/GlobalModule_iTunes.h"
#include "bridge/GlobalModule_iTunesAsync.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "bridge/PlayerActionQueue.h"
#include "bridge/ReplyFields.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "bridge/iTunesAccessManager.h"
#include "core/BundlePictures.h"
#include "core/GlobalModule_Pictures.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "core/TextHelpers.h"
#include "platform/CarbonDeclares.h"
#include "platform/ProcessServices.h"

namespace GlobalModule {

namespace {

// The probe is asked from the middle of other work (a layout pass of the control bar, a status
// poll): the quit is posted, so it runs once that work has returned, never inside it.
void AskToQuit() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    if (QuitRequest) QuitRequest();
    return;
  }
  QMetaObject::invokeMethod(
      app,
      [] {
        if (QuitRequest) {
          QuitRequest();
        } else {
          QCoreApplication::exit(0);
        }
      },
      Qt::QueuedConnection);
}

// The number a text begins with; 0 when it begins with none.
qint64 LeadingNumber(const QString& text) {
  qsizetype end = 0;
  while (end < text.size() && text[end].isDigit()) ++end;
  return end == 0 ? 0 : text.left(end).toLongLong();
}

}  // namespace

bool iTunesIsOpen() {
  const bool running = CarbonDeclares::IsProcessRunning(kiTunesCreator);
  if (running) {
    biTunesWasOpen = true;
    iTunesNotOpenCount = 0;
    return true;
  }
  ++iTunesNotOpenCount;
  if (Preferences::QuitWithiTunes && biTunesWasOpen && iTunesNotOpenCount > 1) AskToQuit();
  return false;
}

VersionFlags FlagsForVersion(const QString& version) {
  const qint64 major = LeadingNumber(version.section(QLatin1Char('.'), 0, 0));
  const qint64 minor = LeadingNumber(version.section(QLatin1Char('.'), 1, 1));
  return VersionFlags{major > 8, major > 9, major > 11, (major == 12 && minor > 1) || major > 12};
}

namespace {

// A read of the version is on its way.
bool versionAsked = false;

// A version is a few numbers and dots: a longer reply is cut before it becomes text.
constexpr qsizetype kVersionLimit = 64;

// The version a reply gives: when the player did not say, the installed stand-in's own version,
// as its bundle would tell it; else "0".
QString VersionOrInstalled(const QString& reply) {
  QString version = reply;
  if (version.isEmpty()) {
    const QString installed = iTunesAccessManager::LocateiTunesApp();
    if (!installed.isEmpty()) version = ProcessServices::InstalledPlayerVersion(installed);
  }
  return version.isEmpty() ? QStringLiteral("0") : version;
}

void SetVersionFlags(const QString& version) {
  const VersionFlags flags = FlagsForVersion(version);
  bRunningiTunes9 = flags.v9;
  bRunningiTunes10 = flags.v10;
  bRunningiTunes12 = flags.v12;
  bRunningiTunes12_2 = flags.v12_2;
}

// Asked in turn with the user's actions, without holding the window; the answer is kept.
QCoro::Task<> ReadVersion() {
  versionAsked = true;
  const ScriptReply answer = co_await PlayerActionQueue::Call(_x_GetRunningiTunesVersion);
  versionAsked = false;
  sRunningiTunesVersion = VersionOrInstalled(ReplyFields::Decode(answer.text, "version", {.value = kVersionLimit}));
  SetVersionFlags(sRunningiTunesVersion);
}

}  // namespace

void GetiTunesVersion() {
  if (!sRunningiTunesVersion.isEmpty()) return;
  if (!versionAsked) ReadVersion();  // runs on by itself; its task is not kept
  // Until the player has answered, the version of the installed player stands in, not kept, so
  // that the answer counts when it comes.
  if (sRunningiTunesVersion.isEmpty()) SetVersionFlags(VersionOrInstalled(QString()));
}

QString GetiTunesVersionString() {
  GetiTunesVersion();
  return sRunningiTunesVersion.isEmpty() ? VersionOrInstalled(QString()) : sRunningiTunesVersion;
}

bool RunningiTunes9() {
  GetiTunesVersion();
  return bRunningiTunes9;
}

bool RunningiTunes10() {
  GetiTunesVersion();
  return bRunningiTunes10;
}

bool RunningiTunes12() {
  GetiTunesVersion();
  return bRunningiTunes12;
}

PicturePtr GetiTunesLogo() {
  GetiTunesVersion();
  if (bRunningiTunes12_2) {
    if (!piTunesLogoCache) piTunesLogoCache = RenderImageSet(_x_BrowserLinkiTunes12_2::BrowserLinkiTunes12_2(), 16, 16);
    return piTunesLogoCache;
  }
  if (bRunningiTunes12) return _x_BrowserLinkiTunes12::BrowserLinkiTunes12();
  if (bRunningiTunes10) return _x_BrowserLinkiTunes10::BrowserLinkiTunes10();
  return _x_BrowserLinkiTunes::BrowserLinkiTunes();
}

bool IsNoTrackID(const QString& trackId) {
  return trackId.isEmpty() || trackId == QLatin1String("0") || Text::Equals(trackId, u"closed");
}

namespace {
QString LongFieldOf(const ScriptReply& answer, const QString& field) {
  // A player that does not answer within the bridge's wait cannot give the field.
  if (!answer.answered) return QStringLiteral("[err]");
  const QString reply = ReplyFields::Decode(answer.text, "long field reply");
  if (field.contains(QLatin1Char(' ')) || reply == QLatin1String("[err]")) return reply;
  // The player escapes "<" in values, so lyrics that hold "</lyr>" read back whole.
  return PXMLmodule::Unescape(PXMLmodule::GetPXML(reply, field));
}
}  // namespace

QString GetLongFieldFromiTunes(const QString& trackId, const QString& field) {
  return LongFieldOf(_x_DoGetLongField.Call(ScriptArguments::GetLongField(trackId, field)), field);
}

QCoro::Task<QString> GetLongFieldFromiTunesAsync(QString trackId, QString field) {
  const ScriptReply answer =
      co_await PlayerActionQueue::Call(_x_DoGetLongField, ScriptArguments::GetLongField(trackId, field));
  co_return LongFieldOf(answer, field);
}

QString GetAmazonDomain() {
  QString host = ServiceAddresses::WebShopHost;
  if (!host.endsWith(QLatin1Char('.'))) host += QLatin1Char('.');
  return host + Preferences::AmazonLocation;
}

void BringToFrontiTunes() { CarbonDeclares::BringProcessForward(kiTunesCreator); }

bool ActivateGenius(const QString&, bool) { return false; }

}  // namespace GlobalModule
