#pragma once

class CooperativeThread;
class Timer;
class TrackInfoDisplay;

// The now-playing part's own controls: the track view that shows the track, the status poll, the
// position ticks, the artwork timers and lookup thread, and the announcement timer.
// The window builds them from its design tables, with the rest of its controls, and hands them to
// the part once, before any of their events can run; they live as long as the window, which
// outlives the part.
struct NowPlayingControls {
  TrackInfoDisplay* trackView = nullptr;
  Timer* tmrUpdatePlayerPosition = nullptr;
  Timer* tmrPullArtworkFromQue = nullptr;
  Timer* tmrCheckID = nullptr;
  Timer* tmrSpeakTracks = nullptr;
  CooperativeThread* thdAmazonLookup = nullptr;
  Timer* tmrCheckArt = nullptr;
  Timer* tmrLocalArtLookup = nullptr;
};
