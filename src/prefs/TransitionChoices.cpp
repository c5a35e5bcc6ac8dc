/*
 * Keeps the fixed tables and stateless calculations behind the transition controls. The duration
 * popup's rows and both lookups read kDurations, so its order decides which row stands for which
 * length.
 */
#include "prefs/TransitionChoices.h"

#include <algorithm>
#include <cmath>

namespace TransitionChoices {

namespace {

constexpr double kDurations[] = {0.25, 0.33, 0.5, 1, 2};

constexpr FlipInterval kFlipIntervals[] = {{"15 seconds", 15}, {"30 seconds", 30}, {"1 minute", 60},
                                           {"2 minutes", 120}, {"5 minutes", 300}, {"10 minutes", 600}};

constexpr int kBandHeight = 11;

}  // namespace

std::span<const Kind> Kinds() { return TransitionKinds::kNamed; }

int PreviewKind(qint64 rated) { return int(TransitionKinds::Played(rated)); }

std::span<const double> Durations() { return kDurations; }

double DurationOfRow(int row) { return row >= 0 && row < int(std::size(kDurations)) ? kDurations[row] : 0; }

int RowOfDuration(double seconds) {
  for (int row = 0; row < int(std::size(kDurations)); ++row) {
    // Exact comparison works only for values taken from the table: 0.33 gives row 1, 1.0 / 3 gives
    // -1.
    if (kDurations[row] == seconds) return row;
  }
  return -1;
}

std::span<const FlipInterval> FlipIntervals() { return kFlipIntervals; }

int RatingAtOffset(double offset, int stripWidth) {
  if (stripWidth <= 0) return 0;
  // With a strip of 80, offset 50 gives 58 / 80 = 0.725, times 5 is 3.625, cut to 3 stars. The
  // clamp keeps pointers outside the strip at 0 or 5.
  const double f = std::clamp((offset + 8) / stripWidth, 0.0, 1.0);
  return int(5 * f);
}

// A strip of 66 leaves 55 pixels of travel: rating 5 starts at 55, so its band still fits.
int StarBandTop(double rating, int stripHeight) { return int(rating / 5 * (stripHeight - kBandHeight)); }

bool TypesToSelect(const QString& key) {
  static const QString kKeys = QStringLiteral("1234567890qwertyuiopasdfghjklzxcvbnm");
  // The size check matters because contains() also accepts an empty string or a run such as "qwe".
  return key.size() == 1 && kKeys.contains(key, Qt::CaseInsensitive);
}

int FirstRowStartingWith(const QStringList& names, const QString& prefix) {
  for (int row = 0; row < names.size(); ++row) {
    if (names[row].startsWith(prefix, Qt::CaseInsensitive)) return row;
  }
  return -1;
}

}  // namespace TransitionChoices
