#pragma once
#include <QString>
#include <QStringView>
#include <span>

#include "platform/Picture.h"

// The fixed artwork of the bundle: one accessor per picture, `_x_<Name>::<Name>()`, that opens the
// file in the Resources folder on its first call and hands out that same picture object on every
// later one. No other code opens these files.
//
// The artwork is drawn by our own generator (tools/artgen) at build time, at the size given here.
// Glyphs that painters tint or use as masks are opaque black shapes on white (white reads as
// transparent in a mask, however the painter prepares the mask); placeholders for missing artwork
// are dark shapes on a light ground; badges, faces and logos are full colour.
//
// The table: accessor name, file name (letter case and the ".png" ending are part of the name),
// width and height in pixels.
// clang-format off
#define VARNOLITE_BUNDLE_PICTURES(X) \
  /* control bar of the main window; the bar tints them */ \
  X(ControlRR, "ControlRR.png", 128, 128) \
  X(ControlFF, "ControlFF.png", 128, 128) \
  X(ControlPlay, "ControlPlay.png", 128, 128) \
  X(ControlPause, "ControlPause.png", 128, 128) \
  X(ControlStop, "ControlStop.png", 128, 128) \
  X(ButtonInfo, "ButtonInfo.png", 64, 64) \
  X(ButtonLoop, "ButtonLoop.png", 64, 64) \
  X(ButtonLoopOne, "ButtonLoopOne.png", 64, 64) \
  X(ButtonShuffle, "ButtonShuffle.png", 64, 64) \
  X(LargeVolume, "LargeVolume.png", 64, 64) \
  X(LargeVolumeHalf, "LargeVolumeHalf.png", 64, 64) \
  X(LargeVolumeMute, "LargeVolumeMute.png", 64, 64) \
  X(LargeBrowser, "LargeBrowser.png", 64, 64) \
  X(LargeShare, "LargeShare.png", 64, 64) \
  X(LargeClock, "LargeClock.png", 64, 64) \
  X(LargeGearSimple, "LargeGearSimple.png", 64, 64) \
  X(BrowserHeart, "BrowserHeart", 64, 64) \
  /* action bezels */ \
  X(ControlVolume, "ControlVolume.png", 128, 128) \
  X(ControlAdded, "ControlAdded.png", 128, 128) \
  X(ControlNoPositionMove, "ControlNoPositionMove.png", 128, 128) \
  X(ControlAddSongErr, "ControlAddSongErr.png", 128, 128) \
  X(ControlFavoriteAdd, "ControlFavoriteAdd.png", 128, 128) \
  X(ControlRatingErr, "ControlRatingErr.png", 128, 128) \
  X(ControlRatingKiosk, "ControlRatingKiosk.png", 128, 128) \
  X(ControlRatingStream, "ControlRatingStream.png", 128, 128) \
  X(ControlNoPositionMoveStream, "ControlNoPositionMoveStream.png", 128, 128) \
  X(ControlAddSongDuplicate, "ControlAddSongDuplicate.png", 128, 128) \
  X(ControlStreamErr, "ControlStreamErr.png", 128, 128) \
  /* ratings, overlays and placeholders; StarRating is six 11-pixel bands, rating 0 on top */ \
  X(RatingStar, "RatingStar.png", 32, 32) \
  X(RatingFraction, "RatingFraction.png", 32, 32) \
  X(RatingStarCalculated, "RatingStarCalculated.png", 32, 32) \
  X(RatingBullet, "RatingBullet.png", 32, 32) \
  X(StarRating, "StarRating.png", 63, 66) \
  X(LargeArrowRight, "LargeArrowRight.png", 64, 64) \
  X(LargeClose, "LargeClose.png", 64, 64) \
  X(MusicGenericBlack, "MusicGenericBlack.png", 512, 512) \
  X(noart_internet, "noart_internet.png", 512, 512) \
  /* preferences toolbar */ \
  X(ToolbarGeneral, "ToolbarGeneral.png", 64, 64) \
  X(LargeSearch, "LargeSearch.png", 64, 64) \
  X(ToolbarDJ, "ToolbarDJ.png", 64, 64) \
  X(ToolbarKiosk, "ToolbarKiosk.png", 64, 64) \
  X(ToolbarTransition, "ToolbarTransition.png", 64, 64) \
  X(ToolbarNetwork, "ToolbarNetwork.png", 64, 64) \
  X(ToolbarAdvanced, "ToolbarAdvanced.png", 64, 64) \
  /* browser sources and kinds; SourcesLarge12 is five square cells stacked: movies, TV shows, */ \
  /* podcasts, iTunes U, books */ \
  X(BrowserMusic, "BrowserMusic", 128, 128) \
  X(BrowserRadio, "BrowserRadio", 128, 128) \
  X(BrowserCD, "BrowserCD", 128, 128) \
  X(BrowserPlaylist, "BrowserPlaylist", 128, 128) \
  X(BrowserPlaylistSmart, "BrowserPlaylistSmart", 128, 128) \
  X(BrowserPurchased, "BrowserPurchased", 128, 128) \
  X(BrowserFolder, "BrowserFolder", 128, 128) \
  X(BrowserDJ, "BrowserDJ", 128, 128) \
  X(LargeGenius, "LargeGenius.png", 128, 128) \
  X(BrowserSong, "BrowserSong", 128, 128) \
  X(BrowserArtist, "BrowserArtist", 128, 128) \
  X(BrowserComposer, "BrowserComposer", 128, 128) \
  X(BrowserGenre, "BrowserGenre", 128, 128) \
  X(BrowserYear, "BrowserYear", 128, 128) \
  X(SourcesLarge12, "SourcesLarge12", 128, 640) \
  X(BrowserArtistNoArt, "BrowserArtistNoArt", 256, 256) \
  X(BrowserComposerNoArt, "BrowserComposerNoArt", 256, 256) \
  X(BrowserGenreNoArt, "BrowserGenreNoArt", 256, 256) \
  X(BrowserNoArtMovie, "BrowserNoArtMovie", 256, 256) \
  X(BrowserNoArtTV, "BrowserNoArtTV", 256, 256) \
  X(BrowserNoArtiTunesU, "BrowserNoArtiTunesU", 256, 256) \
  X(BrowserPodcastNoArt, "BrowserPodcastNoArt", 256, 256) \
  /* genre pictures and the two broadcaster categories */ \
  X(Genres70s, "Genres70s", 256, 256) \
  X(Genres80s, "Genres80s", 256, 256) \
  X(Genres90s, "Genres90s", 256, 256) \
  X(GenresAcoustic, "GenresAcoustic", 256, 256) \
  X(GenresAmbient, "GenresAmbient", 256, 256) \
  X(GenresBirthday, "GenresBirthday", 256, 256) \
  X(GenresBluegrass2, "GenresBluegrass2", 256, 256) \
  X(GenresCamping, "GenresCamping", 256, 256) \
  X(GenresChildren, "GenresChildren", 256, 256) \
  X(GenresChill, "GenresChill", 256, 256) \
  X(GenresChristmas, "GenresChristmas", 256, 256) \
  X(GenresClassical, "GenresClassical", 256, 256) \
  X(GenresCountry, "GenresCountry", 256, 256) \
  X(GenresCountry2, "GenresCountry2", 256, 256) \
  X(GenresDisco, "GenresDisco", 256, 256) \
  X(GenresElectronic, "GenresElectronic", 256, 256) \
  X(GenresFolk, "GenresFolk", 256, 256) \
  X(GenresFunk, "GenresFunk", 256, 256) \
  X(GenresHalloween, "GenresHalloween", 256, 256) \
  X(GenresJazz, "GenresJazz", 256, 256) \
  X(GenresLatin, "GenresLatin", 256, 256) \
  X(GenresLounge, "GenresLounge", 256, 256) \
  X(GenresLove, "GenresLove", 256, 256) \
  X(GenresMaritime, "GenresMaritime", 256, 256) \
  X(GenresMetal, "GenresMetal", 256, 256) \
  X(GenresOldies, "GenresOldies", 256, 256) \
  X(GenresPatriotic, "GenresPatriotic", 256, 256) \
  X(GenresPop, "GenresPop", 256, 256) \
  X(GenresRap, "GenresRap", 256, 256) \
  X(GenresReggae, "GenresReggae", 256, 256) \
  X(GenresReligious, "GenresReligious", 256, 256) \
  X(GenresRnB, "GenresRnB", 256, 256) \
  X(GenresRock, "GenresRock", 256, 256) \
  X(GenresRockAlt, "GenresRockAlt", 256, 256) \
  X(GenresSchool, "GenresSchool", 256, 256) \
  X(GenresScience, "GenresScience", 256, 256) \
  X(GenresSing, "GenresSing", 256, 256) \
  X(GenresSpoken, "GenresSpoken", 256, 256) \
  X(GenresSports, "GenresSports", 256, 256) \
  X(GenresTheatre, "GenresTheatre", 256, 256) \
  X(GenresWaveform, "GenresWaveform", 256, 256) \
  X(GenresWinter, "GenresWinter", 256, 256) \
  X(GenresWorld, "GenresWorld", 256, 256) \
  X(BrowserGenreCBC, "BrowserGenreCBC", 256, 256) \
  X(BrowserGenreOPB, "BrowserGenreOPB", 256, 256) \
  /* radio station badges */ \
  X(logo_bbc, "logo_bbc", 512, 512) \
  X(logo_bloomberg, "logo_bloomberg", 512, 512) \
  X(logo_cbs, "logo_cbs", 512, 512) \
  X(logo_cbs_sports, "logo_cbs_sports", 512, 512) \
  X(logo_espn, "logo_espn", 512, 512) \
  X(logo_espn_deportes, "logo_espn_deportes", 512, 512) \
  X(logo_kqed, "logo_kqed", 512, 512) \
  X(logo_mpr, "logo_mpr", 512, 512) \
  X(logo_nbc_sport, "logo_nbc_sport", 512, 512) \
  X(logo_npr, "logo_npr", 512, 512) \
  X(logo_pri, "logo_pri", 512, 512) \
  X(logo_rp, "logo_rp", 512, 512) \
  X(logo_sj, "logo_sj", 512, 512) \
  X(logo_sl, "logo_sl", 512, 512) \
  /* service and link badges */ \
  X(BrowserLinkFacebook, "BrowserLinkFacebook", 64, 64) \
  X(BrowserLinkTwitter, "BrowserLinkTwitter", 64, 64) \
  X(BrowserLinkTumblr, "BrowserLinkTumblr", 64, 64) \
  X(BrowserLinkAmazon, "BrowserLinkAmazon", 64, 64) \
  X(BrowserLinkiTunes12_2, "BrowserLinkiTunes12_2", 64, 64) \
  X(BrowserLinkiTunes12, "BrowserLinkiTunes12", 64, 64) \
  X(BrowserLinkiTunes10, "BrowserLinkiTunes10", 64, 64) \
  X(BrowserLinkiTunes, "BrowserLinkiTunes", 64, 64) \
  X(BrowserLinkSearch, "BrowserLinkSearch", 64, 64) \
  X(BrowserLinkWikipedia, "BrowserLinkWikipedia", 64, 64) \
  /* list and navigation bar; the three hearts share one size; BrowserSearchField is three */ \
  /* 64-pixel bands (unused, without focus, focused) with its mask of the same size */ \
  X(BrowserHeartOutline, "BrowserHeartOutline", 64, 64) \
  X(BrowserHeartAdd, "BrowserHeartAdd", 64, 64) \
  X(BrowserHeartRemove, "BrowserHeartRemove", 64, 64) \
  X(IconMissing, "IconMissing", 128, 128) \
  X(IconMissing16, "IconMissing16", 16, 16) \
  X(IconMissing32, "IconMissing32", 32, 32) \
  X(checkbox_on, "checkbox_on", 32, 32) \
  X(checkbox_off, "checkbox_off", 32, 32) \
  X(BrowserResultArrow, "BrowserResultArrow", 24, 40) \
  X(scrolling_overlay, "scrolling_overlay", 128, 128) \
  X(BrowserSearchField, "BrowserSearchField", 160, 192) \
  X(BrowserSearchFieldMask, "BrowserSearchFieldMask", 160, 192) \
  /* product logos */ \
  X(Logo_VarnoliteLarge, "Logo_VarnoliteLarge", 512, 512) \
  X(Logo_VarnoliteLarge_Dock, "Logo_VarnoliteLarge_Dock", 512, 512)
// clang-format on

#define VARNOLITE_DECLARE_BUNDLE_PICTURE(name, file, width, height) \
  namespace _x_##name {                                             \
    PicturePtr name();                                              \
  }
VARNOLITE_BUNDLE_PICTURES(VARNOLITE_DECLARE_BUNDLE_PICTURE)
#undef VARNOLITE_DECLARE_BUNDLE_PICTURE

namespace BundlePictures {

struct Entry {
  const char* name;
  const char* fileName;
  int width;  // the size the artwork is drawn at, and the size of its placeholder
  int height;
  PicturePtr (*accessor)();
};

// Every picture, in the order of the table.
std::span<const Entry> Entries();
// The entry of that accessor name (letter case counts), or null.
const Entry* Find(QStringView name);

// Opens `fileName` from the Resources folder. Painters draw these pictures without testing for
// none, so a file that is absent or unreadable gives a drawn placeholder of the given size instead
// (and a warning, since the bundle is damaged).
PicturePtr LoadOrPlaceholder(const QString& fileName, int width, int height);
// An opaque light-grey box with a frame and a cross: visible as a picture and as a mask.
PicturePtr Placeholder(int width, int height);

}  // namespace BundlePictures
