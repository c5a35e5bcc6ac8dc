// The share window at work: the link found or built, shortened for Twitter, then shared or copied.
#include <QClipboard>
#include <QComboBox>
#include <QFuture>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Preferences.h"
#include "platform/HttpClient.h"
#include "platform/ProgressWheel.h"
#include "platform/Timer.h"
#include "platform/WorkerPools.h"
#include "tunemarks/BitlySupport.h"
#include "tunemarks/LinkManager.h"
#include "tunemarks/winShare.h"

namespace {

bool Is(const QString& code, const char* name) { return code.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

}  // namespace

void winShare::ShowPreparing() {
  chase_->show();
  stPrep_->setText(QStringLiteral("Preparing Content..."));
  stPrep_->show();
}

void winShare::SetWaiting(bool waiting) {
  // Cancel is not in the list, so the user can leave during a wait.
  for (QWidget* control : std::initializer_list<QWidget*>{popStore_, popService_, btnShare_, btnClipboard_})
    control->setEnabled(!waiting);
  if (waiting)
    tmrTimeout_->SetMode(Timer::ModeSingle);
  else
    tmrTimeout_->SetMode(Timer::ModeOff);
}

// Runs on a press and again after each reply or time-out, taking up what earlier passes left in
// the members. For an iTunes link on Twitter the first pass asks the store, the second asks the
// shortener, and the third finds the short link and shares.
void winShare::GenerateContent() {
  if (!tInfo || closed_) return;
  ShowPreparing();
  // The preparation shows before anything else happens.
  repaint();

  QString candidate;
  bool waiting = false;
  if (Is(sSelectedStore, "amazon")) {
    Preferences::ShareLinkToStore = QStringLiteral("amazon");
    sImageURL.clear();
    candidate = LinkManager::BuildAmazonURL(tInfo->AmazonURL);
  }
  if (Is(sSelectedStore, "itms")) {
    Preferences::ShareLinkToStore = QStringLiteral("itms");
    // The store is searched once per window. Later passes use the link that search, or its
    // fallback, left in siTMSURL.
    if (siTMSURL.isEmpty() && !bDidiTMSLookup) {
      bDidiTMSLookup = true;
      sckiTMS_->Get(QUrl(LinkManager::StoreSearchURL(StoreSearchTerm(*tInfo))));
      waiting = true;
    }
    sImageURL = sITMSimageURL;
    candidate = bSharingToClipboard ? siTMSURL : LinkManager::WrapiTunesAffiliateLink(siTMSURL);
  }
  // A short link belongs to one store link, so a changed link drops it.
  if (!candidate.isEmpty() && candidate != sStoreURL) {
    sStoreURL = candidate;
    sShortStoreURL.clear();
  }

  // The order matters: when the store has just been asked, GetShortURL is not called, so no link
  // is shortened before the search has settled it. readingStore_ covers the time after the reply
  // has arrived but is still being parsed.
  const bool busy = waiting || GetShortURL() || sckShort_->Busy() || sckiTMS_->Busy() || readingStore_;
  if (busy) {
    SetWaiting(true);
  } else if (!btnShare_->isEnabled()) {
    // This enables Share again, so the test below can pass in this same call.
    SetWaiting(false);
    stPrep_->setText(QString());
    chase_->hide();
  }
  // Share is disabled whenever something is outstanding, so its state tells whether the content is
  // ready.
  if (btnShare_->isEnabled() && bDoingShare) {
    DoShare();
    CloseWindow();
  }
}

// True only when a request has just been sent; false means that there is nothing to wait for from
// this call.
bool winShare::GetShortURL() {
  if (sStoreURL.isEmpty()) {
    sShortStoreURL.clear();
    return false;
  }
  // The two lists run in step: the short form of sURLtoShort[i] is sURLshorted[i]. An empty short
  // form marks a link not shortened yet, which is asked for again.
  const qsizetype at = sURLtoShort.indexOf(sStoreURL);
  QString shortLink;
  if (at >= 0) {
    shortLink = sURLshorted[at];
  } else {
    sURLtoShort.append(sStoreURL);
    sURLshorted.append(QString());
  }
  sShortStoreURL = shortLink;
  if (!Is(sSelectedService, "twitter")) {
    // Only Twitter needs the short link, so a request still running for it is dropped.
    sckShort_->Close();
    return false;
  }
  // Without the shortener's account nothing can be shortened: Twitter gets the full link.
  if (!BitlySupport::CanShorten()) {
    sShortStoreURL = sStoreURL;
    return false;
  }
  if (!shortLink.isEmpty()) return false;
  BitlySupport::ShortURL(sStoreURL, sckShort_);
  btnShare_->setEnabled(false);
  ShowPreparing();
  tmrTimeout_->SetMode(Timer::ModeSingle);
  return true;
}

void winShare::sckiTMS_PageReceived(const HttpReply& reply) {
  if (closed_ || !tInfo) return;
  // A failed search finds nothing: the link becomes the store's search.
  if (!reply.Transferred()) {
    StoreEntryRead(QJsonObject());
    return;
  }
  // A reply of megabytes takes a good part of a second to parse: that is done on a worker while the
  // window goes on (it still waits). A close or a time-out meanwhile lets the result go: the watcher
  // goes with the window, and the count tells an abandoned reading.
  const quint64 reading = ++storeReading_;
  readingStore_ = true;
  auto* watcher = new QFutureWatcher<QJsonObject>(this);
  // Connected before the future is set, so that a worker that finishes quickly is not missed.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, reading] {
    watcher->deleteLater();
    // If reading 1 is running and a time-out raises the count to 2, its result is dropped here.
    // DropStoreReading has already cleared readingStore_.
    if (reading != storeReading_ || closed_) return;
    readingStore_ = false;
    StoreEntryRead(watcher->result());
  });
  // The worker gets its own copies of the body and the cleaned fields, so it never touches the
  // window, which may close meanwhile.
  watcher->setFuture(QtConcurrent::run(WorkerPools::Awaited(), &LinkManager::StoreTrackEntry, reply.body,
                                       LinkManager::PlainField(tInfo->Title), LinkManager::PlainField(tInfo->Artist),
                                       LinkManager::PlainField(tInfo->Album)));
}

void winShare::StoreEntryRead(const QJsonObject& entry) {
  // A reply that is no JSON finds nothing either.
  if (!entry.isEmpty()) {
    const QString page = entry.value(QStringLiteral("trackViewUrl")).toString();
    if (!page.isEmpty()) {
      siTMSURL = LinkManager::WrapiTunesAffiliateLink(page);
      sShortStoreURL.clear();
    }
    // The 60 pixel artwork is preferred and the 100 pixel one fills in when it is missing. A key
    // that is absent reads as an empty string.
    if (sITMSimageURL.isEmpty()) sITMSimageURL = entry.value(QStringLiteral("artworkUrl60")).toString();
    if (sITMSimageURL.isEmpty()) sITMSimageURL = entry.value(QStringLiteral("artworkUrl100")).toString();
  }
  stPrep_->setText(QString());
  // With no page found, the link becomes a store search for the title and artist, so the share can
  // still go on.
  if (siTMSURL.isEmpty()) siTMSURL = LinkManager::BuildiTunesSearchURL(tInfo->Title, tInfo->Artist, false, false);
  GenerateContent();
}

void winShare::sckShort_PageReceived(const HttpReply& reply) {
  if (closed_) return;
  const QString shortLink =
      reply.Ok() ? BitlySupport::ExtractShortURLFromResponse(QString::fromUtf8(reply.body)) : QString();
  // The reply is filed under sStoreURL, the link it was asked for: the popups and buttons are off
  // during the wait.
  const qsizetype at = sURLtoShort.indexOf(sStoreURL);
  if (at >= 0) {
    sURLshorted[at] = shortLink;
  } else {
    sURLtoShort.append(sStoreURL);
    sURLshorted.append(shortLink);
  }
  if (shortLink.isEmpty()) {
    ShortFailed(QStringLiteral("Error Shortening URL"));
    return;
  }
  stPrep_->setText(QString());
  GenerateContent();
}

void winShare::tmrTimeout_Action() {
  if (closed_) return;
  chase_->hide();
  // Noted before the client is closed, as closing it ends the request.
  const bool wasShortening = sckShort_->Busy();
  sckShort_->Close();
  sckiTMS_->Close();
  DropStoreReading();
  if (tInfo && siTMSURL.isEmpty()) {
    siTMSURL = LinkManager::BuildiTunesSearchURL(tInfo->Title, tInfo->Artist, false, false);
  }
  // Asking the shortener again at once would only wait again: the user decides.
  if (wasShortening) {
    ShortFailed(QStringLiteral("Operation Timed Out."));
    return;
  }
  GenerateContent();
  // GenerateContent may have made the share and closed the window, and then there is no message to
  // show.
  if (!closed_) stPrep_->setText(QStringLiteral("Operation Timed Out."));
}

void winShare::DropStoreReading() {
  // The new count matches no reading under way, so its result is ignored when it arrives.
  ++storeReading_;
  readingStore_ = false;
}

void winShare::ShortFailed(const QString& message) {
  sckShort_->Close();
  SetWaiting(false);
  chase_->hide();
  stPrep_->setText(message);
  stPrep_->show();
  // Both flags are cleared, so a later pass cannot share or copy without a new press.
  bDoingShare = false;
  bSharingToClipboard = false;
}

// GenerateContent has checked that there is a song, which the calls below rely on.
void winShare::DoShare() {
  if (bSharingToClipboard) {
    QGuiApplication::clipboard()->setText(sStoreURL);
    return;
  }
  if (Is(sSelectedService, "facebook")) {
    // The service is remembered only once a share is made, so a choice that is cancelled does not
    // change the setting.
    Preferences::ShareLinkToService = QStringLiteral("facebook");
    LinkManager::ShareOnFacebook(*tInfo, sStoreURL);
  } else if (Is(sSelectedService, "twitter")) {
    Preferences::ShareLinkToService = QStringLiteral("twitter");
    // This holds the short link, or the full one where GetShortURL found that nothing can be
    // shortened.
    LinkManager::ShareOnTwitter(*tInfo, sShortStoreURL);
  } else if (Is(sSelectedService, "tumblr")) {
    Preferences::ShareLinkToService = QStringLiteral("tumblr");
    LinkManager::ShareOnTumblr(*tInfo, sStoreURL, sImageURL);
  }
}
