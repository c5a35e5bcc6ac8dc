// One grid tile: its frame box, selection and highlight, its artwork, the buttons of the tile under
// the pointer (their rectangles kept for the hover hit test), the unplayed dot and the two lines of
// text with their hand-over to the marquee.
#include <algorithm>

#include "controls/LargeList.h"
#include "controls/LargeListGridGeometry.h"
#include "controls/LargeListGridPaint.h"
#include "controls/LargeListListGeometry.h"
#include "controls/LargeListListPaint.h"
#include "core/ColorScheme.h"
#include "core/DrawStringTruncated.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Graphics.h"

namespace grid = LargeListGridGeometry;
using DrawStringTruncated::DrawStringDidTruncate;
using DrawStringTruncated::DrawStringTrunc;

namespace {

// Shared by the selection fill, the outlines and the highlight's mask, so the wash ends on the
// same curve as the box drawn around it.
constexpr int kCorner = 10;

bool Usable(const PicturePtr& picture) { return UsablePicture(picture); }

// Reads through the pointer, so callers test the picture for null first.
QSize PixelSize(const PicturePtr& picture) { return QSize(picture->Width(), picture->Height()); }

}  // namespace

// Runs first for each tile: it leaves the picture and the art rectangles in p, which the buttons
// and texts of the same tile are then placed by.
void LargeList::DrawGridTileStart(LargeListGridPaint& p) {
  Graphics& g = p.g;
  const size_t r = size_t(p.row);
  // The tile before this one left the smaller subtitle size in g, and the title is measured with
  // whatever size is set here.
  g.SetTextSize(p.titleTextSize);
  g.SetForeColor(ColorScheme::SidebarTitle);
  p.tilePicture = RowPictureForPaint(*this, p.row, p.iconRequestSize);
  const QSize size = p.tilePicture ? PixelSize(p.tilePicture) : QSize();
  // Worked out even without a picture, from an empty size, because the box and the text top are
  // still needed.
  p.art = grid::ArtFor(size, p.iconPoints, p.tileLeft, p.tileTop, p.tiles.itemWidth);
  const QRect& box = p.art.box;
  p.selectionColor = input.hasFocus ? Color::FromHex(0x2B69D0) : Color::FromHex(0xC7C7C7);
  // Selection wins over highlight for the box. A row that is both gets the selection's fill and
  // outline here, and the highlight wash over them below.
  if (p.row == ListIndex()) {
    g.SetForeColor(GlobalModule::MixColors(p.selectionColor, p.listBackColor, 0.5));
    g.FillRoundRect(box.x() + 1, box.y() + 1, box.width() - 2, box.height() - 2, kCorner, kCorner);
    g.SetForeColor(p.selectionColor);
    g.SetPenSize(3);
    g.DrawRoundRect(box.x(), box.y(), box.width(), box.height(), kCorner, kCorner);
    // The pen goes back to 1 so that outlines drawn later, such as a highlighted tile's, don't
    // come out 3 thick.
    g.SetPenSize(1);
  } else if (rows.Highlighted[r]) {
    g.SetForeColor(GlobalModule::MixColors(Color::FromHex(0xC7C7C7), p.listBackColor, 0.5));
    g.DrawRoundRect(box.x(), box.y(), box.width(), box.height(), kCorner, kCorner);
  }
  // The wash goes down before the artwork, so the picture covers it.
  if (rows.Highlighted[r]) DrawGridTileHighlight(p);
  if (!p.tilePicture) return;
  if (FastResize) g.SetAntiAlias(false);
  DrawWholePicture(g, p.tilePicture, p.art.art);
  if (FastResize) g.SetAntiAlias(true);
}

void LargeList::DrawGridTileHighlight(LargeListGridPaint& p) {
  const QRect& box = p.art.box;
  // One wash picture serves successive highlighted tiles and is made again only when the box has
  // another width or height.
  if (!pHighlightGrid || pHighlightGrid->Width() != box.width() || pHighlightGrid->Height() != box.height()) {
    // The theme's title colour, as opaque as the gradient is dark, inside the rounded box only.
    pHighlightGrid = nullptr;
    // Without a gradient the wash stays null, nothing is drawn for it, and the next highlighted
    // tile tries again.
    const PicturePtr gradient = GetHighlightGradient(box.width(), box.height());
    if (gradient) {
      if (const PicturePtr shape = gradient->Mask()) {
        Graphics& m = shape->Surface();
        // In a mask white is see-through and black is opaque. White everywhere, then a black
        // rounded box, cuts the gradient's corners away.
        m.SetForeColor(Color::FromHex(0xFFFFFF));
        m.FillRect(0, 0, gradient->Width(), gradient->Height());
        m.SetForeColor(Color::FromHex(0x000000));
        m.FillRoundRect(0, 0, gradient->Width(), gradient->Height(), kCorner, kCorner);
      }
      pHighlightGrid = GlobalModule::NewPictureSafe(box.width(), box.height(), 32);
      if (const PicturePtr mask = pHighlightGrid->Mask()) {
        Graphics& m = mask->Surface();
        // Starts fully see-through. The gradient drawn next darkens it only inside its own rounded
        // mask, so the corners stay clear.
        m.SetForeColor(Color::FromHex(0xFFFFFF));
        m.FillRect(0, 0, box.width(), box.height());
        m.DrawPicture(gradient, 0, 0);
      }
      Graphics& face = pHighlightGrid->Surface();
      face.SetForeColor(ColorScheme::Title);
      face.FillRect(0, 0, box.width(), box.height());
    }
  }
  if (Usable(pHighlightGrid)) DrawWholePicture(p.g, pHighlightGrid, box);
}

void LargeList::DrawGridTileButtons(LargeListGridPaint& p) {
  // Other tiles return before touching metrics, so the rectangles kept there belong to the hovered
  // tile alone.
  if (input.iMouseInRow != p.row) return;
  // Must come before the drawing below, which reads the rectangles and the pButtonAddRef set by
  // this call.
  PlaceGridTileButtons(p.row, p.iconPoints, p.art.art);
  const size_t r = size_t(p.row);
  const LargeListMetrics& m = metrics;
  // Without a play picture the play button is skipped and no rectangle kept.
  if (rows.ButtonPlay[r] && pButtonPlay) {
    // The dark look is drawn into the rectangle sized from the plain one, so the button keeps its
    // size and place as the pointer enters it.
    const PicturePtr& look = input.bMouseInButtonPlay ? pButtonPlayDark : pButtonPlay;
    if (Usable(look)) DrawWholePicture(p.g, look, QRect(m.ButtonPlayX, m.ButtonPlayY, m.ButtonPlayW, m.ButtonPlayH));
  }
  // pButtonAddRef may still hold an earlier row's picture when this row has no kind, so the row's
  // own kind is tested first.
  if (rows.ButtonAdd.At(r).isEmpty() || !Usable(pButtonAddRef)) return;
  DrawWholePicture(p.g, pButtonAddRef, QRect(m.ButtonAddX, m.ButtonAddY, m.ButtonAddW, m.ButtonAddH));
}

// The hovered tile's button rectangles, kept for the hit test: the play button is sized from its
// plain look, the add-kind button from the look it is drawn in.
void LargeList::PlaceGridTileButtons(int row, int iconPoints, const QRect& art) {
  const size_t r = size_t(row);
  const QString& kind = rows.ButtonAdd[r];
  LargeListMetrics& m = metrics;
  if (rows.ButtonPlay[r] && pButtonPlay) {
    // Each button's placement is told whether the row has the other one too.
    const QRect rect = grid::PlayButtonRect(PixelSize(pButtonPlay), retinaMultiple, !kind.isEmpty(), iconPoints, art);
    m.ButtonPlayX = rect.x(), m.ButtonPlayY = rect.y(), m.ButtonPlayW = rect.width(), m.ButtonPlayH = rect.height();
  }
  if (kind.isEmpty()) return;
  pButtonAddRef = AddKindPicture(*this, kind, input.bMouseInButtonAdd);
  if (!Usable(pButtonAddRef)) return;
  const QRect rect = grid::AddButtonRect(PixelSize(pButtonAddRef), rows.ButtonPlay[r], iconPoints, art);
  m.ButtonAddX = rect.x(), m.ButtonAddY = rect.y(), m.ButtonAddW = rect.width(), m.ButtonAddH = rect.height();
}

// The tile's buttons where its next paint as the hovered tile puts them, from the places the last
// paint gave the tiles; nothing for a tile that has no place.
void LargeList::PlaceGridTileButtonsNow(int row) {
  const size_t r = size_t(row);
  if (!rows.Contains(row) || rows.RowMaxX[r] < 0 || RowMaxY(row) < 0) return;
  const int itemWidth = metrics.itemWidth;
  // The same sum as in DrawGrid, so both agree on the artwork's size: an IconWH of 300 at a
  // multiple of 2 gives 150 points. The max keeps a multiple of 0 from dividing by zero.
  const int iconPoints = int(IconWH / double(std::max(1, retinaMultiple)));
  const PicturePtr picture = RowPictureForPaint(*this, row, FastResize ? iLastIconWH : IconWH);
  const QSize size = picture ? PixelSize(picture) : QSize();
  // RowMaxX is the tile's right edge: 340 with an item width of 160 puts its left at 180.
  const grid::TileArt art =
      grid::ArtFor(size, iconPoints, rows.RowMaxX[r] - itemWidth, RowMaxY(row) - metrics.itemHeight, itemWidth);
  PlaceGridTileButtons(row, iconPoints, art.art);
}

void LargeList::DrawGridTileTexts(LargeListGridPaint& p) {
  Graphics& g = p.g;
  const size_t r = size_t(p.row);
  const int itemWidth = p.tiles.itemWidth;
  const int dot = grid::DotSize(rows.Unplayed[r], itemWidth, p.tiles.itemHeight);
  if (rows.Unplayed[r]) CheckUnplayedGraphic();
  const int compression = DrawStringTruncated::DrawStringTruncCompression();
  QString title = rows.Title[r];
  const int titleX =
      grid::TitleX(p.tileLeft, itemWidth, dot, int(g.StringWidth(title)), int(title.size()), compression);
  const int textWidth = grid::TextWidth(itemWidth, dot);
  int textTop = p.art.textTop;
  if (rows.Unplayed[r] && Usable(pUnplayed)) {
    // Ends where the title begins and is centred on its line: with a text top of 100, a text
    // height of 16 and a dot of 8, its top is 100 + 8 - 4 = 104.
    DrawWholePicture(g, pUnplayed, QRect(titleX - dot, int(textTop + int(g.TextHeight()) / 2.0 - dot / 2.0), dot, dot));
  }
  const Color subColor = GlobalModule::MixColors(ColorScheme::SidebarTitle, p.listBackColor, 0.5);
  g.SetForeColor(ColorScheme::SidebarTitle);
  const int slot = LargeListListGeometry::ScrollerSlot(p.row, ListIndex(), rows.Highlighted[r], input.iMouseInRow);

  Draw_ScrollTitle(title, textWidth, slot);
  DrawStringTrunc(g, title, titleX, textTop + 1 + int(g.TextAscent()), textWidth);
  // Read before the second line is drawn, since the next DrawStringTrunc replaces the answer.
  const bool titleTruncated = DrawStringDidTruncate();

  // Steps past the title using its own height, so this has to precede the change to the subtitle's
  // text size.
  textTop += 1 + int(g.TextHeight());
  g.SetForeColor(subColor);
  g.SetTextSize(grid::SubTextSize(p.titleTextSize));
  // The note stands in when the row has no subtitle.
  QString sub = rows.SubTitle.View(r).isEmpty() ? rows.Note.At(r) : rows.SubTitle.At(r);
  const int subX =
      grid::SubTitleX(p.tileLeft, itemWidth, textWidth, int(g.StringWidth(sub)), int(sub.size()), compression);
  Draw_ScrollSubTitle(sub, textWidth, slot);
  DrawStringTrunc(g, sub, subX, textTop + 1 + int(g.TextAscent()), textWidth);
  const bool subTitleTruncated = DrawStringDidTruncate();

  // A negative slot means this tile has no marquee, so no timer is touched.
  if (slot < 0) return;
  // Both lines share the slot's timer: it is cleared only when both fit, and otherwise told which
  // of them was cut.
  if (!titleTruncated && !subTitleTruncated) {
    ClearTextScrollerTimer(slot);
  } else {
    CreateTextScrollerTimer(slot, p.row, titleTruncated, subTitleTruncated);
  }
}
