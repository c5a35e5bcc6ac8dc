/*
 * Expands one picture table twice: into accessor functions that load their file on demand, and
 * into a constant array of entries that point at those accessors. A failed load ends in a drawn
 * placeholder, which the accessor keeps just as it would the real picture, so the file is not
 * tried again while the program runs.
 */
#include "core/BundlePictures.h"

#include <QFile>
#include <QtDebug>

#include "platform/Bundle.h"
#include "platform/Graphics.h"

namespace BundlePictures {

PicturePtr Placeholder(int width, int height) {
  // Sizes below 1 are raised to 1, so a picture of 0 x 0 becomes a single pixel.
  PicturePtr p = Picture::Create(qMax(1, width), qMax(1, height));
  if (!p) return p;
  Graphics& g = p->Surface();
  const int w = p->Width(), h = p->Height();
  g.SetForeColor(Color::FromHex(0xD8D8D8));
  g.FillRect(0, 0, w, h);
  g.SetForeColor(Color::FromHex(0x8C8C8C));
  g.DrawRect(0, 0, w, h);
  g.DrawLine(0, 0, w - 1, h - 1);
  g.DrawLine(0, h - 1, w - 1, 0);
  g.End();
  return p;
}

PicturePtr LoadOrPlaceholder(const QString& fileName, int width, int height) {
  const QString path = Bundle::ResourcePath(fileName);
  // An empty path skips the load and takes the same way out as an unreadable file.
  PicturePtr picture = path.isEmpty() ? nullptr : Picture::Load(path);
  if (picture) return picture;
  qWarning().noquote() << "Bundle picture" << fileName << "could not be read; drawing a placeholder";
  return Placeholder(width, height);
}

}  // namespace BundlePictures

// Each slot is a function-local static: filled by the first call, never emptied, and the same
// object for every caller after. The initialisation runs once even if two threads race for it.
#define VARNOLITE_DEFINE_BUNDLE_PICTURE(name, file, width, height)                                           \
  namespace _x_##name {                                                                                      \
    PicturePtr name() {                                                                                      \
      static const PicturePtr slot = BundlePictures::LoadOrPlaceholder(QStringLiteral(file), width, height); \
      return slot;                                                                                           \
    }                                                                                                        \
  }
// Expanded outside namespace BundlePictures because the header declares the accessors in global
// _x_ namespaces; inside it, these would be different functions and the declared ones would stay
// undefined.
VARNOLITE_BUNDLE_PICTURES(VARNOLITE_DEFINE_BUNDLE_PICTURE)
#undef VARNOLITE_DEFINE_BUNDLE_PICTURE

namespace BundlePictures {

namespace {
// Stores the accessor's address without calling it, so building or searching the table opens no
// file. #name is the text that Find compares.
#define VARNOLITE_BUNDLE_PICTURE_ENTRY(name, file, width, height) Entry{#name, file, width, height, &_x_##name::name},
constexpr Entry kEntries[] = {VARNOLITE_BUNDLE_PICTURES(VARNOLITE_BUNDLE_PICTURE_ENTRY)};
#undef VARNOLITE_BUNDLE_PICTURE_ENTRY
}  // namespace

std::span<const Entry> Entries() { return kEntries; }

// The result points into the static table, so it stays valid and must not be deleted.
const Entry* Find(QStringView name) {
  for (const Entry& e : kEntries)
    if (name == QLatin1String(e.name)) return &e;
  return nullptr;
}

}  // namespace BundlePictures
