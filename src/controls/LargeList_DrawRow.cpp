// The first half of a list row: its place (written for every shown row, painted or not, since hit
// tests and the row loader read it), its background, the highlight wash, the icon, the unplayed dot
// and the directory arrow. The second half is in LargeList_DrawRowText.cpp.
#include <algorithm>

#include "controls/LargeList.h"
#include "controls/LargeListListGeometry.h"
#include "controls/LargeListListPaint.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/FillRectPlusModule.h"
#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "core/StoredText.h"
#include "platform/Graphics.h"

namespace geometry = LargeListListGeometry;

namespace {

const Color kSelectionFocused = Color::FromHex(0x2B69D0);
const Color kSelectionUnfocused = Color::FromHex(0xC7C7C7);

}  // namespace

void LargeList::DrawListRow(LargeListListPaint& p) {
  if (!DrawListRowPlace(p)) return;
  DrawListRowBackground(p);
  if (rows.Highlighted[size_t(p.row)]) DrawListRowHighlight(p);
  DrawListRowIcon(p);
  DrawListRowMarkers(p);
  DrawListRowButtons(p);
  DrawListRowCheckbox(p);
  DrawListRowTexts(p);
}

bool LargeList::DrawListRowPlace(LargeListListPaint& p) {
  const size_t r = size_t(p.row);
  if (!rows.RowVisible[r]) {
    // A filtered-out row takes no place: later rows close up and the stripes count shown rows only.
    rows.pIconCache[r] = nullptr;
    rows.RowOnScreen[r] = false;
    rows.RowBottom[r] = -1;
    return false;
  }
  ++p.visibleIndex;
  p.rowTop = p.visibleIndex * p.rowHeight - metrics.iScrollOffset;
  rows.RowBottom[r] = p.visibleIndex * p.rowHeight + metrics.itemHeight;
  if (!p.RowMeetsArea()) {
    // Judged against the whole control, not the area: the row loader loads what is on screen.
    rows.RowOnScreen[r] = !(p.rowTop + p.rowHeight < 0 || p.g.Height() < p.rowTop);
    return false;
  }
  rows.RowOnScreen[r] = true;
  p.rightLimit = p.rowsWidth;
  p.textRight = p.rowsWidth;
  p.indentWidth = geometry::IndentWidth(rows.Indent[r], metrics.itemHeight);
  p.rowBackColor = p.listBackColor;
  return true;
}

void LargeList::DrawListRowBackground(LargeListListPaint& p) {
  Graphics& g = p.g;
  const size_t r = size_t(p.row);
  if (p.row == ListIndex()) {
    const bool focus = input.hasFocus;
    p.rowBackColor = focus ? kSelectionFocused : kSelectionUnfocused;
    g.SetForeColor(p.rowBackColor);
    g.FillRect(p.leftInset, p.rowTop, p.rowsWidth, p.rowHeight);
    g.SetForeColor(focus ? Color::FromHex(0xFFFFFF) : Color::FromHex(0x000000));
    return;
  }
  if (!rows.Highlighted[r] && AlternatingRows && p.visibleIndex % 2 != 0) {
    p.rowBackColor = p.stripeColor;
    g.SetForeColor(p.stripeColor);
    g.FillRect(p.leftInset, p.rowTop, p.rowsWidth, p.rowHeight);
  } else if (!p.rowsBand.isEmpty()) {
    // The frame left the rows' band to the rows.
    g.SetForeColor(p.listBackColor);
    g.FillRect(p.leftInset, p.rowTop, p.rowsWidth, p.rowHeight);
  }
  g.SetForeColor(ColorScheme::SidebarTitle);
}

void LargeList::DrawListRowHighlight(LargeListListPaint& p) {
  Graphics& g = p.g;
  const int itemHeight = metrics.itemHeight;
  // While the window is resized live a wash of another height is stretched, not rebuilt.
  if (!pHighlight || (pHighlight->Height() != itemHeight && !FastResize)) {
    if (const PicturePtr gradient = GetHighlightGradient(1, itemHeight)) {
      pHighlight = GlobalModule::NewPictureSafe(gradient->Width(), gradient->Height(), 32);
      if (const PicturePtr mask = pHighlight->Mask()) mask->Surface().DrawPicture(gradient, 0, 0);
      Graphics& face = pHighlight->Surface();
      face.SetForeColor(ColorScheme::Title);
      face.FillRect(0, 0, pHighlight->Width(), pHighlight->Height());
    }
  }
  if (UsablePicture(pHighlight)) DrawWholePicture(g, pHighlight, QRect(p.leftInset, p.rowTop, p.rowsWidth, itemHeight));
  const Color textColour = g.ForeColor();
  Color outline = ColorScheme::Title;
  outline.transparency = 127;
  g.SetForeColor(outline);
  const int corner = int(itemHeight * 0.1);
  g.DrawRoundRect(p.leftInset, p.rowTop, p.rowsWidth, itemHeight, corner, corner);
  g.SetForeColor(textColour);
}

namespace {

// Rows showing the same picture (an album's tracks) share one scaled copy: the last copy made is
// kept with its source and size, so the next row of the album takes it instead of scaling again.
struct LastScaledIcon {
  std::weak_ptr<Picture> source;
  int iconWH = 0;
  PicturePtr scaled;
};

PicturePtr ScaledIcon(const PicturePtr& own, int iconWH) {
  static LastScaledIcon last;
  if (last.source.lock() != own || last.iconWH != iconWH || !last.scaled) {
    last = LastScaledIcon{own, iconWH, LargeList::ScaledRowIcon(own, iconWH)};
  }
  return last.scaled;
}

}  // namespace

PicturePtr LargeList::ScaledRowIcon(const PicturePtr& picture, int iconWH) {
  if (!UsablePicture(picture)) return nullptr;
  const double factor = LargeListListGeometry::IconCacheFactor(QSize(picture->Width(), picture->Height()), iconWH);
  // A picture made at the icon size (a cover as the row loader makes it; scaling may have rounded
  // its edge down a pixel) is its own copy.
  const int edge = std::max(picture->Width(), picture->Height());
  if (edge == iconWH || edge + 1 == iconWH) {
    picture->Composite();
    return picture;
  }
  // Scaling an alpha picture makes its premultiplied form, which the picture would keep for as long
  // as the row keeps the picture (a cover of a few hundred pixels: as much again as its pixels, for
  // every row that has been shown). Only the scaled copy is drawn, so a form made here goes again.
  const bool keptComposite = picture->HoldsComposite();
  PicturePtr scaled = ImagePlayUtilityLibrary::ScaleDeep(picture, factor);
  if (!keptComposite) picture->DropComposite();
  // The premultiplied form the paint draws is made (and kept) with the copy, wherever that is.
  if (scaled) scaled->Composite();
  return scaled;
}

void LargeList::SetIconScaledAhead(int row, PicturePtr picture, PicturePtr scaled, int iconWH) {
  SetIcon(row, picture);
  if (!rows.Contains(row) || !UsablePicture(picture) || !UsablePicture(scaled)) return;
  // A copy made for another size than the paint's would show the picture at the wrong size; the
  // paint then scales its own, as without one.
  if (FastResize || iconWH != IconWH || iconWH != iLastIconWH) return;
  rows.pIconCache[size_t(row)] = std::move(scaled);
}

PicturePtr RowPictureForPaint(LargeList& list, int row, int requestSize) {
  auto cached = list.rows.pIconCache[size_t(row)];  // a reference to the row's slot
  if (UsablePicture(cached)) return cached;
  // A level shown again shows the pictures its rows had at once, from the cache that kept them.
  list.TakeCachedIcon(row);
  if (const PicturePtr own = list.Icon(row); UsablePicture(own)) {
    if (list.FastResize) return own;
    // The scaled copy from the first paint on: a row looks the same in every paint, the first one
    // too (a frame moved by a scroll step keeps it).
    cached = ScaledIcon(own, list.IconWH);
    return UsablePicture(cached) ? cached : own;
  }
  if (list.GenericIcon) {
    if (PicturePtr generic = list.GenericIcon(row, requestSize); UsablePicture(generic)) return generic;
  }
  return UsablePicture(list.pNoIcon) ? list.pNoIcon : nullptr;
}

void LargeList::DrawListRowIcon(LargeListListPaint& p) {
  const PicturePtr icon = RowPictureForPaint(*this, p.row, p.iconRequestSize);
  if (!icon) return;
  const QSize size(icon->Width(), icon->Height());
  Graphics& g = p.g;
  if (FastResize) g.SetAntiAlias(false);
  DrawWholePicture(g, icon, geometry::IconRect(size, p.rowHeight, p.indentWidth, p.rowTop));
  if (FastResize) g.SetAntiAlias(true);
}

void LargeList::DrawListRowMarkers(LargeListListPaint& p) {
  Graphics& g = p.g;
  const size_t r = size_t(p.row);
  if (rows.Unplayed[r]) {
    const int d = geometry::DotSize(p.rowHeight);
    CheckUnplayedGraphic();
    const QRect at(p.indentWidth + 2, int(p.rowTop + p.rowHeight / 2.0 - d / 2.0), d, d);
    if (UsablePicture(pUnplayed)) DrawWholePicture(g, pUnplayed, at);
  }
  const QVariant& kind = rows.Kind[r];
  const QString kindText =
      kind.typeId() == QMetaType::QString ? kind.toString() : StoredText::FromBytes(LargeListRows::KindText(kind));
  if (kindText.isEmpty() || !IsKindDirectory(kind)) return;
  const PicturePtr art = _x_BrowserResultArrow::BrowserResultArrow();
  if (!UsablePicture(art)) return;
  const geometry::Arrow arrow =
      geometry::ArrowFor(p.rowHeight, QSize(art->Width(), art->Height()), p.rightLimit, p.rowTop);
  const int widthPx = arrow.width * retinaMultiple;
  const int heightPx = arrow.height * retinaMultiple;
  if ((!pDirectoryArrow || pDirectoryArrow->Height() != heightPx) && heightPx > 0 && widthPx > 0) {
    pDirectoryArrow = GlobalModule::NewPictureSafe(widthPx, heightPx, 32);
    Graphics& face = pDirectoryArrow->Surface();
    face.SetForeColor(ColorScheme::SidebarTitle);
    face.FillRect(0, 0, widthPx, heightPx);
    if (const PicturePtr mask = pDirectoryArrow->Mask()) {
      Graphics& m = mask->Surface();
      m.DrawPicture(art, 0, 0, widthPx, heightPx, 0, 0, art->Width(), art->Height());
      FillRectPlusModule::FillRectPlusSetup(Color::FromHex(0xFFFFFF), 0.5);
      FillRectPlusModule::FillRectPlus(m, 0, 0, widthPx, heightPx);
    }
  }
  if (!pDirectoryArrow) return;
  // A new theme recolours the arrow in place; its shape stays.
  Graphics& face = pDirectoryArrow->Surface();
  if (face.ForeColor() != ColorScheme::SidebarTitle) {
    face.SetForeColor(ColorScheme::SidebarTitle);
    face.FillRect(0, 0, pDirectoryArrow->Width(), pDirectoryArrow->Height());
  }
  if (FastResize) g.SetAntiAlias(false);
  DrawWholePicture(g, pDirectoryArrow, QRect(arrow.x, arrow.y, arrow.width, arrow.height));
  if (FastResize) g.SetAntiAlias(true);
  p.rightLimit = arrow.rightLimit;
}
