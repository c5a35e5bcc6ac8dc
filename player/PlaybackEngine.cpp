/*
 * Works out what is playing from the clock instead of following it: a base position and the time
 * it was set give the position at any moment. CatchUp turns elapsed time into track changes and
 * finished fades, and the public calls that read or change playback run it first. The play order
 * is a list of entry indexes, rebuilt by EnsureOrder when the playlist or its shuffle flag
 * changes. After a change, Reschedule sets the timer for the next event and NotifyIfChanged emits
 * Changed if the visible state differs.
 */
#include "player/PlaybackEngine.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cmath>

#include "platform/Clock.h"

namespace player {

namespace {
constexpr double kRestartThreshold = 3;  // "previous" restarts the track after this many seconds

// The first four bytes of the digest make the number, and the round varies it. The low bit is
// forced on because the xorshift in EnsureOrder would stay at zero for ever if it began there.
quint32 Seed(const QString& text, quint32 round) {
  const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
  quint32 seed = 0;
  for (int i = 0; i < 4; ++i) seed = (seed << 8) | quint8(digest[i]);
  return (seed ^ (round * 0x9E3779B9u)) | 1u;
}
}  // namespace

PlaybackEngine::PlaybackEngine(Library& library, QObject* parent) : QObject(parent), library_(library) {
  // Taken as the baseline, so the first check emits nothing unless something has really changed.
  lastNotified_ = NotifyKey();
  wake_.setSingleShot(true);
  connect(&wake_, &QTimer::timeout, this, [this] {
    CatchUp();
    Reschedule();
  });
}

qint64 PlaybackEngine::NowMs() const { return Clock::Milliseconds(); }

Playlist* PlaybackEngine::Current() { return playlistId_.isEmpty() ? nullptr : library_.FindPlaylist(playlistId_); }

// Goes from order position to entry index to track. The entry index is not checked against the
// playlist, so the order must be up to date: call EnsureOrder first.
const Track* PlaybackEngine::TrackAt(int orderPos) {
  Playlist* p = Current();
  if (!p || orderPos < 0 || orderPos >= int(order_.size())) return nullptr;
  return library_.FindTrack(p->entries[size_t(order_[size_t(orderPos)])].trackId);
}

void PlaybackEngine::EnsureOrder() {
  Playlist* p = Current();
  if (!p) {
    order_.clear();
    orderPos_ = -1;
    return;
  }
  // The shuffle flag is compared separately because SetShuffle changes it without touching the
  // revision.
  if (p->revision == orderRevision_ && p->shuffle == orderShuffled_ && order_.size() == p->entries.size()) return;
  order_.resize(p->entries.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = int(i);
  const int currentIndex = EntryIndex(*p);
  if (p->shuffle) {
    // Each rebuild uses up a round, so shuffling the same playlist again starts from another seed.
    quint32 state = Seed(p->id, shuffleRound_++);
    // Fisher-Yates from the back: each slot is swapped with one at or before it.
    for (size_t i = order_.size(); i > 1; --i) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      std::swap(order_[i - 1], order_[state % i]);
    }
    // The track that plays stays first, so switching shuffle on does not jump.
    if (currentIndex >= 0) {
      const auto it = std::find(order_.begin(), order_.end(), currentIndex);
      // Only the current entry moves and the others keep their order: 3 0 2 1 with entry 2 playing
      // becomes 2 3 0 1.
      std::rotate(order_.begin(), it, it + 1);
    }
  }
  // Stays -1 when the current entry is no longer in the playlist; Advance then steps to position
  // 0.
  orderPos_ = -1;
  if (currentIndex >= 0) {
    orderPos_ = int(std::find(order_.begin(), order_.end(), currentIndex) - order_.begin());
  }
  orderRevision_ = p->revision;
  orderShuffled_ = p->shuffle;
}

void PlaybackEngine::SetPositionNow(double position) {
  positionAtBase_ = position;
  baseMs_ = NowMs();
}

double PlaybackEngine::Position() {
  CatchUp();
  if (state_ != State::Playing) return positionAtBase_;
  return positionAtBase_ + double(NowMs() - baseMs_) / 1000.0;
}

// Makes an entry current without touching the state, which is left to the caller. A failed call
// changes nothing. The overshoot is the time already gone since the previous track ended, so after
// an end 2 seconds ago the new track begins 2 seconds in.
bool PlaybackEngine::Enter(int orderPos, double overshoot) {
  Playlist* p = Current();
  if (!p || orderPos < 0 || orderPos >= int(order_.size())) return false;
  const PlaylistEntry& entry = p->entries[size_t(order_[size_t(orderPos)])];
  const Track* track = library_.FindTrack(entry.trackId);
  if (!track) return false;
  orderPos_ = orderPos;
  entryId_ = entry.entryId;
  entryPlace_ = EntryPlace{p->id, p->revision, entryId_, order_[size_t(orderPos)]};
  trackId_ = entry.trackId;
  positionAtBase_ = track->start + overshoot;
  baseMs_ = NowMs();
  return true;
}

void PlaybackEngine::ClearCurrent() {
  state_ = State::Stopped;
  entryId_ = 0;
  trackId_ = 0;
  orderPos_ = -1;
  positionAtBase_ = 0;
  baseMs_ = NowMs();
}

// Moves to the next entry. A natural move (the track ended) skips unchecked tracks and honours
// repeat-one; a pressed "next" always moves on and wraps around when the playlist repeats.
bool PlaybackEngine::Advance(bool natural, double overshoot) {
  Playlist* p = Current();
  EnsureOrder();
  if (!p || order_.empty()) {
    ClearCurrent();
    return false;
  }
  if (natural && p->repeat == 2 && trackId_ != 0) {
    const Track* t = library_.FindTrack(trackId_);
    positionAtBase_ = (t ? t->start : 0) + overshoot;
    baseMs_ = NowMs();
    return true;
  }
  const int n = int(order_.size());
  int pos = orderPos_;
  // At most one full round, so a playlist with nothing playable ends instead of looping. With
  // repeat on, the last step comes back to the current track, which lets a playlist of one track
  // repeat.
  for (int step = 0; step < n; ++step) {
    ++pos;
    if (pos >= n) {
      if (p->repeat == 0) break;  // the end of a playlist that does not repeat
      pos = 0;
    }
    const Track* t = TrackAt(pos);
    if (t && (!natural || t->enabled)) return Enter(pos, overshoot);
  }
  ClearCurrent();
  return false;
}

// Replays the track ends that have passed since the last call. With two tracks of 200 seconds and
// a position of 450, the first turn moves on with an overshoot of 250 and the second with 50.
void PlaybackEngine::CatchUp() {
  if (inCatchUp_) return;
  inCatchUp_ = true;
  // Long unattended stretches can span many tracks; each turn ends one track. Tracks that last no
  // time at all would turn forever in a repeating playlist, so a full round of them stops playback.
  size_t emptyRun = 0;
  while (state_ == State::Playing) {
    const Track* t = library_.FindTrack(trackId_);
    if (!t) {
      ClearCurrent();
      break;
    }
    // A stream has no end to reach.
    if (t->IsStream()) break;
    const double finish = t->PlayedFinish();
    const double position = positionAtBase_ + double(NowMs() - baseMs_) / 1000.0;
    if (position < finish) break;
    emptyRun = finish - t->start <= 0 ? emptyRun + 1 : 0;
    if (emptyRun > order_.size()) {
      ClearCurrent();
      break;
    }
    if (!Advance(true, std::max(0.0, position - finish))) break;
  }
  if (fadeStartMs_ >= 0 && NowMs() - fadeStartMs_ >= kFadeMs) {
    volume_ = fadeTo_;
    fadeStartMs_ = -1;
  }
  // Cleared before the call below, which stays silent while the flag is set. The whole catch-up
  // thus gives at most one signal, however many tracks it passed.
  inCatchUp_ = false;
  NotifyIfChanged();
}

PlaybackEngine::State PlaybackEngine::PlayState() {
  CatchUp();
  return state_;
}

const Track* PlaybackEngine::CurrentTrack() {
  CatchUp();
  return trackId_ ? library_.FindTrack(trackId_) : nullptr;
}

const Playlist* PlaybackEngine::CurrentPlaylist() {
  CatchUp();
  return Current();
}

int PlaybackEngine::CurrentEntryId() {
  CatchUp();
  return entryId_;
}

// Remembers the last answer under entry, playlist and revision, so the search runs again only when
// one of them changes. An entry that was not found is remembered too, as -1.
int PlaybackEngine::EntryIndex(const Playlist& p) {
  if (entryId_ == 0) return -1;
  const EntryPlace& known = entryPlace_;
  if (known.entryId == entryId_ && known.revision == p.revision && known.playlistId == p.id) return known.index;
  int index = -1;
  for (size_t i = 0; i < p.entries.size(); ++i) {
    if (p.entries[i].entryId == entryId_) {
      index = int(i);
      break;
    }
  }
  entryPlace_ = EntryPlace{p.id, p.revision, entryId_, index};
  return index;
}

std::pair<int, int> PlaybackEngine::PlaceInPlaylist() {
  CatchUp();
  const Playlist* p = Current();
  if (!p || entryId_ == 0) return {0, 0};
  // Places count from 1, so an entry that is gone from the playlist (-1) gives place 0.
  return {EntryIndex(*p) + 1, int(p->entries.size())};
}

namespace {
QString StreamTitleAt(const Track* t, PlaybackEngine::State state, double position) {
  if (!t || !t->IsStream() || t->streamTitles.isEmpty() || state == PlaybackEngine::State::Stopped) return QString();
  const double played = std::max(0.0, position);
  const QStringList& titles = t->streamTitles;
  // Titles take turns of equal length and start over: with three titles, the fourth turn shows the
  // first again.
  return titles[qsizetype(played / PlaybackEngine::kStreamTitleSeconds) % titles.size()];
}
}  // namespace

QString PlaybackEngine::CurrentStreamTitle() {
  const Track* t = CurrentTrack();
  return StreamTitleAt(t, state_, Position());
}

// Catches up once and then reads the members directly, so that no track change can fall between
// two fields of the snapshot.
PlaybackEngine::Snapshot PlaybackEngine::Now() {
  CatchUp();
  Snapshot s;
  s.track = trackId_ ? library_.FindTrack(trackId_) : nullptr;
  s.playlist = Current();
  s.entryId = s.track ? entryId_ : 0;
  s.state = state_;
  s.position = positionAtBase_ + (state_ == State::Playing ? double(NowMs() - baseMs_) / 1000.0 : 0);
  // A track that ends between the catch-up and this reading shows its end, not a place past it.
  if (s.track && !s.track->IsStream()) s.position = std::min(s.position, s.track->PlayedFinish());
  s.volume = Volume();
  if (s.playlist && entryId_) {
    s.size = int(s.playlist->entries.size());
    s.place = EntryIndex(*s.playlist) + 1;
  }
  s.streamTitle = StreamTitleAt(s.track, s.state, s.position);
  return s;
}

bool PlaybackEngine::PlayPause() {
  CatchUp();
  const bool done = state_ == State::Playing ? Pause() : Play();
  return done;
}

bool PlaybackEngine::Play() {
  CatchUp();
  if (state_ == State::Playing) return true;
  if (trackId_ == 0) {
    const Playlist* music = library_.MusicPlaylist();
    return music && PlayPlaylist(music->id);
  }
  state_ = State::Playing;
  // The base position still holds the place where playback halted; restarting the clock here keeps
  // the time spent paused from counting.
  baseMs_ = NowMs();
  Reschedule();
  NotifyIfChanged();
  return true;
}

bool PlaybackEngine::Pause() {
  CatchUp();
  if (state_ != State::Playing) return state_ == State::Paused;
  // Read while the state is still Playing, since Position leaves out the elapsed time in any other
  // state.
  positionAtBase_ = Position();
  state_ = State::Paused;
  Reschedule();
  NotifyIfChanged();
  return true;
}

// Unlike ClearCurrent, this keeps the track current, so a later Play starts it from its beginning.
bool PlaybackEngine::Stop() {
  CatchUp();
  if (trackId_ == 0) return false;
  const Track* t = library_.FindTrack(trackId_);
  state_ = State::Stopped;
  SetPositionNow(t ? t->start : 0);
  Reschedule();
  NotifyIfChanged();
  return true;
}

// The state carries over to the new track: pressed while paused, it moves on and stays paused.
bool PlaybackEngine::NextTrack() {
  CatchUp();
  if (trackId_ == 0 || !Current()) return false;
  const State before = state_;
  const bool moved = Advance(false, 0);
  if (moved && before != State::Stopped) state_ = before;
  Reschedule();
  NotifyIfChanged();
  // Past the last track of a playlist that does not repeat, Next ends playback: that is the move
  // asked for, so it succeeds. Only a playlist left with nothing in it gives Next nowhere to go.
  return moved || !order_.empty();
}

bool PlaybackEngine::PreviousTrack() {
  CatchUp();
  const Track* t = trackId_ ? library_.FindTrack(trackId_) : nullptr;
  if (!t || !Current()) return false;
  // Measured from the track's own start, which need not be zero: 5 seconds in restarts the track,
  // 2 seconds in goes back one. A stream is always restarted.
  if (Position() - t->start > kRestartThreshold || t->IsStream()) {
    SetPositionNow(t->start);
  } else {
    EnsureOrder();
    int pos = orderPos_ - 1;
    // Before the first track, repeat-all wraps to the last one; otherwise position 0 is entered
    // again, which restarts the first track.
    if (pos < 0) pos = Current()->repeat == 1 ? int(order_.size()) - 1 : 0;
    if (!Enter(pos)) SetPositionNow(t->start);
  }
  Reschedule();
  NotifyIfChanged();
  return true;
}

double PlaybackEngine::SkipWithin(double seconds) {
  const Track* t = CurrentTrack();
  if (!t) return 0;
  // A move within the track stops short of its end rather than spill into the next track.
  double target = Position() + seconds;
  // For a track played from 0 to 200, skipping 10 seconds from 195 lands on 199. The inner maximum
  // keeps the target from falling before the start of a track shorter than a second.
  if (!t->IsStream()) target = std::min(target, std::max(t->start, t->PlayedFinish() - 1));
  Seek(target);
  return Position();
}

bool PlaybackEngine::Seek(double seconds) {
  const Track* t = CurrentTrack();
  if (!t) return false;
  // A stream is limited only at its start, so the wanted place serves as its own upper bound.
  const double finish = t->IsStream() ? std::max(seconds, t->start) : t->PlayedFinish();
  SetPositionNow(std::clamp(seconds, t->start, std::max(t->start, finish)));
  Reschedule();
  // Seeking to the very end while playing moves on to the next track here, without waiting for the
  // timer.
  CatchUp();
  return true;
}

bool PlaybackEngine::PlayPlaylist(const QString& playlistId, int entryId) {
  CatchUp();
  Playlist* p = library_.FindPlaylist(playlistId);
  if (!p || p->entries.empty()) return false;
  playlistId_ = p->id;
  // Set before the order is built, so that with shuffle on the requested entry is put first. An id
  // the playlist does not have leaves no position, and playback begins at the first in the order.
  entryId_ = entryId;
  orderRevision_ = ~0ULL;  // a new playlist gets a fresh order
  EnsureOrder();
  int pos = orderPos_;
  if (entryId == 0 || pos < 0) pos = 0;
  if (!Enter(pos)) {
    ClearCurrent();
    NotifyIfChanged();
    return false;
  }
  state_ = State::Playing;
  Reschedule();
  NotifyIfChanged();
  return true;
}

int PlaybackEngine::Volume() {
  // During a fade volume_ already holds the target, so the level heard is worked out between the
  // two ends: halfway from 80 to 20 gives 50.
  if (fadeStartMs_ < 0) return volume_;
  const double t = std::clamp(double(NowMs() - fadeStartMs_) / kFadeMs, 0.0, 1.0);
  if (t >= 1.0) {
    volume_ = fadeTo_;
    fadeStartMs_ = -1;
    return volume_;
  }
  return int(std::lround(fadeFrom_ + (fadeTo_ - fadeFrom_) * t));
}

void PlaybackEngine::SetVolume(int volume) {
  fadeStartMs_ = -1;
  volume_ = std::clamp(volume, 0, 100);
}

void PlaybackEngine::FadeDown() { FadeTo(Volume() / 4); }

void PlaybackEngine::FadeTo(int target) {
  // Read before volume_ is overwritten, so a fade begun during another starts from the level
  // reached so far.
  fadeFrom_ = Volume();
  fadeTo_ = std::clamp(target, 0, 100);
  volume_ = fadeTo_;  // where the fade ends is the volume from now on
  fadeStartMs_ = NowMs();
}

bool PlaybackEngine::SetShuffle(const QString& playlistId, bool on) {
  Playlist* p = library_.FindPlaylist(playlistId);
  if (!p) return false;
  // Tracks that have already ended are passed in the old order before the flag changes.
  CatchUp();
  p->shuffle = on;
  // Rebuilds the order of the current playlist only; for another one the flag just waits until it
  // is played.
  EnsureOrder();
  return true;
}

bool PlaybackEngine::SetRepeat(const QString& playlistId, int mode) {
  Playlist* p = library_.FindPlaylist(playlistId);
  if (!p || mode < 0 || mode > 2) return false;
  p->repeat = mode;
  return true;
}

void PlaybackEngine::Reschedule() {
  wake_.stop();
  if (state_ != State::Playing) return;
  const Track* t = library_.FindTrack(trackId_);
  if (!t) return;
  const double position = positionAtBase_ + double(NowMs() - baseMs_) / 1000.0;
  double due;
  if (t->IsStream()) {
    if (t->streamTitles->size() < 2) return;
    // The time left until the next title turn: two and a half turns in, half a turn remains.
    due = (std::floor(position / kStreamTitleSeconds) + 1) * kStreamTitleSeconds - position;
  } else {
    due = t->PlayedFinish() - position;
  }
  // Aims 5 ms past the event so that CatchUp finds it reached. Waits are cut at an hour; an early
  // wake-up changes nothing and schedules the rest.
  wake_.start(int(std::clamp(due * 1000.0 + 5, 1.0, 3600.0 * 1000)));
}

PlaybackEngine::NotifyState PlaybackEngine::NotifyKey() const {
  // The position is not part of the key, so seeking within a track does not by itself emit
  // Changed.
  NotifyState key{trackId_, entryId_, playlistId_, state_, -1};
  const Track* t = trackId_ ? library_.FindTrack(trackId_) : nullptr;
  if (t && t->IsStream() && !t->streamTitles.isEmpty() && state_ != State::Stopped) {
    const double played =
        std::max(0.0, positionAtBase_ + (state_ == State::Playing ? double(NowMs() - baseMs_) / 1000.0 : 0));
    key.titleTurn = qint64(played / kStreamTitleSeconds) % t->streamTitles->size();
  }
  return key;
}

void PlaybackEngine::NotifyIfChanged() {
  if (inCatchUp_) return;
  NotifyState key = NotifyKey();
  if (key == lastNotified_) return;
  // Stored before the signal, so a handler that calls back into the engine does not set off the
  // same signal again.
  lastNotified_ = std::move(key);
  Q_EMIT Changed();
}

}  // namespace player
