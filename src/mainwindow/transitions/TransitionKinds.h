#pragma once
#include <QtGlobal>

// The transition kinds by their numbers. The preferences list writes Reveal and Slide as 3 and 4;
// the next and previous commands ask for 400 and 500, which become a Slide.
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

// Every kind the painter draws, in the preferences list's order of names.
inline constexpr qint64 kAll[] = {kBlocky, kBlur,    kCover,  kDissolve, kFadeOutIn, kFlip,  kSpin,    kGrid,
                                  kReveal, kStripes, kSlide, kWall,     kZoomFade,  kZoomPush, kZoom};

}  // namespace TransitionKinds
