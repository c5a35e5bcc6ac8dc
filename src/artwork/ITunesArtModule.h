#pragma once
#include <QFileInfo>
#include <QString>

// The music store's artwork for the pending track. The store search itself is not part of the
// program yet: a lookup gives up at once and the web-shop search follows. What is here already is
// the hand-over of a store picture to the main window.
namespace ITunesArtModule {

// The lookup generation (AlbumArt::iLookupGeneration) that the running store lookup started in; a
// picture of an older generation is not handed over.
inline quint64 iStartedGeneration = 0;

// Starts the store lookup for the pending track's uncleaned names.
void DoLookup(const QString& title, const QString& artist, const QString& album);
// Stops the running store lookup.
void CancelLookups();
// The store gave up: the web-shop search takes over.
void giveUpLookup();

// Hands a store picture to the main window's pending track: the file, the store page, the length
// (given in milliseconds), and the store's names when they differ from the pending ones. A picture
// just downloaded fades in through the art-pull timer; one from the cache only ends the progress.
void sendImageToMain(const QFileInfo& file, const QString& url, const QString& duration, bool fromDownload,
                     const QString& title, const QString& artist, const QString& album);

// A length in milliseconds as seconds in decimal text ("1500" gives "1.5"); not a number gives "0".
QString SecondsText(const QString& milliseconds);

}  // namespace ITunesArtModule
