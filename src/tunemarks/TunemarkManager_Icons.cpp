// Menu icons for songs, cached by artwork file and aged out, and captions clipped for menus.
#include <QDir>

#include "artwork/AlbumArt.h"
#include "artwork/ITunesArtModule_Cache.h"
#include "core/BundlePictures.h"
#include "core/GlobalModule_Pictures.h"
#include "core/GlobalModule_System.h"
#include "core/HashURLModule.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "tunemarks/TunemarkArtSources.h"
#include "tunemarks/TunemarkManager.h"

namespace TunemarkManager {

namespace {

constexpr int kIconSize = 32;

int IndexIgnoringCase(const QStringList& list, const QString& key) {
  for (int i = 0; i < list.size(); ++i) {
    if (list[i].compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

bool Exists(const QFileInfo& file) { return !file.filePath().isEmpty() && file.exists(); }

// The song's artwork file: the first cache that has one on disk, else the web result's file (which
// may not be downloaded yet); an empty file when nothing knows the song.
QFileInfo FindArtFile(const QString& title, const QString& artist, const QString& album, const QString& trackID) {
  using TunemarkArtSources::LocalArtFile;
  const QFileInfo store = ITunesArtModule::LookupLocalFile(title, artist, album);
  if (Exists(store)) return store;
  if (artist.isEmpty() && album.isEmpty() && !trackID.isEmpty()) {
    const QFileInfo own = AlbumArt::LookupFile(AlbumArt::OwnTrackKey(trackID), true);
    if (Exists(own)) return own;
  }
  for (const QFileInfo& local : {LocalArtFile(title, artist, album), LocalArtFile(QString(), artist, album),
                                 LocalArtFile(title, artist, QString())}) {
    if (Exists(local)) return local;
  }
  // The web shop's result list names the picture the song was shown with.
  if (!AlbumArt::bLoadedAmazon) AlbumArt::LoadAmazonList();
  const int i =
      IndexIgnoringCase(AlbumArt::sHash, HashURLModule::HashURL(title + artist + album) + QStringLiteral(".jpg"));
  if (i < 0 || i >= AlbumArt::sImageURL.size()) return QFileInfo();
  return QFileInfo(QDir(GlobalModule::GetCacheFolder())
                       .filePath(HashURLModule::HashURL(AlbumArt::sImageURL[i]) + QStringLiteral(".jpg")));
}

void RemoveEntry(int i) {
  sIconKey.removeAt(i);
  pIconCache.erase(pIconCache.begin() + i);
  iIconCacheTicks.erase(iIconCacheTicks.begin() + i);
}

PicturePtr OpenIcon(const QFileInfo& file) {
  if (!Exists(file)) return nullptr;
  const PicturePtr picture = Picture::Load(file.filePath());
  return picture ? GlobalModule::RenderImageSet(picture, kIconSize, kIconSize) : nullptr;
}

}  // namespace

PicturePtr GetIconCache(const QString& title, const QString& artist, const QString& album, const QString& trackID) {
  const QFileInfo file = FindArtFile(title, artist, album, trackID);
  const QString key = file.filePath().isEmpty() ? QString() : file.fileName();
  PicturePtr icon;
  const int i = IndexIgnoringCase(sIconKey, key);
  if (i >= 0) {
    iIconCacheTicks[size_t(i)] = Ticks();
    icon = pIconCache[size_t(i)];
  } else {
    icon = OpenIcon(file);
    sIconKey.append(key);
    pIconCache.push_back(icon);
    iIconCacheTicks.push_back(Ticks());
  }
  if (icon) return icon;
  if (!no_art) no_art = GlobalModule::RenderImageSet(_x_MusicGenericBlack::MusicGenericBlack(), kIconSize, kIconSize);
  return no_art;
}

void ClearUnusedIconCache() {
  const qint64 now = Ticks();
  for (int i = sIconKey.size() - 1; i >= 0; --i) {
    if (now - iIconCacheTicks[size_t(i)] > kIconMaxAgeTicks) RemoveEntry(i);
  }
}

void RemoveIconCache(const QFileInfo& file) {
  const QString name = file.fileName();
  for (int i = sIconKey.size() - 1; i >= 0; --i) {
    if (sIconKey[i].compare(name, Qt::CaseInsensitive) == 0) RemoveEntry(i);
  }
}

QString ClipText(QString text, bool& clipped) {
  while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  if (!pTmp) pTmp = GlobalModule::NewPictureSafe(1, 1, 32);
  const Graphics& measure = pTmp->Surface();
  const auto candidate = [&text](qsizetype length) { return text.left(length) + QChar(0x2026); };
  const auto tooWide = [&](qsizetype length) { return measure.StringWidth(candidate(length)) > kClipWidth; };
  clipped = !text.isEmpty() && tooWide(text.size());
  if (!clipped) return text;
  // The caption is the shortest prefix whose clipped form no longer fits. A prefix only grows wider
  // as it lengthens, so halving the range finds it with a handful of measurements instead of one per
  // character, which matters because every menu opening clips every entry again.
  qsizetype fits = 0, wide = text.size();
  while (wide - fits > 1) {
    const qsizetype middle = fits + (wide - fits) / 2;
    (tooWide(middle) ? wide : fits) = middle;
  }
  return candidate(wide);
}

}  // namespace TunemarkManager
