#pragma once
// The web-shop artwork search: the last resort of the artwork lookup, when the music store gave up.
// It asks the shop's product search for the song in up to four searches ("MP3Downloads", "Music",
// "All", and for the feed station its product number), one second apart, and stops at the first
// reply item that is music by the wanted artist with the wanted title and a picture. The picture's
// row goes into the web-shop result list, then it is downloaded into the track's art cache file.
// When nothing is found, the station covers get a last chance with downloading allowed.
//
// A step machine on the main thread: a search step sends the signed request and returns, the
// request's completion runs the next step, and a pause step arms the one-shot timer whose action
// runs the next one. One search at a time; CancelLookup ends it from outside.
#include <QFileInfo>
#include <QPointer>
#include <QString>

#include "artwork/AmazonDelayTimer.h"
#include "artwork/AmazonShell.h"

namespace AlbumArt {

// ---- State of the search (kept after it ends, until the next start).

inline int iAmazonStep = 0;     // the step last run, 1 to 13
inline QString AmazonCategory;  // search index of the current search
inline QString AmazonSearch;    // keywords of the next search
inline QString AmazonResult;    // body of the last reply; empty when no search was made
inline QString AmazonMatchArtist;
inline QString AmazonMatchTitle;  // the album for an audio CD track
inline QString AmazonURL;         // from the last reply read
inline QString AmazonProductURL;
inline QString AmazonTime;              // seconds, as text
inline QFileInfo AmazonFile;            // where the found picture goes
inline QPointer<AmazonShell> sh;        // the search request under way
inline QPointer<AmazonDelayTimer> tmr;  // the pause under way

// Starts the search for the main window's pending track with the names the store searched.
void LookupAmazon(const QString& title, const QString& artist, const QString& album);
// "artist album" when there is an album, else "title artist", cleaned.
QString CleanupSearchTerms(const QString& title, const QString& artist, const QString& album);
// Sends one search; false when it cannot start (no index, or the shop account is not set).
bool DoAmazonLookup(const QString& keywords, const QString& index);
// The search of the current state; one that cannot start goes on at the next step at once.
void DoAmazonLookup();
// Reads one reply for the artist and title into the three out values.
void PullImageFromXML(const QString& reply, QString& pictureURL, QString& runningTime, QString& productURL,
                      const QString& artist, const QString& title);
// Reads AmazonResult into AmazonURL, AmazonTime and AmazonProductURL.
void PullImageFromXML();
// Runs the step after iAmazonStep (and those that follow at once).
void LookupAmazon_NextStep();
// Arms the one-second pause before the next step.
void LookupAmazon_DoDelay();
// Ends the search without a picture.
void LookupAmazon_GiveUp();
// Ends a running search: the request is dropped and the pause turned off.
void CancelAmazonSearch();

}  // namespace AlbumArt
