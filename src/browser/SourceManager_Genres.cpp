// Genre pictures: matching a text against the keyword table, the picture of a key, and the caches.
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "browser/SourceManager.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace SourceManager {

namespace {

struct GenrePicture {
  const char* key;
  const char* picture;
};

// Picture keys with a picture of our own; any other key is looked up as a file in the player's
// resources folder.
// clang-format off
constexpr GenrePicture kGenrePictures[] = {
  {"70s", "Genres70s"}, {"80s", "Genres80s"}, {"90s", "Genres90s"}, {"acoustic", "GenresAcoustic"},
  {"ambient", "GenresAmbient"}, {"birthday", "GenresBirthday"}, {"bluegrass", "GenresBluegrass2"},
  {"camping", "GenresCamping"}, {"chill", "GenresChill"}, {"children", "GenresChildren"},
  {"christmas", "GenresChristmas"}, {"classical", "GenresClassical"}, {"country", "GenresCountry"},
  {"disco", "GenresDisco"}, {"electronic", "GenresElectronic"}, {"folk", "GenresFolk"}, {"funk", "GenresFunk"},
  {"halloween", "GenresHalloween"}, {"jazz", "GenresJazz"}, {"latin", "GenresLatin"}, {"lounge", "GenresLounge"},
  {"love", "GenresLove"}, {"maritime", "GenresMaritime"}, {"metal", "GenresMetal"}, {"oldies", "GenresOldies"},
  {"pop", "GenresPop"}, {"rap", "GenresRap"}, {"patriotic", "GenresPatriotic"}, {"reggae", "GenresReggae"},
  {"religious", "GenresReligious"}, {"rnb", "GenresRnB"}, {"rock", "GenresRock"}, {"alt", "GenresRockAlt"},
  {"school", "GenresSchool"}, {"sing", "GenresSing"}, {"spoken", "GenresSpoken"}, {"sports", "GenresSports"},
  {"theatre", "GenresTheatre"}, {"winter", "GenresWinter"}, {"world", "GenresWorld"},
  {"waveform", "GenresWaveform"}, {"npr", "logo_npr"}, {"opb", "BrowserGenreOPB"}, {"cbc", "BrowserGenreCBC"},
};
// clang-format on

const char* PictureNameOf(const QString& key) {
  for (const GenrePicture& g : kGenrePictures)
    if (key == QLatin1String(g.key)) return g.picture;
  return nullptr;
}

// Lower case, "&", "/" and "\" as spaces, accents dropped, everything but a-z and 0-9 a space.
QStringList WordsOf(const QString& text) {
  const QString decomposed = text.toLower().normalized(QString::NormalizationForm_KD);
  QString plain;
  plain.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing) continue;  // the accent of a decomposed letter
    const bool keep = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    plain.append(keep ? c : QChar(u' '));
  }
  return plain.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The first row whose keyword is exactly `folded`; rows are never empty keywords.
const GenreKeyword* EqualRow(const QString& folded) {
  if (folded.isEmpty()) return nullptr;
  for (const GenreKeyword& row : GenreTable)
    if (row.matchFolded == folded) return &row;
  return nullptr;
}

// Each word in turn: a keyword equal to it, else a keyword it begins with. The first word that
// finds a row decides.
const GenreKeyword* WordPass(const QStringList& words) {
  for (const QString& word : words) {
    if (const GenreKeyword* row = EqualRow(word)) return row;
    for (const GenreKeyword& row : GenreTable)
      if (!row.matchFolded.isEmpty() && word.startsWith(row.matchFolded)) return &row;
  }
  return nullptr;
}

// The first keyword found in the padded text; `pad` is also put around the keyword itself.
const GenreKeyword* ContainsPass(const QString& padded, const QString& pad) {
  for (const GenreKeyword& row : GenreTable) {
    if (row.matchFolded.isEmpty()) continue;
    if (pad.isEmpty() ? padded.contains(row.matchFolded) : padded.contains(pad + row.matchFolded + pad)) return &row;
  }
  return nullptr;
}

void RememberUnmatched(const QString& genreName) {
  // An empty text would become a keyword that fits everything; and a stream of distinct titles
  // must not grow the table, which every later call scans, without end.
  if (genreName.isEmpty() || iRememberedGenres >= kMaxRememberedGenres) return;
  GenreTable.push_back({genreName, QString(), QString(), genreName.toCaseFolded()});
  ++iRememberedGenres;
}

// The picture for a key from our own pictures (a fresh copy, never the kept one), or from the
// resources folder. `cacheable` is false when one of our own pictures could not be had.
PicturePtr SourcePicture(const QString& key, bool* cacheable) {
  *cacheable = true;
  if (const char* name = PictureNameOf(key)) {
    PicturePtr copy = ImagePlayUtilityLibrary::CopyPicture(BundlePicture(QString::fromLatin1(name)));
    if (!copy) {
      *cacheable = false;
      return nullptr;
    }
    if (key == QLatin1String("npr")) {
      Graphics& g = copy->Surface();
      g.DrawRect(0, 0, copy->Width(), copy->Height());
      g.End();
    }
    return copy;
  }
  for (GenreCacheEntry& e : GenreDirect) {
    if (e.key == key) {
      e.accessed = Ticks();
      return e.picture;
    }
  }
  if (fGenreRoot.isEmpty() || !QFileInfo(fGenreRoot).exists()) fGenreRoot = LocateiTunesAppResources();
  PicturePtr picture;
  if (!fGenreRoot.isEmpty() && QFileInfo(fGenreRoot).isDir()) {
    const QString path = QDir(fGenreRoot).filePath(key);
    if (QFileInfo(path).isFile()) picture = Picture::Load(path);
  }
  GenreDirect.push_back({key, picture, Ticks()});
  return picture;
}

}  // namespace

QString MatchGenre(const QString& genreName, bool* matched) {
  const GenreKeyword* row = EqualRow(genreName.toCaseFolded());
  if (!row) {
    const QStringList words = WordsOf(genreName);
    const QString normalised = words.join(QLatin1Char(' '));
    row = EqualRow(normalised);
    if (!row) row = WordPass(words);
    if (!row) row = ContainsPass(QLatin1Char(' ') + normalised + QLatin1Char(' '), QStringLiteral(" "));
    if (!row) row = ContainsPass(QStringLiteral("  ") + normalised + QStringLiteral("  "), QString());
  }
  if (matched) *matched = row != nullptr;
  return row ? row->file : QString();
}

PicturePtr GetGenreImage(const QString& genreName, int size, bool rounded) {
  if (!bGenreListLoaded) {
    LoadGenreList();
    bGenreListLoaded = true;
  }
  bool matched = false;
  const QString key = MatchGenre(genreName, &matched);
  if (!matched) RememberUnmatched(genreName);
  if (key.isEmpty()) return nullptr;

  const QString cacheKey =
      key + (rounded ? QStringLiteral("_rounded_") : QStringLiteral("_plain_")) + QString::number(size);
  for (GenreCacheEntry& e : GenreCache) {
    if (e.key == cacheKey) {
      e.accessed = Ticks();
      return e.picture;
    }
  }
  bool cacheable = true;
  PicturePtr picture = SourcePicture(key, &cacheable);
  if (!cacheable) return nullptr;
  if (rounded && picture) picture = BevelFlatImage(picture);
  if (size > 0 && picture) {
    const double factor = std::min(double(size) / picture->Width(), double(size) / picture->Height());
    picture = ImagePlayUtilityLibrary::ScaleDeep(picture, factor);
    if (!picture) return nullptr;  // too large to make: asked again next time
  }
  GenreCache.push_back({cacheKey, picture, Ticks()});
  return picture;
}

}  // namespace SourceManager
