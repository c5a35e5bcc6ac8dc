#pragma once
#include <QObject>
#include <QTimer>
#include <vector>

#include "player/PlayerLibrary.h"

namespace player {

// The player's transport without audio: which track of which playlist is current, the play state,
// and a position that moves with the program clock (Clock::Milliseconds, which tests can drive by
// hand). Tracks end and the next one starts by the playlist's repeat and shuffle; streams never end
// but change their stream title every few minutes. Also the volume with its fades.
class PlaybackEngine : public QObject {
  Q_OBJECT
 public:
  enum class State { Stopped, Playing, Paused };
  static constexpr double kStreamTitleSeconds = 180;  // a stream announces a new title this often
  static constexpr double kSkipSeconds = 10;          // one move within a track
  static constexpr int kVolumeStep = 10;              // one step of the volume keys
  static constexpr int kFadeMs = 800;

  explicit PlaybackEngine(Library& library, QObject* parent = nullptr);

  // Brings the state up to the clock: ends tracks, moves on, notices new stream titles. Every query
  // below does this first, so the answer is always current.
  void CatchUp();

  // Everything the status tells, taken at one moment so its fields agree with each other.
  struct Snapshot {
    const Track* track = nullptr;
    const Playlist* playlist = nullptr;
    int entryId = 0;  // the track's entry within the playlist
    State state = State::Stopped;
    double position = 0;
    int volume = 0;
    int place = 0, size = 0;  // PlaceInPlaylist
    QString streamTitle;
  };
  Snapshot Now();

  State PlayState();
  const Track* CurrentTrack();
  const Playlist* CurrentPlaylist();
  int CurrentEntryId();
  // Seconds from the start of the track's file (the played part starts at Track::start).
  double Position();
  // 1-based place of the current entry in its playlist and the playlist's size; 0, 0 for none.
  std::pair<int, int> PlaceInPlaylist();
  QString CurrentStreamTitle();

  // Transport. Each answers whether it did anything.
  bool PlayPause();  // from stop with nothing current, plays the music library from its start
  bool Play();
  bool Pause();
  bool Stop();
  bool NextTrack();
  bool PreviousTrack();  // past the first few seconds it goes back to the start of the track
  // Moves by `seconds` within the track (clamped to the played part); answers the new position.
  double SkipWithin(double seconds);
  // Moves to `seconds` from the start of the track's file, clamped to the played part.
  bool Seek(double seconds);
  // Plays a playlist from the start, or from one of its entries.
  bool PlayPlaylist(const QString& playlistId, int entryId = 0);

  // Volume 0..100, as it is at this moment of a fade.
  int Volume();
  void SetVolume(int volume);
  // Fades to a quarter of the volume, or back to `target`.
  void FadeDown();
  void FadeTo(int target);

  // Repeat and shuffle of a playlist; a shuffled playlist plays in a fixed random order that starts
  // with the track playing when shuffle was switched on.
  bool SetShuffle(const QString& playlistId, bool on);
  bool SetRepeat(const QString& playlistId, int mode);

 Q_SIGNALS:
  // The track, the play state or the stream title changed.
  void Changed();

 private:
  Playlist* Current();
  const Track* TrackAt(int orderPos);
  void EnsureOrder();
  // Moves to the entry at orderPos, at the start of its played part; false when there is none.
  bool Enter(int orderPos, double overshoot = 0);
  bool Advance(bool natural, double overshoot);
  void SetPositionNow(double position);
  void ClearCurrent();
  // Index of the current entry in `p`'s entries, or -1 when it holds none.
  int EntryIndex(const Playlist& p);
  void Reschedule();
  // What a change is measured by: track, entry, playlist, state and the stream title's turn. Taken
  // on every query, so it is plain values rather than text.
  struct NotifyState {
    int trackId = 0, entryId = 0;
    QString playlistId;
    State state = State::Stopped;
    qint64 titleTurn = -1;  // which of a stream's titles shows; -1 for none
    bool operator==(const NotifyState&) const = default;
  };
  NotifyState NotifyKey() const;
  void NotifyIfChanged();
  qint64 NowMs() const;

  Library& library_;
  State state_ = State::Stopped;
  QString playlistId_;
  int entryId_ = 0;
  int trackId_ = 0;
  double positionAtBase_ = 0;
  qint64 baseMs_ = 0;

  std::vector<int> order_;  // entry indices of the current playlist in play order
  int orderPos_ = -1;
  quint64 orderRevision_ = ~0ULL;
  bool orderShuffled_ = false;
  quint32 shuffleRound_ = 0;

  // Where the current entry was last found: every status asks for its place, and a playlist can
  // hold a hundred thousand entries. Valid while the playlist's revision and the entry stay.
  struct EntryPlace {
    QString playlistId;
    quint64 revision = ~0ULL;
    int entryId = 0;
    int index = -1;
  };
  EntryPlace entryPlace_;

  int volume_ = 70;
  int fadeFrom_ = 0, fadeTo_ = 0;
  qint64 fadeStartMs_ = -1;

  QTimer wake_;
  NotifyState lastNotified_;
  bool inCatchUp_ = false;
};

}  // namespace player
