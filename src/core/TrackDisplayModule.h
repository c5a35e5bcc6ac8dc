#pragma once
#include <QString>

// The track display's text lines: each holds the tag code of one line ("nam", "art", "alm", "yer",
// "al_ar", "cmp", "none", "num_alb", "num_list"). Empty until the settings are loaded; the display
// uses the first four.
namespace TrackDisplayModule {

inline QString sTrackLine1;
inline QString sTrackLine2;
inline QString sTrackLine3;
inline QString sTrackLine4;
inline QString sTrackLine5;

}  // namespace TrackDisplayModule
