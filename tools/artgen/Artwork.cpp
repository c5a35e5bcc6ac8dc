/*
 * Turns a picture name into a drawing at whatever size the caller asks for. A catalogue maps each
 * name to a Drawer, a callable taking width and height; small factory functions build most of
 * these by capturing a glyph, label or colour and handing it to a Style function later. Draw
 * builds the catalogue on its first call, looks the name up and runs the drawer it finds. Glyphs
 * are laid out in coordinates of about 0 to 100, so one description serves every size.
 */
#include "Artwork.h"

#include <QHash>

#include "Styles.h"

namespace Artwork {

// These stand outside the unnamed namespace to keep external linkage; moved inside it, they would
// become separate functions local to this translation unit.
PicturePtr HeartFace(int width, int height, bool add);
PicturePtr ScrollingOverlay(int width, int height);
PicturePtr Logo(int width, int height, bool dock);

namespace {

using Drawer = std::function<PicturePtr(int width, int height)>;

// Colours shared by the sets.
const QColor kToolbarInk(0x3C, 0x3C, 0x3C);
const QColor kServiceTile(0x4A, 0x50, 0x58);
const QColor kPlayerTile(0x5A, 0x4E, 0x6E);

// The margin is a fraction of the shorter side, so it scales with the picture: at 100 by 50 the
// default gives 50 * 0.04 = 2. Nothing is drawn here; the returned lambda holds its own copies of
// the arguments and does the work when called.
Drawer MaskOf(Glyph::Fn glyph, double marginFraction = 0.04) {
  return [glyph, marginFraction](int w, int h) { return Style::Mask(w, h, glyph, qMin(w, h) * marginFraction); };
}

// The first glyph is the main picture and the second its badge, so the order of arguments matters.
// The margin repeats MaskOf's default of 0.04, which keeps badged and plain icons at one scale;
// change both together.
Drawer BadgedMask(Glyph::Fn main, Glyph::Fn symbol) {
  return [main, symbol](int w, int h) {
    return Style::Mask(
        w, h, [=](const Ink& ink) { Glyph::WithBadge(ink, main, symbol); }, qMin(w, h) * 0.04);
  };
}

// Unlike the masks, these get their colour here, and a wider margin: at 32 by 32 it is 32 * 0.06 =
// 1.92.
Drawer ToolbarOf(Glyph::Fn glyph) {
  return [glyph](int w, int h) { return Style::Tinted(w, h, glyph, kToolbarInk, qMin(w, h) * 0.06); };
}

// centreY is a fraction of the height measured from the top, so a value below 0.5 moves the glyph
// up. At a height of 200, 0.4 puts its centre at 80 instead of 100.
Drawer NoArtOf(Glyph::Fn glyph, double scale = 0.55, double centreY = 0.5) {
  return [=](int w, int h) { return Style::NoArt(w, h, glyph, scale, centreY); };
}

// Capturing by value copies the QString into the lambda. That is needed because callers pass
// temporaries, while the drawer lives as long as the catalogue.
Drawer GenreOf(const QString& label, int hue, Glyph::Fn watermark = nullptr) {
  return [=](int w, int h) { return Style::GenreBadge(w, h, label, hue, watermark); };
}

Drawer StationOf(const QString& label, int hue) {
  return [=](int w, int h) { return Style::StationBadge(w, h, label, hue); };
}

// The entries below give either a label or a glyph: text-only ones leave the glyph null, and
// glyph-only ones pass a null QString.
Drawer ServiceOf(const QString& label, Glyph::Fn glyph = nullptr, QColor tile = kServiceTile, bool round = false) {
  return [=](int w, int h) { return Style::ServiceBadge(w, h, label, glyph, tile, round); };
}

// Drawn at 40 % strength: the placeholder of a row icon that is still loading should stay quiet.
constexpr double kMissingStrength = 0.4;

// The stroke is a parameter so that small versions can have a heavier frame. The note's box, 26 to
// 74 across and 24 to 76 down, is centred on 50, 50 like the frame.
void MissingIcon(const Ink& ink, double stroke) {
  ink.Stroke(Shape::Rect(10, 10, 80, 80, 14), stroke);
  Glyph::Note(ink.Within(QRectF(26, 24, 48, 52)));
}

// A song glyph is drawn small: its user draws a ring around the whole picture.
void SongGlyph(const Ink& ink) { Glyph::Inset(ink, Glyph::Note, 0.62); }

// Adds the badge inside the glyph itself, so MaskOf can take the result like any plain glyph.
void WavesWithError(const Ink& ink) { Glyph::WithBadge(ink, Glyph::Broadcast, Glyph::Exclamation); }

void GenreWaveform(const Ink& ink) {
  // The loop below has its own literal 9, so a bar added or removed here needs that bound and the
  // 9.6 step adjusted. Bars are centred on y = 50: the 76 one runs from 12 to 88, and the last bar
  // ends at x = 8 + 76.8 + 6 = 90.8.
  const double heights[] = {18, 40, 62, 34, 76, 50, 28, 58, 22};
  for (int i = 0; i < 9; ++i) ink.Fill(Shape::Rect(8 + i * 9.6, 50 - heights[i] / 2, 6, heights[i], 3));
}

// Only stores callables, so filling the table draws no pictures. Assigning through operator[]
// means a key used twice silently keeps the later entry, so check for an existing name before
// adding one.
QHash<QString, Drawer> BuildCatalogue() {
  QHash<QString, Drawer> c;
  // Control bar.
  c["ControlRR"] = MaskOf(Glyph::Rewind);
  c["ControlFF"] = MaskOf(Glyph::FastForward);
  c["ControlPlay"] = MaskOf(Glyph::Play);
  c["ControlPause"] = MaskOf(Glyph::Pause);
  c["ControlStop"] = MaskOf(Glyph::Stop);
  c["ButtonInfo"] = MaskOf(Glyph::Info);
  c["ButtonLoop"] = MaskOf(Glyph::Loop);
  c["ButtonLoopOne"] = MaskOf(Glyph::LoopOne);
  c["ButtonShuffle"] = MaskOf(Glyph::Shuffle);
  c["LargeVolume"] = MaskOf(Glyph::SpeakerLoud);
  c["LargeVolumeHalf"] = MaskOf(Glyph::SpeakerSoft);
  c["LargeVolumeMute"] = MaskOf(Glyph::SpeakerMute);
  c["LargeBrowser"] = MaskOf(Glyph::ListRows);
  c["LargeShare"] = MaskOf(Glyph::Share);
  c["LargeClock"] = MaskOf(Glyph::Clock);
  c["LargeGearSimple"] = MaskOf(Glyph::Gear);
  // No margin, matching BrowserHeartOutline further down, so the filled and outlined hearts are
  // laid out on the same area.
  c["BrowserHeart"] = MaskOf(Glyph::Heart, 0);
  // Bezels.
  c["ControlVolume"] = MaskOf(Glyph::SpeakerLoud);
  c["ControlAdded"] = BadgedMask(Glyph::Playlist, Glyph::Check);
  c["ControlNoPositionMove"] = BadgedMask(Glyph::PositionBar, Glyph::Cross);
  c["ControlAddSongErr"] = BadgedMask(Glyph::Playlist, Glyph::Cross);
  c["ControlFavoriteAdd"] = BadgedMask(Glyph::Heart, Glyph::Plus);
  c["ControlRatingErr"] = BadgedMask(Glyph::Star, Glyph::Cross);
  c["ControlRatingKiosk"] = BadgedMask(Glyph::Star, Glyph::Lock);
  c["ControlRatingStream"] = BadgedMask(Glyph::Star, Glyph::Waves);
  c["ControlNoPositionMoveStream"] = BadgedMask(Glyph::PositionBar, Glyph::Waves);
  c["ControlAddSongDuplicate"] = BadgedMask(Glyph::Playlist, Glyph::Equals);
  c["ControlStreamErr"] = MaskOf(WavesWithError);
  // Ratings, overlays and placeholders.
  c["RatingStar"] = MaskOf(Glyph::Star, 0.02);
  c["RatingFraction"] = MaskOf(Glyph::HalfStar, 0.02);
  c["RatingStarCalculated"] = MaskOf(Glyph::StarOutline, 0.02);
  c["RatingBullet"] = MaskOf(Glyph::Bullet, 0.02);
  // Already has the Drawer signature, so it goes in without a factory, and no margin is applied
  // here.
  c["StarRating"] = StarRating;
  c["LargeArrowRight"] = MaskOf(Glyph::ArrowRight, 0.02);
  c["LargeClose"] = MaskOf(Glyph::Close, 0.02);
  c["MusicGenericBlack"] = NoArtOf(Glyph::DoubleNote, 0.5);
  // Room at the bottom for the stream's address, which its user writes there.
  c["noart_internet"] = NoArtOf(Glyph::Broadcast, 0.5, 0.4);
  // Preferences toolbar; the Browser pane's icon is a mask its user tints black.
  c["ToolbarGeneral"] = ToolbarOf(Glyph::Sliders);
  c["LargeSearch"] = MaskOf(Glyph::Magnifier);
  c["ToolbarDJ"] = ToolbarOf(Glyph::Headphones);
  c["ToolbarKiosk"] = ToolbarOf(Glyph::KioskScreen);
  c["ToolbarTransition"] = ToolbarOf(Glyph::Frames);
  c["ToolbarNetwork"] = ToolbarOf(Glyph::Globe);
  c["ToolbarAdvanced"] = ToolbarOf(Glyph::TwoGears);
  // Browser sources and kinds.
  c["BrowserMusic"] = MaskOf(Glyph::DoubleNote);
  c["BrowserRadio"] = MaskOf(Glyph::Broadcast);
  c["BrowserCD"] = MaskOf(Glyph::Disc);
  c["BrowserPlaylist"] = MaskOf(Glyph::Playlist);
  c["BrowserPlaylistSmart"] = MaskOf(Glyph::SmartPlaylist);
  c["BrowserPurchased"] = MaskOf(Glyph::Bag);
  c["BrowserFolder"] = MaskOf(Glyph::Folder);
  c["BrowserDJ"] = MaskOf(Glyph::Turntable);
  c["LargeGenius"] = MaskOf(Glyph::Atom);
  c["BrowserSong"] = MaskOf(SongGlyph);
  c["BrowserArtist"] = MaskOf(Glyph::Person);
  c["BrowserComposer"] = MaskOf(Glyph::Composer);
  c["BrowserGenre"] = MaskOf(Glyph::Guitar);
  c["BrowserYear"] = MaskOf(Glyph::Calendar);
  c["SourcesLarge12"] = SourcesStrip;
  c["BrowserArtistNoArt"] = NoArtOf(Glyph::Person);
  c["BrowserComposerNoArt"] = NoArtOf(Glyph::Composer);
  c["BrowserGenreNoArt"] = NoArtOf(Glyph::Guitar);
  c["BrowserNoArtMovie"] = NoArtOf(Glyph::Film);
  c["BrowserNoArtTV"] = NoArtOf(Glyph::Television);
  c["BrowserNoArtiTunesU"] = NoArtOf(Glyph::Mortarboard);
  c["BrowserPodcastNoArt"] = NoArtOf(Glyph::Microphone);
  // Genres: one hue each, spread round the wheel so neighbours in a list differ.
  struct GenreRow {
    const char* name;
    const char* label;
    int hue;
  };
  // The name is the lookup key and must be unique, while the label may repeat: GenresCountry and
  // GenresCountry2 both read "Country" and differ in hue, 25 against 15. Hues are degrees on the
  // colour wheel, from 0 to 355 here.
  static const GenreRow genres[] = {
      {"Genres70s", "70s", 28},
      {"Genres80s", "80s", 300},
      {"Genres90s", "90s", 190},
      {"GenresAcoustic", "Acoustic", 35},
      {"GenresAmbient", "Ambient", 200},
      {"GenresBirthday", "Birthday", 330},
      {"GenresBluegrass2", "Bluegrass", 95},
      {"GenresCamping", "Camping", 120},
      {"GenresChildren", "Kids", 50},
      {"GenresChill", "Chill", 175},
      {"GenresChristmas", "Christmas", 355},
      {"GenresClassical", "Classical", 40},
      {"GenresCountry", "Country", 25},
      {"GenresCountry2", "Country", 15},
      {"GenresDisco", "Disco", 285},
      {"GenresElectronic", "Electronic", 240},
      {"GenresFolk", "Folk", 70},
      {"GenresFunk", "Funk", 310},
      {"GenresHalloween", "Halloween", 22},
      {"GenresJazz", "Jazz", 225},
      {"GenresLatin", "Latin", 10},
      {"GenresLounge", "Lounge", 260},
      {"GenresLove", "Love", 345},
      {"GenresMaritime", "Maritime", 205},
      {"GenresMetal", "Metal", 0},
      {"GenresOldies", "Oldies", 45},
      {"GenresPatriotic", "Patriotic", 215},
      {"GenresPop", "Pop", 320},
      {"GenresRap", "Rap", 270},
      {"GenresReggae", "Reggae", 110},
      {"GenresReligious", "Religious", 55},
      {"GenresRnB", "R&B", 290},
      {"GenresRock", "Rock", 5},
      {"GenresRockAlt", "Alternative", 160},
      {"GenresSchool", "School", 60},
      {"GenresScience", "Science", 185},
      {"GenresSing", "Sing-Along", 80},
      {"GenresSpoken", "Spoken", 30},
      {"GenresSports", "Sports", 140},
      {"GenresTheatre", "Theatre", 350},
      {"GenresWaveform", "", 210},
      {"GenresWinter", "Winter", 195},
      {"GenresWorld", "World", 150},
      {"BrowserGenreCBC", "CBC", 0},
      {"BrowserGenreOPB", "OPB", 230},
  };
  // Wrapping both sides in QLatin1String compares the characters; a plain == on two const char
  // pointers would compare addresses. Just one row gets a watermark, the others pass null.
  for (const GenreRow& g : genres)
    c[g.name] = GenreOf(QString::fromUtf8(g.label), g.hue,
                        QLatin1String(g.name) == QLatin1String("GenresWaveform") ? GenreWaveform : nullptr);
  // Broadcaster badges: the name in plain type, never a broadcaster's own mark.
  struct StationRow {
    const char* name;
    const char* label;
    int hue;
  };
  static const StationRow stations[] = {
      {"logo_bbc", "BBC", 0},
      {"logo_bloomberg", "Bloomberg", 270},
      {"logo_cbs", "CBS", 210},
      {"logo_cbs_sports", "CBS Sports", 200},
      {"logo_espn", "ESPN", 5},
      {"logo_espn_deportes", "ESPN Deportes", 15},
      {"logo_kqed", "KQED", 190},
      {"logo_mpr", "MPR", 30},
      {"logo_nbc_sport", "NBC Sports", 140},
      {"logo_npr", "NPR", 220},
      {"logo_pri", "PRI", 40},
      {"logo_rp", "RP", 100},
      {"logo_sj", "SJ", 320},
      {"logo_sl", "SL", 170},
  };
  for (const StationRow& s : stations) c[s.name] = StationOf(QString::fromUtf8(s.label), s.hue);
  // Services and links: one neutral tile for all, with a short label.
  c["BrowserLinkFacebook"] = ServiceOf(QStringLiteral("Fb"));
  c["BrowserLinkTwitter"] = ServiceOf(QStringLiteral("Tw"));
  c["BrowserLinkTumblr"] = ServiceOf(QStringLiteral("Tu"));
  c["BrowserLinkAmazon"] = ServiceOf(QStringLiteral("Am"));
  c["BrowserLinkWikipedia"] = ServiceOf(QStringLiteral("Wp"));
  c["BrowserLinkSearch"] = ServiceOf(QString(), Glyph::Magnifier);
  // The player's mark by version: the same note, rounder and lighter in later versions.
  c["BrowserLinkiTunes12_2"] = ServiceOf(QString(), Glyph::Note, kPlayerTile.lighter(115), true);
  c["BrowserLinkiTunes12"] = ServiceOf(QString(), Glyph::Note, kPlayerTile, true);
  c["BrowserLinkiTunes10"] = ServiceOf(QString(), Glyph::DoubleNote, kPlayerTile, true);
  c["BrowserLinkiTunes"] = ServiceOf(QString(), Glyph::DoubleNote, kPlayerTile.darker(120), false);
  // List and navigation bar.
  c["BrowserHeartOutline"] = MaskOf(Glyph::HeartOutline, 0);
  c["BrowserHeartAdd"] = [](int w, int h) { return HeartFace(w, h, true); };
  c["BrowserHeartRemove"] = [](int w, int h) { return HeartFace(w, h, false); };
  c["IconMissing"] = [](int w, int h) {
    return Style::Mask(
        w, h, [](const Ink& i) { MissingIcon(i, 5); }, 0, kMissingStrength);
  };
  // The number in the key does not set the size, which still comes from the caller. Drawn at 32, a
  // stroke of 8 is about 2.6 pixels, where the 5 used above would be 1.6.
  c["IconMissing32"] = [](int w, int h) {
    return Style::Mask(
        w, h, [](const Ink& i) { MissingIcon(i, 8); }, 0, kMissingStrength);
  };
  // Frame only: drawn at 16, the note's box of 48 units would be under 8 pixels wide. The stroke
  // of 11 comes to about 1.8 pixels.
  c["IconMissing16"] = [](int w, int h) {
    return Style::Mask(
        w, h, [](const Ink& i) { i.Stroke(Shape::Rect(10, 10, 80, 80, 16), 11); }, 0, kMissingStrength);
  };
  // A stroke of 10 centred on the square from 12 to 88 reaches 7 to 93, the same outer edge as the
  // filled box of checkbox_on. Keep the two in step, or the box will appear to change size when
  // toggled.
  c["checkbox_off"] = MaskOf([](const Ink& i) { i.Stroke(Shape::Rect(12, 12, 76, 76, 16), 10); }, 0);
  c["checkbox_on"] = MaskOf(
      [](const Ink& i) {
        // The box has to be filled before the check is drawn, since the other order would cover
        // the check.
        i.Fill(Shape::Rect(7, 7, 86, 86, 18));
        Glyph::Check(i.Within(QRectF(14, 14, 72, 72), true));
      },
      0);
  c["BrowserResultArrow"] = [](int w, int h) {
    return Style::Mask(w, h, [](const Ink& i) {
      // The chevron is laid out on a grid 60 wide and 100 high: x runs from 16 to 46, y from 14 to
      // 86, with the tip halfway down at 50.
      const Ink a = i.Within(QRectF(0, 0, 100, 100), false, 60, 100);
      a.Stroke(Shape::Polyline({{16, 14}, {46, 50}, {16, 86}}), 13);
    });
  };
  c["scrolling_overlay"] = ScrollingOverlay;
  // The field and its mask come from one function and differ only in the flag, so a change to the
  // shape there reaches both.
  c["BrowserSearchField"] = [](int w, int h) { return SearchField(w, h, false); };
  c["BrowserSearchFieldMask"] = [](int w, int h) { return SearchField(w, h, true); };
  c["Logo_VarnoliteLarge"] = [](int w, int h) { return Logo(w, h, false); };
  c["Logo_VarnoliteLarge_Dock"] = [](int w, int h) { return Logo(w, h, true); };
  return c;
}

}  // namespace

// Returns null for a name not in the catalogue, so callers must check the result. Names match
// exactly, including case. No picture is kept here: each call runs the drawer again at the size
// given.
PicturePtr Draw(const QString& name, int width, int height) {
  // A function-local static is initialised once, on the first call, and C++ guards that step
  // against concurrent callers. After that the table is const and only read.
  static const QHash<QString, Drawer> catalogue = BuildCatalogue();
  const auto it = catalogue.find(name);
  return it == catalogue.end() ? nullptr : (*it)(width, height);
}

}  // namespace Artwork
