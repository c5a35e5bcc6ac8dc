// The web-shop artwork search: its start, the signed searches and the step machine.
#include "artwork/AlbumArt_WebShop.h"

#include <QDateTime>

#include "artwork/AlbumArt.h"
#include "artwork/ArtworkTarget.h"
#include "artwork/WebShopReply.h"
#include "artwork/WebShopRequest.h"
#include "bridge/GlobalModule_iTunes.h"
#include "core/GlobalModule_System.h"
#include "core/GlobalModule_Text.h"
#include "core/PXMLmodule.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"

namespace AlbumArt {

namespace {

constexpr qint64 kStreamTrack = 1;
constexpr qint64 kAudioCDTrack = 2;

ArtworkTarget& WebShopTarget() { return Target(); }

// ---- The steps. Each says whether the machine goes on at once with the step after iAmazonStep,
// or stops here (a search or a pause will run the next step, or the search is over).
enum class Then { Stop, Next };

Then GoOnAt(int step) {
  iAmazonStep = step - 1;
  return Then::Next;
}

Then Pause() {
  LookupAmazon_DoDelay();
  return Then::Stop;
}

Then Search() {
  if (DoAmazonLookup(AmazonSearch, AmazonCategory)) return Then::Stop;
  AmazonResult.clear();
  return Then::Next;
}

Then Read() {
  PullImageFromXML();
  return Then::Next;
}

Then AfterDownloadsSearch() {
  PullImageFromXML();
  if (AmazonURL.isEmpty() && AmazonCategory != QLatin1String("Music") && AmazonCategory != QLatin1String("All")) {
    AmazonCategory = QStringLiteral("Music");
    return Pause();
  }
  return GoOnAt(5);
}

Then AfterMusicSearch() {
  if (AmazonURL.isEmpty() && AmazonCategory != QLatin1String("All")) {
    AmazonCategory = QStringLiteral("All");
    return Pause();
  }
  return GoOnAt(8);
}

// The feed station names the shop's product number of the song it plays: one more search by it.
Then AfterAllSearch() {
  if (AmazonURL.isEmpty() && WebShopTarget().isRadioParadise()) {
    AmazonSearch = PXMLmodule::GetPXML(WebShopTarget().Track().rpData, QStringLiteral("asin"));
    if (!AmazonSearch.isEmpty() && AmazonSearch != QLatin1String("0")) {
      AmazonCategory = QStringLiteral("All");
      return Pause();
    }
  }
  return GoOnAt(11);
}

// The stations whose cover folders are known get a last chance, now with downloading allowed.
void StationFallback() {
  const ArtworkTarget& pending = WebShopTarget();
  if (pending.isRadioParadise())
    LookupRP(true);
  else if (pending.isGoGirl() || pending.isSmoothJazz())
    LookupSJSLGG(true);
  else if (pending.isSmoothLounge())
    LookupSJSLGG(true);
}

Then AfterSearches() {
  if (!AmazonURL.isEmpty()) {
    // The row goes into the list before the download, so a picture that arrives finds its row.
    AddToCache(AmazonFile.fileName(), AmazonProductURL, AmazonTime, AmazonURL);
    return Pause();
  }
  StationFallback();
  LookupAmazon_GiveUp();
  return Then::Stop;
}

Then Download() {
  ArtworkTarget& pending = WebShopTarget();
  pending.SetShopFields(AmazonProductURL, AmazonTime);
  pending.SetupForStoreTrackTime();
  StartArtDownload(AmazonURL, AmazonFile, QUrl(ServiceAddresses::WebShopSearchService));
  return Then::Stop;
}

Then Nothing() { return Then::Stop; }

struct Step {
  int number;
  Then (*run)();
};

constexpr Step kSteps[] = {
    {2, AfterDownloadsSearch}, {3, Search}, {4, Read},  {5, AfterMusicSearch}, {6, Search},    {7, Read},
    {8, AfterAllSearch},       {9, Search}, {10, Read}, {11, AfterSearches},   {12, Download}, {13, Nothing},
};

const Step* FindStep(int number) {
  for (const Step& step : kSteps)
    if (step.number == number) return &step;
  return nullptr;
}

void DropTimer() {
  AmazonDelayTimer* timer = tmr.data();
  tmr = nullptr;
  if (!timer) return;
  timer->SetMode(Timer::ModeOff);
  // Later: its own action may be what runs now.
  timer->deleteLater();
}

int CountBlank(std::initializer_list<const QString*> texts) {
  int blank = 0;
  for (const QString* text : texts) blank += text->trimmed().isEmpty() ? 1 : 0;
  return blank;
}

// The track's picture is already in the art cache (under `key`): it is handed over, no search.
bool ShowCachedFile(const QString& key) {
  AmazonFile = LookupFile(key, false);
  if (!AmazonFile.exists()) return false;
  SetImage(AmazonFile);
  return true;
}

void ResetSearch() {
  iAmazonStep = 1;
  AmazonFile = QFileInfo();
  for (QString* text : {&AmazonCategory, &AmazonMatchArtist, &AmazonMatchTitle, &AmazonProductURL, &AmazonResult,
                        &AmazonSearch, &AmazonTime, &AmazonURL})
    text->clear();
}

}  // namespace

void LookupAmazon(const QString& title, const QString& artist, const QString& album) {
  // The search is for the window's pending track: without a window (a store reply that came after
  // it went) there is none to look for.
  if (!HasTarget()) return;
  CancelLookup();
  if (!bLoadedAmazon) LoadAmazonList();
  ResetSearch();
  if (CountBlank({&title, &artist, &album}) >= 2) return;
  if (ShowCachedFile(title + artist + album)) return;
  const bool audioCD = WebShopTarget().TrackKind() == kAudioCDTrack;
  if (audioCD && ShowCachedFile(artist + album)) return;
  // Only the machine's own connection is tested; the shop is not contacted for it.
  if (!GlobalModule::CanConnectTo(GlobalModule::GetAmazonDomain())) {
    iAmazonStep = 10;
    LookupAmazon_NextStep();
    return;
  }
  const QString terms = CleanupSearchTerms(title, artist, album);
  // The same search is not made twice in a row, also when it found nothing.
  if (terms.compare(sLastLookup, Qt::CaseInsensitive) == 0) return;
  sLastLookup = terms;
  WebShopTarget().SetProgress(-1);
  AmazonMatchArtist = CleanupField(artist, false);
  AmazonMatchTitle = CleanupField(audioCD ? album : title, false);
  AmazonCategory = QStringLiteral("MP3Downloads");
  AmazonSearch = terms;
  DoAmazonLookup();
}

QString CleanupSearchTerms(const QString& title, const QString& artist, const QString& album) {
  const QString terms = album.isEmpty() ? title + QLatin1Char(' ') + artist : artist + QLatin1Char(' ') + album;
  return CleanupField(terms, false);
}

bool DoAmazonLookup(const QString& keywords, const QString& index) {
  if (index.isEmpty()) return false;
  // The environment's account, when one is given, wins over the settings file's.
  const auto pick = [](const QString& environment, const QString& setting) {
    return environment.isEmpty() ? setting : environment;
  };
  const QString accessKey = pick(ServiceAddresses::WebShopAccessKey, Preferences::WebShopAccessKey);
  const QString secret = pick(ServiceAddresses::WebShopSecretKey, Preferences::WebShopSecretKey);
  const QString tag = pick(ServiceAddresses::WebShopAssociateTag, Preferences::WebShopAssociateTag);
  // Without the whole account the shop refuses every search: none is sent.
  if (accessKey.isEmpty() || secret.isEmpty() || tag.isEmpty()) return false;
  const QString group =
      WebShopTarget().TrackKind() == kStreamTrack ? QStringLiteral("Medium") : QStringLiteral("Small");
  // The keywords travel only as a percent-encoded query value.
  const WebShopRequest::Parameters parameters =
      WebShopRequest::ItemSearch(index, group, CleanupField(keywords, false), accessKey, tag);
  const QUrl address = WebShopRequest::Signed(QUrl(ServiceAddresses::WebShopSearchService), parameters, secret.toUtf8(),
                                              QDateTime::currentDateTimeUtc());
  if (sh) {
    sh->Close();
  } else {
    sh = new AmazonShell(WebShopTarget().LookupOwner());
  }
  sh->ClearRequestHeaders();
  sh->SetRequestHeader("User-Agent", GlobalModule::DefaultUserAgent().toUtf8());
  sh->Get(address);
  return true;
}

void DoAmazonLookup() {
  if (DoAmazonLookup(AmazonSearch, AmazonCategory)) return;
  AmazonResult.clear();
  LookupAmazon_NextStep();
}

void PullImageFromXML(const QString& reply, QString& pictureURL, QString& runningTime, QString& productURL,
                      const QString& artist, const QString& title) {
  const WebShopReply::Pick pick = WebShopReply::Read(reply, artist, title);
  pictureURL = pick.pictureURL;
  runningTime = pick.runningTime;
  productURL = pick.productURL;
}

void PullImageFromXML() {
  PullImageFromXML(AmazonResult, AmazonURL, AmazonTime, AmazonProductURL, AmazonMatchArtist, AmazonMatchTitle);
}

void LookupAmazon_NextStep() {
  DropTimer();
  for (;;) {
    ++iAmazonStep;
    const Step* step = FindStep(iAmazonStep);
    if (!step || step->run() == Then::Stop) return;
  }
}

void LookupAmazon_DoDelay() {
  // Owned by the window: a pause never outlives the window whose track it works for.
  if (!tmr) tmr = new AmazonDelayTimer(WebShopTarget().LookupOwner());
  tmr->SetPeriod(AmazonDelayTimer::kPauseMs);
  tmr->SetMode(Timer::ModeSingle);
}

void LookupAmazon_GiveUp() { WebShopTarget().SetProgress(0); }

void CancelAmazonSearch() {
  DropTimer();
  AmazonShell* search = sh.data();
  sh = nullptr;
  if (!search) return;
  search->Close();
  search->deleteLater();
}

}  // namespace AlbumArt
