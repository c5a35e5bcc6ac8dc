#pragma once
#include <QObject>

#include "mainwindow/shared/PositionUpdate.h"

// What the now-playing part learns from the player, told once to whoever follows it: the player
// bar and the transitions each subscribe and answer for their own controls, so the news needs no
// method per question on the now-playing part's peers. The window makes one, hands it to the
// now-playing part, which alone raises it, and has the followers subscribe once as it builds them.
// It lies below the parts, in a folder of its own, so that each part includes it without an include
// running from one part's folder to another's.
class PlayerNews : public QObject {
  Q_OBJECT

 Q_SIGNALS:
  // A status came: the player's state as a bezel kind (StatusReply::BezelKind; 0 none), and its
  // volume (0 to 100; -1 unknown) when the status carried one.
  void StateReported(qint64 bezelKind);
  void VolumeReported(qint64 volume);
  // The player started or stopped playing, or the track changed.
  void PlayStateChanged();
  // The player plays from another playlist.
  void PlaylistChanged();
  // The track's position, its length or whether the user may move it changed (a field left empty
  // keeps what the bar has), or only the bar's picture is due again.
  void PositionChanged(const PositionUpdate& update);
  // The pending track goes onto the display: its rating (0 to 100), `calculated` when the player
  // did not give it.
  void TrackHandedOver(double rating, bool ratingCalculated);
  // A track change is to be shown: what turned the display over by itself waits for it.
  void TrackChanging();
};
