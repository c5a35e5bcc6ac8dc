#pragma once
#include <QString>

// The short web address that a stream's fourth display line shows, worked out from the stream's
// address and its note. Pure function.
namespace WebsiteLine {

struct Input {
  QString url;               // the stream's address
  QString urlPrevious;       // the previous track's final address
  QString other;             // the note line (a station's description)
  bool feedStation = false;  // the station with its own feed
  bool show = false;         // the show with its own site
  bool smoothStation = false;
};

struct Result {
  QString text;      // the website line; empty for none (a trailing "/" still on it)
  QString urlFinal;  // the address the website line and the station's page refer to
  bool operator==(const Result&) const = default;
};

Result Compute(const Input& input);

// A word that looks like a host: a "." and a last part of two or more letters a to z.
bool LooksLikeHost(const QString& word);

}  // namespace WebsiteLine
