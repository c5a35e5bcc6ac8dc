/*
 * Maps tag codes to row texts and builds each line's list of codes. A code that LineCodes offers
 * needs an entry in kTags, or ItemText returns an empty text and its row turns into a separator.
 */
#include "prefs/TrackTagLines.h"

#include <utility>

namespace TrackTagLines {

QString ItemText(const QString& code) {
  static const std::pair<const char*, const char*> kTags[] = {{"nam", "Title"},
                                                              {"art", "Artist"},
                                                              {"alm", "Album"},
                                                              {"yer", "Year"},
                                                              {"al_ar", "Album Artist"},
                                                              {"cmp", "Composer"},
                                                              {"cmt", "Comment"},
                                                              {"num_alb", "Track / Album"},
                                                              {"num_list", "Track / Playlist"},
                                                              {"none", "(Empty)"}};
  for (const auto& [tag, text] : kTags) {
    // The match is exact, letter case included, so "NAM" gives the empty text.
    if (code == QLatin1String(tag)) return QString::fromLatin1(text);
  }
  return {};
}

QStringList LineCodes(int line) {
  QStringList codes = {"nam", "art", "alm", "yer", "", "al_ar", "cmp"};
  if (line == 1) return codes;
  if (line == 4)
    return codes << ""
                 << "num_alb"
                 << "num_list"
                 << ""
                 << "none";
  // Any line but 1 and 4, even one out of range, ends here with nine rows: the seven shared
  // entries, a separator and "none".
  return codes << ""
               << "none";
}

}  // namespace TrackTagLines
