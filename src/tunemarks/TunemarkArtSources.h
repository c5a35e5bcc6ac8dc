#pragma once
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Hook.h"

// Where the menu icons find a song's artwork: the artwork lookup's caches. Each source is a hook
// the artwork code may replace; the defaults read the cache folder by the shared naming rule and
// know no store artwork and no web results.
namespace TunemarkArtSources {

// The artwork side lives in the features layer too: these are to become direct calls once the
// tests use real art files.
inline HookGroup& Hooks() {
  static HookGroup group("TunemarkArtSources");
  return group;
}

// The store-artwork cache file recorded for the song; an empty file when none is recorded.
inline Hook<QFileInfo(const QString& title, const QString& artist, const QString& album)> StoreArtFile{Hooks(), "StoreArtFile"};
// The artwork cache file named for the three texts joined, whether it exists or not.
QFileInfo LocalArtFile(const QString& title, const QString& artist, const QString& album);
// The web-artwork results: the keys (cache name + ".jpg") and, at the same index, the picture
// address found for each.
struct WebResults {
  QStringList hashes;
  QStringList imageURLs;
};
inline Hook<WebResults()> WebArtResults{Hooks(), "WebArtResults"};

}  // namespace TunemarkArtSources
