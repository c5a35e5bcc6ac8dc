#include "mainwindow/winMainArtworkWindow.h"

#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"
#include "platform/Timer.h"

winMainArtworkWindow::winMainArtworkWindow(winMain& window) : w(window) { AlbumArt::SetTarget(this); }

// A lookup that ends after the window (a download finished during the quit) finds no window.
winMainArtworkWindow::~winMainArtworkWindow() { AlbumArt::DropTarget(this); }

// The searches and the pauses between them go with the window.
QObject* winMainArtworkWindow::LookupOwner() { return &w; }

const PendingTrack& winMainArtworkWindow::Track() const { return w.nowPlaying().state().que; }

qint64 winMainArtworkWindow::TrackKind() const { return w.nowPlaying().state().iTrackKind; }

bool winMainArtworkWindow::isRadioParadise() const { return w.nowPlaying().isRadioParadise(); }

bool winMainArtworkWindow::isSmoothJazz() const { return w.nowPlaying().isSmoothJazz(); }

bool winMainArtworkWindow::isSmoothLounge() const { return w.nowPlaying().isSmoothLounge(); }

bool winMainArtworkWindow::isGoGirl() const { return w.nowPlaying().isGoGirl(); }

void winMainArtworkWindow::SetProgress(double progress) { w.nowPlaying().SetProgress(progress); }

void winMainArtworkWindow::SetArtTemp(const QFileInfo& file) { w.nowPlaying().SetArtTemp(file); }

void winMainArtworkWindow::SetArtFile(const QFileInfo& file) { w.nowPlaying().SetArtFile(file); }

void winMainArtworkWindow::PullArtworkSoon() { w.tmrPullArtworkFromQue()->SetMode(Timer::ModeSingle); }

void winMainArtworkWindow::SetShopFields(const QString& amazonURL, const QString& duration) {
  w.nowPlaying().SetShopFields(amazonURL, duration);
}

void winMainArtworkWindow::SetStoreFields(const QString& iTunesURL, const QString& duration) {
  w.nowPlaying().SetStoreFields(iTunesURL, duration);
}

void winMainArtworkWindow::SetNames(const QString& title, const QString& artist, const QString& album) {
  w.nowPlaying().SetNames(title, artist, album);
}

void winMainArtworkWindow::SetupForStoreTrackTime() { w.nowPlaying().SetupForStoreTrackTime(); }

void winMainArtworkWindow::RefreshShownTrack() { w.nowPlaying().LoadFromQue(true); }
