#pragma once
#include <QString>

// The cover addresses that four radio stations' pictures can be worked out at, from the playing
// track's address, artist, album and the feed station's now-playing record. Pure functions; every
// search and replacement ignores letter case. Hosts are bare ("www.station.example"), without
// scheme.
namespace StationCovers {

// The host that serves a station's covers: `coverHost` when set, else "www." + `domain`.
QString CoverHost(const QString& coverHost, const QString& domain);

// The feed station's cover named by its now-playing record, or "" for none: the large cover of the
// record's product number while the address is a plain stream address (a host and at most one path
// part), else the record's own cover address turned to its large size.
QString FeedRecordCover(const QString& address, const QString& record, const QString& host);

// Whether the address is one of the feed station's metadata pages (never a cover).
bool IsFeedMetadataPage(const QString& address, const QString& host);
// Whether the address names a picture: ".jpg", ".jpeg", ".png" or ".tiff" after its first character.
bool IsPictureAddress(const QString& address);
// The large counterpart of a medium cover address ("covers/m/" becomes "covers/l/").
QString LargeCover(const QString& address);

// The cover folder's name for a song: up to two kept words of the artist, then up to two of the
// album, joined with "_" and in lower case.
QString CoverFolderName(const QString& artist, const QString& album);
// "http://" + host + "/images/cd_covers/" + name + ".jpg".
QString CoverFolderAddress(const QString& host, const QString& name);

// The word without every character outside a-z (either case), "_" and 0-9.
QString SanitizeWord(const QString& word);
// The text without ".", "'" and ",".
QString StripPunctuation(const QString& text);

}  // namespace StationCovers
