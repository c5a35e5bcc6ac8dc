#pragma once
#include "artwork/ArtworkTarget.h"

class NowPlaying;
class winMainBase;

// The main window's answer to the artwork lookups: its now-playing part's pending track, which the
// lookups read and fill in, and the window's own timer that brings the art file onto the display.
// It hands itself to the lookups as it is built and takes itself back as it goes, before the part
// it answers for.
class winMainArtworkWindow : public ArtworkTarget {
 public:
  winMainArtworkWindow(winMainBase& window, NowPlaying& nowPlaying);
  ~winMainArtworkWindow() override;
  winMainArtworkWindow(const winMainArtworkWindow&) = delete;
  winMainArtworkWindow& operator=(const winMainArtworkWindow&) = delete;

  QObject* LookupOwner() override;
  const PendingTrack& Track() const override;
  qint64 TrackKind() const override;
  bool isRadioParadise() const override;
  bool isSmoothJazz() const override;
  bool isSmoothLounge() const override;
  bool isGoGirl() const override;
  void SetProgress(double progress) override;
  void SetArtTemp(const QFileInfo& file) override;
  void SetArtFile(const QFileInfo& file) override;
  void PullArtworkSoon() override;
  void SetShopFields(const QString& amazonURL, const QString& duration) override;
  void SetStoreFields(const QString& iTunesURL, const QString& duration) override;
  void SetNames(const QString& title, const QString& artist, const QString& album) override;
  void SetupForStoreTrackTime() override;
  void RefreshShownTrack() override;

 private:
  winMainBase& w;
  NowPlaying& nowPlaying_;
};
