// Kind icons: the code table, tinting, fitting and the icon cache; the caches' upkeep.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/SourceManager.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

namespace SourceManager {

namespace {

// How a code's icon is made from its bundle picture.
enum class Build {
  Glyph,      // the glyph's shape in the tint
  SongGlyph,  // the same with a half-opaque ring along the edge
  SheetTile,  // one tile of the sources strip, at twice its size, in the tint
  Genius,     // the Genius shape in the tint
  NoArt,      // the theme's no-artwork picture of a placeholder, untinted
  Album,      // the no-artwork picture, framed as album covers are
};

struct KindIcon {
  int code;
  const char* picture;
  Build build;
  int tile = 0;  // SheetTile: index in the strip
};

// clang-format off
constexpr KindIcon kKindIcons[] = {
  {1, "BrowserMusic", Build::Glyph},
  {2, "SourcesLarge12", Build::SheetTile, 0},
  {3, "SourcesLarge12", Build::SheetTile, 1},
  {4, "SourcesLarge12", Build::SheetTile, 2},
  {5, "BrowserRadio", Build::Glyph},
  {6, "SourcesLarge12", Build::SheetTile, 4},
  {8, "BrowserCD", Build::Glyph},
  {9, "BrowserPlaylist", Build::Glyph},
  {10, "BrowserPlaylistSmart", Build::Glyph},
  {11, "BrowserPurchased", Build::Glyph},
  {12, "BrowserFolder", Build::Glyph},
  {13, "BrowserDJ", Build::Glyph},
  {14, "BrowserSong", Build::SongGlyph},
  {15, "MusicGenericBlack", Build::Album},
  {16, "BrowserComposer", Build::Glyph},
  {17, "BrowserGenre", Build::Glyph},
  {19, "LargeGenius", Build::Genius},
  {21, "BrowserGenreNoArt", Build::NoArt},
  {23, "SourcesLarge12", Build::SheetTile, 3},
  {40, "BrowserNoArtTV", Build::NoArt},
  {41, "BrowserNoArtMovie", Build::NoArt},
  {42, "BrowserNoArtiTunesU", Build::NoArt},
  {43, "MusicGenericBlack", Build::NoArt},
  {44, "BrowserPodcastNoArt", Build::NoArt},
  {45, "noart_internet", Build::NoArt},
  {46, "BrowserPodcastNoArt", Build::NoArt},
  {100, "BrowserYear", Build::Glyph},
  {101, "BrowserArtist", Build::Glyph},
  {110, "BrowserArtistNoArt", Build::NoArt},
  {116, "BrowserComposerNoArt", Build::NoArt},
};
// clang-format on

const KindIcon* FindKind(int code) {
  for (const KindIcon& k : kKindIcons)
    if (k.code == code) return &k;
  return nullptr;
}

std::function<PicturePtr(const QString&)>& PictureSource() {
  static std::function<PicturePtr(const QString&)> source;
  return source;
}

// A shape drawn black on white (opaque), as a grey picture: black will be fully opaque, white
// fully transparent. Transparent parts of what is drawn into it count as white.
PicturePtr NewShape(int width, int height) { return GlobalModule::NewPictureSafe(width, height, 32); }

// The tint, kept where the shape is dark: a new alpha picture of the shape's size. The shape's
// darkness becomes an alpha channel that cuts the tint out (destination-in keeps the tint only as
// far as the shape covers it).
PicturePtr TintShape(const PicturePtr& shape, Color tint) {
  if (!shape) return nullptr;
  const QImage grey = shape->Image().convertToFormat(QImage::Format_Grayscale8);
  QImage alpha(grey.size(), QImage::Format_ARGB32_Premultiplied);
  if (grey.isNull() || alpha.isNull()) return nullptr;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* from = grey.constScanLine(y);
    auto* to = reinterpret_cast<QRgb*>(alpha.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) to[x] = qRgba(0, 0, 0, 255 - from[x]);
  }
  QImage tinted(grey.size(), QImage::Format_ARGB32_Premultiplied);
  if (tinted.isNull()) return nullptr;
  tinted.fill(tint.ToQColor());
  {
    QPainter p(&tinted);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, alpha);
  }
  return Picture::FromImage(tinted);
}

PicturePtr GlyphIcon(const PicturePtr& glyph, Color tint, bool ring) {
  PicturePtr shape = NewShape(glyph->Width(), glyph->Height());
  if (!shape) return nullptr;
  Graphics& g = shape->Surface();
  g.DrawPicture(glyph, 0, 0);
  if (ring) {
    // The song icon's ring: half opaque, along the edge of the whole square.
    g.SetForeColor(Color::FromHex(0x7F7F7F));
    g.SetPenSize(5);
    g.DrawOval(0, 0, shape->Width(), shape->Height());
  }
  g.End();
  return TintShape(shape, tint);
}

// The strip holds square tiles as wide as itself; the chosen one is drawn at twice its size.
// Only that tile is read, so smoothing does not bleed its neighbours into its edges.
PicturePtr SheetTileIcon(const PicturePtr& strip, int index, Color tint) {
  const int ws = strip->Width();
  PicturePtr shape = NewShape(2 * ws, 2 * ws);
  if (!shape) return nullptr;
  Graphics& g = shape->Surface();
  g.DrawPicture(strip, 0, 0, 2 * ws, 2 * ws, 0, ws * index, ws, ws);
  g.End();
  return TintShape(shape, tint);
}

PicturePtr BuildIcon(const KindIcon& k, Color tint) {
  const PicturePtr source = BundlePicture(QString::fromLatin1(k.picture));
  if (!source) return nullptr;
  switch (k.build) {
    case Build::Glyph:
      return GlyphIcon(source, tint, false);
    case Build::SongGlyph:
      return GlyphIcon(source, tint, true);
    case Build::Genius:
      return GlyphIcon(source, tint, false);
    case Build::SheetTile:
      return SheetTileIcon(source, k.tile, tint);
    case Build::NoArt:
      return RenderNoArtImage(source);
    case Build::Album:
      return BevelFlatImage(RenderNoArtImage(source));
  }
  return nullptr;
}

// The icon scaled to fit size x size (larger or smaller), widened by half the fitted width per
// level with the icon at the right edge. None when the picture cannot be made.
PicturePtr FitIcon(const PicturePtr& icon, int size, int level) {
  const double s = std::min(double(size) / icon->Width(), double(size) / icon->Height());
  const int fw = int(icon->Width() * s);
  const int width = int(std::max(1.0, fw + (fw / 2.0) * level));
  const int height = int(std::max(1.0, icon->Height() * s));
  PicturePtr fitted = Picture::CreateAlpha(width, height);
  if (!fitted) return nullptr;
  Graphics& g = fitted->Surface();
  g.DrawPicture(icon, width - fw, 0, fw, height, 0, 0, icon->Width(), icon->Height());
  g.End();
  return fitted;
}

template <typename Entry>
void DropOlderThan(std::vector<Entry>& entries, qint64 now) {
  std::erase_if(entries, [now](const Entry& e) { return now - e.accessed > kCacheLifeTicks; });
}

}  // namespace

void SetPictureSource(std::function<PicturePtr(const QString& name)> source) { PictureSource() = std::move(source); }

PicturePtr BundlePicture(const QString& name) {
  if (PictureSource()) return PictureSource()(name);
  const BundlePictures::Entry* entry = BundlePictures::Find(name);
  return entry ? entry->accessor() : nullptr;
}

PicturePtr GetSourceImage(int kind, int size, int level, bool cachedOnly, std::optional<Color> color) {
  const Color tint = color.value_or(ColorScheme::Title);
  if (kind == 0) return nullptr;
  if (size == 0) level = 0;
  for (IconCacheEntry& e : IconCache) {
    if (e.kind == kind && e.size == size && e.level == level && e.tint == tint) {
      e.accessed = Ticks();
      return e.picture;
    }
  }
  if (cachedOnly) return nullptr;
  const KindIcon* k = FindKind(kind);
  if (!k) return nullptr;
  PicturePtr icon = BuildIcon(*k, tint);
  if (icon && size != 0) icon = FitIcon(icon, size, level);
  if (!icon) return nullptr;
  IconCache.push_back({icon, kind, size, level, tint, Ticks()});
  return icon;
}

void ClearCache() {
  GlobalModule::bRunningiTunes9 = false;
  GlobalModule::sRunningiTunesVersion.clear();
  IconCache.clear();
  GenreCache.clear();
  GenreDirect.clear();
  GenreTable.clear();
  iRememberedGenres = 0;
  bGenreListLoaded = false;
}

void TrimCache() {
  DropOlderThan(IconCache, Ticks());
  DropOlderThan(GenreCache, Ticks());
  DropOlderThan(GenreDirect, Ticks());
}

}  // namespace SourceManager
