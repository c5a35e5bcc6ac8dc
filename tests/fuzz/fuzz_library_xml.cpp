// Fuzzes the player's reading of its library file: the property-list reader walked over every
// element (texts read, containers entered or passed over), and the library reader itself. Whatever
// the bytes, nothing crashes, no text is handed out longer than the limit, a reading that fails
// says why and keeps nothing, and in a library that loads no playlist names a track it lacks.
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "player/LibraryXml.h"
#include "player/PlistPullParser.h"

namespace {

// A broken expectation names its line, so that a failing input tells at once which one it broke.
// (__builtin_LINE, which both compilers have, is the caller's line; std::source_location is not
// in every clang that builds the fuzzers.)
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: expectation broken\n", __FILE__, line);
  std::abort();
}

bool HoldsText(std::string_view name) {
  return name == "key" || name == "string" || name == "integer" || name == "date" || name == "real" || name == "data";
}

// Every element in turn, without recursion (a file may nest deeper than a stack goes): texts are
// read, and a container is entered or, by the choice byte, passed over whole.
void Walk(const QByteArray& xml, qsizetype textLimit, unsigned char choice) {
  QBuffer buffer;
  buffer.setData(xml);
  buffer.open(QIODevice::ReadOnly);
  player::PlistPullParser parser(buffer, textLimit);
  qint64 depth = 0, elements = 0;
  for (;;) {
    if (parser.NextStartElement()) {
      ++elements;
      if (HoldsText(parser.Name())) {
        const std::string_view text = parser.ReadText();
        Check(qsizetype(text.size()) <= textLimit);
        Check(parser.TextCut() == (parser.TextBytes() > textLimit));
      } else if ((elements + choice) % 7 == 0) {
        parser.SkipElement();
      } else {
        ++depth;
      }
      continue;
    }
    if (parser.HasError() || depth == 0) break;
    --depth;
  }
  if (parser.HasError()) Check(!parser.ErrorString().isEmpty() && parser.LineNumber() >= 1);
}

player::LibraryFileResult Read(const QByteArray& xml, qsizetype textLimit) {
  QBuffer buffer;
  buffer.setData(xml);
  buffer.open(QIODevice::ReadOnly);
  return player::ReadLibraryXml(buffer, textLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the text limit (small ones reach every cut) and which containers the
  // walk passes over.
  const qsizetype textLimit = data[0] < 128 ? qsizetype(data[0] % 32) + 1 : player::kLibraryTextLimit;
  const QByteArray xml(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  Walk(xml, textLimit, data[0]);

  const player::LibraryFileResult read = Read(xml, textLimit);
  if (!read.ok) {
    Check(!read.error.isEmpty() && read.library.Tracks().size() == 0 && read.library.Playlists().empty());
    return 0;
  }
  // What loaded is whole: every playlist's entry names a track that loaded.
  for (const player::Playlist& playlist : read.library.Playlists()) {
    for (const player::PlaylistEntry& entry : playlist.entries) Check(read.library.FindTrack(entry.trackId) != nullptr);
  }
  return 0;
}
