// The second half of a list row: the play and add-kind buttons of the row under the pointer, the
// check box, the title, subtitle and note with their truncation and hand-over to the marquee, and
// the divider rule.
#include <algorithm>

#include "controls/LargeList.h"
#include "controls/LargeListListGeometry.h"
#include "controls/LargeListListPaint.h"
#include "core/BrowserPreferences.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/DrawStringTruncated.h"
#include "core/FillRectPlusModule.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "platform/Graphics.h"

namespace geometry = LargeListListGeometry;
using DrawStringTruncated::DrawStringDidTruncate;
using DrawStringTruncated::DrawStringTrunc;

namespace {

// Paints the pieces of one list row that share a LargeListListPaint, and the order of the steps
// matters. The buttons come first, because they are placed against p.textRight, which the text
// step later overwrites, and because the second button lowers p.rightLimit. The check box then
// widens p.indentWidth. The text step reads both limits, draws the texts and the divider, and
// finally starts or clears the row's marquee timer according to what was cut.
QSize RowPixelSize(const PicturePtr& picture) { return QSize(picture->Width(), picture->Height()); }

}  // namespace

// An unknown kind gives null, and DrawListRowButtons then draws nothing and keeps the texts' full
// width.
PicturePtr AddKindPicture(const LargeList& l, const QString& kind, bool over) {
  if (kind == QLatin1String("add")) return over ? l.pButtonAddDark : l.pButtonAdd;
  if (kind == QLatin1String("rem")) return over ? l.pButtonRemoveDark : l.pButtonRemove;
  if (kind == QLatin1String("fav_add")) return over ? l.pButtonFavoriteAddDown : l.pButtonFavoriteAdd;
  if (kind == QLatin1String("fav_rem")) return over ? l.pButtonFavoriteRemoveDown : l.pButtonFavoriteRemove;
  return nullptr;
}

void LargeList::DrawListRowButtons(LargeListListPaint& p) {
  const size_t r = size_t(p.row);
  if (input.iMouseInRow != p.row) return;
  Graphics& g = p.g;
  if (rows.ButtonPlay[r]) {
    const PicturePtr& play = input.bMouseInButtonPlay ? pButtonPlayDark : pButtonPlay;
    if (play) {
      DrawWholePicture(g, play,
                       geometry::PlayButtonRect(RowPixelSize(play), retinaMultiple, p.rowHeight, metrics.itemHeight,
                                                p.indentWidth, p.rowTop));
    }
  }
  const QString& kind = rows.ButtonAdd[r];
  if (kind.isEmpty()) return;
  const PicturePtr add = AddKindPicture(*this, kind, input.bMouseInButtonAdd);
  if (!add) return;
  // Against the row band's right edge, whether or not an arrow took room there.
  DrawWholePicture(g, add,
                   geometry::AddButtonRect(RowPixelSize(add), retinaMultiple, p.rowHeight, p.textRight, p.rowTop));
  // Narrowed once the picture is known to exist, so a row without a button loses no text room.
  p.rightLimit = geometry::RightLimitAfterAddButton(p.rightLimit, RowPixelSize(add), retinaMultiple);
}

// An empty RowChecked means the row has no box at all, which differs from false, an unchecked box.
void LargeList::DrawListRowCheckbox(LargeListListPaint& p) {
  const size_t r = size_t(p.row);
  if (!rows.RowChecked[r].has_value() || !BrowserPreferences::DisplayCheckboxes) return;
  const geometry::CheckBox box = geometry::CheckBoxFor(metrics.itemHeight, p.rowHeight, p.indentWidth, p.rowTop);
  // Moved even when no picture can be made, so the texts keep their place.
  p.indentWidth = box.indentWidth;
  // The low bit means unchecked and 2 means selected: a checked, selected row gives 0 + 2 = 2, an
  // unchecked, unselected one 1 + 0 = 1.
  const int k = (*rows.RowChecked[r] ? 0 : 1) + (ListIndex() == p.row ? 2 : 0);
  if (const PicturePtr look = CheckboxPicture(k)) DrawWholePicture(p.g, look, box.rect);
}

// Builds a look on first use and keeps it in pCheckbox; k must be 0 to 3. If the copy fails the
// slot stays null, so the next paint tries again.
PicturePtr LargeList::CheckboxPicture(int k) {
  PicturePtr& look = pCheckbox[size_t(k)];
  if (look) return look;
  // The artwork is its own mask over a plain colour: grey boxes, white on the selected row.
  const PicturePtr art = k % 2 == 0 ? _x_checkbox_on::checkbox_on() : _x_checkbox_off::checkbox_off();
  PicturePtr copy = ImagePlayUtilityLibrary::CopyPicture(art);
  if (!copy) return nullptr;
  // Must come before the fill below, which would otherwise leave the mask a flat colour instead of
  // the box's shape.
  if (const PicturePtr mask = copy->Mask()) mask->Surface().DrawPicture(copy, 0, 0);
  Graphics& face = copy->Surface();
  face.SetForeColor(k < 2 ? Color::FromHex(0x7F7F7F) : Color::FromHex(0xFFFFFF));
  face.FillRect(0, 0, copy->Width(), copy->Height());
  look = ImagePlayUtilityLibrary::ModernizePicture(copy);
  return look;
}

void LargeList::DrawListRowTexts(LargeListListPaint& p) {
  Graphics& g = p.g;
  const size_t r = size_t(p.row);
  int textLeft = p.rowHeight + 1 + p.indentWidth;
  // A copy, since Draw_ScrollTitle takes the text by reference and may change it for the marquee;
  // the stored title must stay whole.
  QString titleText = rows.Title[r];
  geometry::TextLayout layout = geometry::ChooseTextLayout(p.rowTextSize, rows.Note[r], rows.SubTitle[r],
                                                           BrowserPreferences::ListItemInfoUnderTitle);
  QString& subText = layout.subText;
  QString& noteText = layout.noteText;
  // Taken while the title's colour is still set; the branches below change the fore colour.
  const Color subColor = geometry::SubColor(g.ForeColor(), p.rowBackColor);

  // With a subtitle present the note's width is set aside first: a limit of 300 and a note 40 wide
  // leave the texts 260. Without one the title may use the full width and the note gets what
  // remains. The size is set before measuring because the width depends on it.
  if (!noteText.isEmpty() && !subText.isEmpty()) {
    g.SetTextSize(geometry::NoteTextSize(p.rowTextSize));
    p.textRight = int(p.rightLimit - g.StringWidth(noteText));
  } else {
    p.textRight = p.rightLimit;
  }
  bool titleTruncated = false;
  bool subTitleTruncated = false;
  const int slot = geometry::ScrollerSlot(p.row, ListIndex(), rows.Highlighted[r], input.iMouseInRow);

  if (subText.isEmpty()) {
    g.SetTextSize(geometry::TitleAloneTextSize(p.rowTextSize));
    const int room = p.textRight - textLeft;
    Draw_ScrollTitle(titleText, room, slot);
    textLeft += DrawStringTrunc(g, titleText, textLeft, p.rowTop + p.textBaseline, room);
    // Read straight after the draw it reports on, before another string is drawn.
    titleTruncated = DrawStringDidTruncate();
  } else if (p.rowTextSize > geometry::kSingleLineTextSize) {
    // Two lines hanging from the row's top.
    g.SetTextSize(geometry::TwoLineTextSize(p.rowTextSize));
    const int room = p.textRight - textLeft;
    const int ascent = int(g.TextAscent());
    Draw_ScrollTitle(titleText, room, slot);
    DrawStringTrunc(g, titleText, textLeft, p.rowTop + ascent, room);
    titleTruncated = DrawStringDidTruncate();
    g.SetForeColor(subColor);
    Draw_ScrollSubTitle(subText, room, slot);
    // One text height below the title, less 2 pixels: row top 100, ascent 12 and height 16 put the
    // baselines at 112 and 126. textLeft is not advanced here, so the title's length does not push
    // the note.
    DrawStringTrunc(g, subText, textLeft, p.rowTop + ascent + int(g.TextHeight()) - 2, room);
    subTitleTruncated = DrawStringDidTruncate();
  } else {
    // Title, then subtitle, on one line centred in the row.
    g.SetTextSize(geometry::OneLineTextSize(p.rowTextSize));
    // Centres the text's height, then drops to its baseline: row top 100, item height 20, text
    // height 14 and ascent 11 give 100 + 10 - 7 + 11 = 114.
    const int y = int(p.rowTop + metrics.itemHeight / 2.0 - int(g.TextHeight()) / 2.0 + int(g.TextAscent()));
    const int room = p.textRight - textLeft;
    Draw_ScrollTitle(titleText, room, slot);
    textLeft += DrawStringTrunc(g, titleText, textLeft, y, room) + 2;
    titleTruncated = DrawStringDidTruncate();
    if (textLeft < p.rightLimit) {
      g.SetForeColor(subColor);
      const int subRoom = p.textRight - textLeft;
      Draw_ScrollSubTitle(subText, subRoom, slot);
      DrawStringTrunc(g, subText, textLeft, y, subRoom);
      subTitleTruncated = DrawStringDidTruncate();
    }
  }

  if (!noteText.isEmpty()) {
    // Right-aligned, but never left of where the title ended.
    g.SetTextSize(geometry::NoteTextSize(p.rowTextSize));
    // With a limit of 300 and a note 40 wide the note starts at 260; if the title ended at 270 it
    // starts there and is cut to 30.
    const int noteX = int(std::max(double(textLeft), p.rightLimit - g.StringWidth(noteText)));
    g.SetForeColor(subColor);
    if (noteX < p.rightLimit) {
      const int room = p.rightLimit - noteX;
      // In this layout the note uses the marquee's subtitle line and flag, so a cut note scrolls
      // too.
      if (layout.singleLine) Draw_ScrollSubTitle(noteText, room, slot);
      const int y = int(p.rowTop + metrics.itemHeight / 2.0 - int(g.TextHeight()) / 2.0 + int(g.TextAscent()));
      DrawStringTrunc(g, noteText, noteX, y, room);
      if (layout.singleLine) subTitleTruncated = DrawStringDidTruncate();
    }
  }

  DrawListRowDivider(p);
  // A negative slot means the row has no marquee; its divider is already drawn by then.
  if (slot < 0) return;
  if (!titleTruncated && !subTitleTruncated) {
    ClearTextScrollerTimer(slot);
  } else {
    CreateTextScrollerTimer(slot, p.row, titleTruncated, subTitleTruncated);
  }
}

void LargeList::DrawListRowDivider(LargeListListPaint& p) {
  const int row = p.row;
  // The row > 0 test keeps the first row from reading index -1.
  const geometry::Divider divider =
      geometry::DividerFor(row, p.lastRow, rows.HasDivider[size_t(row)], row > 0 && rows.HasDivider[size_t(row - 1)]);
  if (divider == geometry::Divider::None) return;
  FillRectPlusModule::FillRectPlusSetup(ColorScheme::SidebarSubTitle, 0.5);
  // The bottom rule lies on the row's last pixel line: top 100 and height 20 give 119.
  const int y = divider == geometry::Divider::Bottom ? p.rowTop + metrics.itemHeight - 1 : p.rowTop;
  FillRectPlusModule::FillRectPlus(p.g, 6, y, p.rowsWidth - 12, 1);
}
