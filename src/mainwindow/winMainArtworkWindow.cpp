/*
 * Stands between the artwork lookups and the now-playing part. A lookup reads the pending track
 * and its source through the getters and hands back progress, art files, links and names through
 * the setters, which pass them straight to that part. No track data is kept here, so each answer
 * reflects the part's state at the moment of the call. The object is the lookups' target from
 * construction to destruction, so the window and the part must both outlive it.
 */
#include "mainwindow/winMainArtworkWindow.h"

#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMainBase.h"
#include "platform/Timer.h"

winMainArtworkWindow::winMainArtworkWindow(winMainBase& window, NowPlaying& nowPlaying)
    : w(window), nowPlaying_(nowPlaying) {
  // Registering comes after both references are bound, so a lookup that calls back at once already
  // finds a usable target.
  AlbumArt::SetTarget(this);
}

// A lookup that ends after the window (a download finished during the quit) finds no window.
winMainArtworkWindow::~winMainArtworkWindow() { AlbumArt::DropTarget(this); }

// The searches and the pauses between them go with the window.
QObject* winMainArtworkWindow::LookupOwner() { return &w; }

const PendingTrack& winMainArtworkWindow::Track() const { return nowPlaying_.state().que; }

qint64 winMainArtworkWindow::TrackKind() const { return nowPlaying_.state().iTrackKind; }

bool winMainArtworkWindow::isRadioParadise() const { return nowPlaying_.isRadioParadise(); }

bool winMainArtworkWindow::isSmoothJazz() const { return nowPlaying_.isSmoothJazz(); }

bool winMainArtworkWindow::isSmoothLounge() const { return nowPlaying_.isSmoothLounge(); }

bool winMainArtworkWindow::isGoGirl() const { return nowPlaying_.isGoGirl(); }

void winMainArtworkWindow::SetProgress(double progress) { nowPlaying_.SetProgress(progress); }

void winMainArtworkWindow::SetArtTemp(const QFileInfo& file) { nowPlaying_.SetArtTemp(file); }

void winMainArtworkWindow::SetArtFile(const QFileInfo& file) { nowPlaying_.SetArtFile(file); }

// Only the timer's mode is set here. winMainBrowserWindow::ArtworkWaiting() reads the same mode,
// so artwork counts as waiting until the timer is off again.
void winMainArtworkWindow::PullArtworkSoon() { w.tmrPullArtworkFromQue()->SetMode(Timer::ModeSingle); }

void winMainArtworkWindow::SetShopFields(const QString& amazonURL, const QString& duration) {
  nowPlaying_.SetShopFields(amazonURL, duration);
}

void winMainArtworkWindow::SetStoreFields(const QString& iTunesURL, const QString& duration) {
  nowPlaying_.SetStoreFields(iTunesURL, duration);
}

void winMainArtworkWindow::SetNames(const QString& title, const QString& artist, const QString& album) {
  nowPlaying_.SetNames(title, artist, album);
}

void winMainArtworkWindow::SetupForStoreTrackTime() { nowPlaying_.SetupForStoreTrackTime(); }

void winMainArtworkWindow::RefreshShownTrack() { nowPlaying_.LoadFromQue(true); }
