#pragma once
#include <QtGlobal>
#include <array>
#include <cstddef>

// The transition kinds by their numbers. The preferences list and the ratings write Reveal and
// Slide as 3 and 4; the next and previous commands ask for 400 and 500, which become a Slide.
namespace TransitionKinds {

inline constexpr qint64 kReveal = -3;
inline constexpr qint64 kSlide = -4;
inline constexpr qint64 kFlip = -9;
inline constexpr qint64 kCover = -20;
inline constexpr qint64 kFadeOutIn = -21;
inline constexpr qint64 kStripes = -22;
inline constexpr qint64 kZoom = -23;
inline constexpr qint64 kZoomPush = -24;
inline constexpr qint64 kGrid = -25;
inline constexpr qint64 kBlocky = -26;
inline constexpr qint64 kBlur = -27;
inline constexpr qint64 kWall = -28;
inline constexpr qint64 kZoomFade = -29;
inline constexpr qint64 kSpin = -30;
inline constexpr qint64 kDissolve = -31;
inline constexpr qint64 kNextTrack = 400;
inline constexpr qint64 kPreviousTrack = 500;

// The numbers the ratings and the preferences list keep for Reveal and Slide.
inline constexpr qint64 kRevealRated = 3;
inline constexpr qint64 kSlideRated = 4;

// The kind the painter plays for a number the ratings keep.
constexpr qint64 Played(qint64 rated) { return rated > 0 ? -rated : rated; }

struct Named {
  const char* name;  // as the preferences list shows it
  qint64 rated;      // the kind's key in the ratings
};

// Every kind the user rates and the painter draws, one row each, in the order the preferences list
// is filled (it shows them sorted by name). A new kind is one row here, its set-up and its frames.
inline constexpr Named kNamed[] = {
    {"Zoom Push", kZoomPush}, {"Zoom", kZoom},          {"Cover", kCover},
    {"Flip", kFlip},          {"Dissolve", kDissolve},  {"Fade Out/In", kFadeOutIn},
    {"Stripes", kStripes},    {"Spin", kSpin},          {"Grid", kGrid},
    {"Blocky", kBlocky},      {"Blur", kBlur},          {"Wall", kWall},
    {"Zoom Fade", kZoomFade}, {"Reveal", kRevealRated}, {"Slide", kSlideRated},
};

// The kinds the painter plays, one per row of the table.
inline constexpr std::array<qint64, std::size(kNamed)> kAll = [] {
  std::array<qint64, std::size(kNamed)> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = Played(kNamed[i].rated);
  return all;
}();

}  // namespace TransitionKinds
