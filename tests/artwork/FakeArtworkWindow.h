#pragma once
#include <QFileInfo>
#include <QObject>
#include <QStringList>

#include "artwork/ArtworkTarget.h"

// A window around the artwork lookups that is no main window: the pending track the test sets,
// which the lookups fill in as the window's now-playing part would, and a recording of what they
// ask of the display. It is the lookups' target while it lives. The lookups' tests stand on it
// without building the main window.
class FakeArtworkWindow : public ArtworkTarget {
 public:
  FakeArtworkWindow() { AlbumArt::SetTarget(this); }
  ~FakeArtworkWindow() override { AlbumArt::DropTarget(this); }
  FakeArtworkWindow(const FakeArtworkWindow&) = delete;
  FakeArtworkWindow& operator=(const FakeArtworkWindow&) = delete;

  // What the window's now-playing part holds.
  PendingTrack track;
  qint64 trackKind = 0;
  bool radioParadise = false, smoothJazz = false, smoothLounge = false, goGirl = false;
  // The last busy indicator shown, and what the lookups asked of the display, in order: "pull",
  // "store time", "refresh".
  double progress = 0;
  QStringList calls;

  QObject* LookupOwner() override { return &owner_; }
  const PendingTrack& Track() const override { return track; }
  qint64 TrackKind() const override { return trackKind; }
  bool isRadioParadise() const override { return radioParadise; }
  bool isSmoothJazz() const override { return smoothJazz; }
  bool isSmoothLounge() const override { return smoothLounge; }
  bool isGoGirl() const override { return goGirl; }
  void SetProgress(double value) override { progress = value; }
  void SetArtTemp(const QFileInfo& file) override { track.artTemp = file; }
  void SetArtFile(const QFileInfo& file) override {
    track.artTemp = file;
    track.file = file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
  }
  void PullArtworkSoon() override { calls << QStringLiteral("pull"); }
  void SetShopFields(const QString& amazonURL, const QString& duration) override {
    track.amazonURL = amazonURL;
    track.storeTrackDuration = duration;
  }
  void SetStoreFields(const QString& iTunesURL, const QString& duration) override {
    track.iTunesURL = iTunesURL;
    track.storeTrackDuration = duration;
  }
  void SetNames(const QString& title, const QString& artist, const QString& album) override {
    track.title = title;
    track.artist = artist;
    track.album = album;
  }
  void SetupForStoreTrackTime() override { calls << QStringLiteral("store time"); }
  void RefreshShownTrack() override { calls << QStringLiteral("refresh"); }

 private:
  // Owns the searches and pauses, as the window does: none outlives the fake.
  QObject owner_;
};
