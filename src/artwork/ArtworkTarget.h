#pragma once
#include <QFileInfo>
#include <QString>

#include "core/PendingTrack.h"

class QObject;

// What the artwork lookups work for: the window's pending track, which station it plays, and where
// the picture, the shop's and the store's fields and the busy indicator go. The main window answers
// for its now-playing part (winMainArtworkWindow); the answer hands itself as the window is built and
// takes itself back as it goes, so a lookup that ends without a window (a download finished during
// the quit) finds none and shows nothing.
class ArtworkTarget {
 public:
  virtual ~ArtworkTarget() = default;

  // Owns the searches and the pauses between them: none outlives the window.
  virtual QObject* LookupOwner() = 0;
  virtual const PendingTrack& Track() const = 0;
  // 0 a library file, 1 a stream, 2 an audio CD, 3 shared.
  virtual qint64 TrackKind() const = 0;
  // Which station the pending track's address belongs to.
  virtual bool isRadioParadise() const = 0;
  virtual bool isSmoothJazz() const = 0;
  virtual bool isSmoothLounge() const = 0;
  virtual bool isGoGirl() const = 0;

  // -1 busy without measure, 0 idle.
  virtual void SetProgress(double progress) = 0;
  // The art file only (an empty path for none).
  virtual void SetArtTemp(const QFileInfo& file) = 0;
  // The art file and the path the display opens it from.
  virtual void SetArtFile(const QFileInfo& file) = 0;
  // The art file goes onto the display at the next turn of the event loop.
  virtual void PullArtworkSoon() = 0;
  virtual void SetShopFields(const QString& amazonURL, const QString& duration) = 0;
  virtual void SetStoreFields(const QString& iTunesURL, const QString& duration) = 0;
  // The store's names for the song, in place of the pending ones.
  virtual void SetNames(const QString& title, const QString& artist, const QString& album) = 0;
  // The song's length known from a shop or the store: the position bar shows it.
  virtual void SetupForStoreTrackTime() = 0;
  // The lines and the rating on display follow the pending track's fields again.
  virtual void RefreshShownTrack() = 0;
};

namespace AlbumArt {

// The target there is; without one, a target with an empty track that takes everything handed to
// it and shows nothing.
ArtworkTarget& Target();
// Whether a window's target is there (a search is only started for one).
bool HasTarget();
void SetTarget(ArtworkTarget* target);
// Takes `target` back, when it is still the one there is.
void DropTarget(const ArtworkTarget* target);

}  // namespace AlbumArt
