#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

struct NowPlayingState;
class VirtualDJTimer;

// The virtual DJ: speaks, like a radio presenter, what was just played and what plays now, with
// the player faded down while it speaks. State of the main thread only.
namespace VirtualDJ {

// The backlog: titles and artists remembered since the last announcement, oldest first.
inline QStringList lastTitle;
inline QStringList lastArtist;
inline QString lastArtistCheck;  // the current artist of the last announcement
inline qint64 lastAnnounceTicks = 0;
// Set at start-up: the first opportunity only remembers the track.
inline bool FirstAnnounce = false;
// The player volume to restore after speaking, as the volume reply's text; -1 for none; null at start.
inline QVariant vTargetVolume;
// The running restore timer; null when none.
inline VirtualDJTimer* tmr = nullptr;
// Speech loudness (0 to 100) for each player volume 0 to 100.
inline std::array<int, 101> iVolumeList{};
inline bool bVolumeListLoaded = false;
// Picks the opening's number 0 to 4; unset, a fresh random choice each time (tests fix it).
inline std::function<int()> OpeningPicker;

// Remembers the pending track and speaks the announcement when one is due; `isAd` tells whether
// the track is an advert, asked only of a stream.
void Announce(const NowPlayingState& track, const std::function<bool()>& isAd);
// Speaks `text` at once with a loudness command in front, fading the player down and arranging
// the fade back. `volumeMode` 1 to 100 is a fixed level; -2 follows the player's volume; any
// other value uses the settings. Dropped while a previous fade back is still pending.
void AnnounceManual(const QString& text, int volumeMode);
// Forgets the backlog.
void Clear();
// A title (`forTitle`) or an artist rewritten for speaking.
QString CleanInput(const QString& text, bool forTitle);
// Builds the loudness table.
void RenderVolumeList();
// The loudness command's number for a table value: value / 50, shortest form (71 gives 1.42).
QString LoudnessText(int tableValue);
// The words of an announcement, joined: the backlog's heard tracks (all but the last entry) and
// the current one (the last), with the opening numbered `opening` (0 to 4). `artistCheck` is the
// previous announcement's current artist, and becomes this one's.
QString BuildAnnouncement(const QStringList& titles, const QStringList& artists, int opening, QString& artistCheck);
// The application quits: a fade back still pending is done now, so the player is not left turned
// down. Its answer is waited for at most kQuitWaitMs.
inline constexpr int kQuitWaitMs = 500;
void RestoreVolumeAtQuit();
// Stops and forgets the restore timer.
void StopRestoreTimer();

}  // namespace VirtualDJ
