/*
 * Paints a message strip with two buttons and reports a button that is pressed and released
 * through the Action signal. A paint runs background, panel, buttons and texts in that order, and
 * stops early when a picture cannot be made. The button and text stages also record the hit areas,
 * so MouseIn judges a point by the layout last painted. The mouse handlers and the paint meet in
 * iButtonHighlighted: the handlers set it through SetHighlight, which asks for a repaint, and the
 * paint takes its colours and underline from it.
 */
#include "controls/MessageOverlay.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>

#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "core/DrawStringTruncated.h"
#include "core/GlobalModule_Pictures.h"
#include "core/GlobalModule_System.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "platform/Graphics.h"

MessageOverlay::MessageOverlay(QWidget* parent) : cDisplayCanvas(parent) {
  // The buttons follow the pointer without a press.
  setMouseTracking(true);
}

// The fraction is cut off: a width of 300 gives 15, and 199 gives 9.95 and so 9.
int MessageOverlay::GetTextSize(int width) { return int(std::max(9.0, width * 0.05)); }

void MessageOverlay::UpdateHeight() {
  // One picture shared by every strip; only its text metrics are used, so a single pixel is
  // enough.
  static const PicturePtr measure = GlobalModule::NewPictureSafe(1, 1, 32);
  if (!measure) return;
  Graphics& g = measure->Surface();
  g.SetTextFont(QString());
  g.SetTextSize(GetTextSize(width()));
  // The same wrap width as in PaintTexts; the two must change together, or the height no longer
  // suits the lines painted.
  const double wrap = std::max(1, width() - 4);
  resize(width(), int(g.StringHeight(Message, wrap) + g.TextHeight() + 8));
}

int MessageOverlay::MouseIn(int x, int y) const {
  // Until PaintTexts has run, the hit edges are all 0 and any point inside would count as the
  // action button.
  if (!laidOut_) return 0;
  if (x < 0 || x > width() || y < 0 || y > height()) return 0;
  if (x >= iActionX && y >= iActionY) return 2;
  if (x <= iCancelX && y >= iCancelY) return 1;
  return 0;
}

void MessageOverlay::ClearCache() {
  pArrow.reset();
  pClose.reset();
}

// With width 300 and text size 15, buttonRoom is 19 and end is 279. A full label 200 wide starts
// at 79 and fits; one 270 wide would start at 9, so the short label is taken, and at 80 wide it
// starts at 199.
MessageOverlay::ActionLabel MessageOverlay::LayoutActionLabel(int width, int textSize, double fullWidth,
                                                              double shortWidth) {
  // The label ends 4 pixels left of the arrow; it must not start left of the close button's end.
  const int buttonRoom = textSize + 4;
  const int end = width - buttonRoom - 2;
  ActionLabel label;
  label.x = int(end - fullWidth);
  if (label.x >= buttonRoom) {
    label.room = end - label.x;
    return label;
  }
  label.useShort = true;
  label.x = int(end - shortWidth);
  if (label.x < buttonRoom) label.x = buttonRoom;
  // In a very narrow strip end lies left of buttonRoom: width 20 and size 9 give 5 against 13. The
  // room is then 0 and PaintTexts draws no label.
  label.room = std::max(0, end - label.x);
  return label;
}

// ---- Mouse.

void MessageOverlay::SetHighlight(int state) {
  iButtonHighlighted = state;
  update();
}

void MessageOverlay::mouseMoveEvent(QMouseEvent* e) {
  // Moves with a button held skip the hover logic, which would replace the pressed state 3 or 4
  // that HandleMouseUp compares with.
  if (e->buttons() != Qt::NoButton) return cDisplayCanvas::mouseMoveEvent(e);
  const QPoint p = e->position().toPoint();
  const int part = MouseIn(p.x(), p.y());
  if (part == iButtonHighlighted) return;
  setCursor(part == 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
  SetHighlight(part);
}

bool MessageOverlay::HandleMouseDown(int x, int y) {
  const int part = MouseIn(x, y);
  const int pressed = part == 1 ? 3 : part == 2 ? 4 : 0;
  if (pressed != iButtonHighlighted) SetHighlight(pressed);
  return true;  // the release comes here, wherever it happens
}

void MessageOverlay::HandleMouseUp(int x, int y) {
  const int part = MouseIn(x, y);
  // Read before SetHighlight overwrites it; a release over the other button or beside both matches
  // neither test below.
  const int pressed = iButtonHighlighted;
  // The state is back at rest before the owner acts (it may hide the strip).
  SetHighlight(0);
  if (part == 2 && pressed == 4) Q_EMIT Action(false);
  if (part == 1 && pressed == 3) Q_EMIT Action(true);
}

void MessageOverlay::leaveEvent(QEvent* e) {
  // A pressed state is dropped too, so a release that follows raises no Action.
  if (iButtonHighlighted != 0) {
    setCursor(Qt::ArrowCursor);
    SetHighlight(0);
  }
  cDisplayCanvas::leaveEvent(e);
}

// ---- Painting.

void MessageOverlay::paintEvent(QPaintEvent* e) {
  // The strip lays itself out in the rectangle it paints; in a part of itself it would be laid
  // out wrong. A partial repaint paints the whole strip, which the painter clips to the part.
  QPaintEvent whole(rect());
  cDisplayCanvas::paintEvent(&whole);
}

void MessageOverlay::PaintArea(Graphics& g, const QRect& area) {
  Q_EMIT PaintBackground(g);
  const int s = GetTextSize(area.width());
  if (!PaintPanel(g, area, s)) return;
  if (!PaintButtons(g, area, s)) return;
  PaintTexts(g, area, s);
}

bool MessageOverlay::PaintPanel(Graphics& g, const QRect& area, int s) {
  const int w = area.width(), h = area.height();
  // The buffer is kept from paint to paint and replaced only when the strip changes size.
  if (!pBuffer || pBuffer->Width() != w || pBuffer->Height() != h) pBuffer = GlobalModule::NewPictureSafe(w, h, 32);
  if (!pBuffer) return false;
  Graphics& b = pBuffer->Surface();
  b.SetForeColor(ColorScheme::Background);
  b.FillRect(0, 0, w, h);
  // In the mask white is transparent and black opaque, so the panel starts out wholly invisible.
  Graphics& mask = pBuffer->Mask()->Surface();
  mask.SetForeColor(Color::Rgb(255, 255, 255));
  mask.FillRect(0, 0, w, h);
  // Starting s above the buffer, only the two lower corners are rounded: half opaque on a dark
  // theme, three quarters on a light one.
  mask.SetForeColor(ColorScheme::ThemeIsDark ? Color::FromHex(0x7F7F7F) : Color::FromHex(0x3F3F3F));
  mask.FillRoundRect(0, -s, w, h + s, s, s);
  g.DrawPicture(pBuffer, area.x(), area.y());
  g.SetForeColor(ColorScheme::SubTitle);
  g.SetPenSize(1);
  // The outline has the mask's shape, so it follows the lower corners while its top edge falls
  // above the area.
  g.DrawRoundRect(area.x(), area.y() - s, w, h + s, s, s);
  return true;
}

bool MessageOverlay::PaintButtons(Graphics& g, const QRect& area, int s) {
  const int x = area.x(), y = area.y(), w = area.width(), h = area.height();
  // Blur radius of button pictures built now; pictures already built keep theirs.
  const double radius = GlobalModule::DisplayFullscreen() ? 2 : 3;
  const Color closeColour = iButtonHighlighted == 3 ? ColorScheme::SubTitle : ColorScheme::Title;
  if (!pClose) {
    pClose = BuildButtonPicture(_x_LargeClose::LargeClose(), radius, closeColour);
    closeColour_ = closeColour;
  }
  if (!pClose) return false;
  // Only the colour surface is filled again; the mask with the glyph and its blur is kept, so a
  // press does not rebuild the picture.
  if (closeColour_ != closeColour) Tint(pClose, closeColour_ = closeColour);
  g.DrawPicture(pClose, x + 2, y + h - s - 2, s, s, 0, 0, pClose->Width(), pClose->Height());
  // The hit area runs from the strip's left edge to the picture's right edge, 2 pixels of margin
  // included.
  iCancelX = s + 2;
  iCancelY = h - s - 2;

  const Color actionColour = iButtonHighlighted == 4 ? ColorScheme::SubTitle : ColorScheme::Title;
  if (!pArrow) {
    pArrow = BuildButtonPicture(_x_LargeArrowRight::LargeArrowRight(), radius, actionColour);
    arrowColour_ = actionColour;
  }
  if (!pArrow) return false;
  if (arrowColour_ != actionColour) Tint(pArrow, arrowColour_ = actionColour);
  g.DrawPicture(pArrow, x + w - s - 2, y + h - s - 2, s, s, 0, 0, pArrow->Width(), pArrow->Height());

  g.SetForeColor(ColorScheme::SubTitle2);
  g.DrawLine(x + 3, y + h - s - 5, x + w - 4, y + h - s - 5);
  return true;
}

void MessageOverlay::PaintTexts(Graphics& g, const QRect& area, int s) {
  const int x = area.x(), y = area.y(), w = area.width(), h = area.height();
  g.SetTextFont(QString());
  g.SetTextSize(s);
  g.SetBold(false);
  g.SetUnderline(false);
  g.SetForeColor(ColorScheme::Title);
  g.DrawString(QStringLiteral(" ") + Message, x + 2, y + g.TextAscent() + 2, std::max(1, w - 4));

  g.SetForeColor(iButtonHighlighted == 4 ? ColorScheme::SubTitle : ColorScheme::Title);
  g.SetUnderline(iButtonHighlighted == 2 || iButtonHighlighted == 4);
  const ActionLabel label = LayoutActionLabel(w, s, g.StringWidth(ActionText), g.StringWidth(ActionTextShort));
  iActionX = label.x;
  iActionY = h - s - 2;
  // Set in the last stage, when all four hit edges have been stored.
  laidOut_ = true;
  const QString& text = label.useShort ? ActionTextShort : ActionText;
  // Puts the descent 2 pixels above the bottom: height 60, text height 18 and ascent 14 give a
  // baseline at 54.
  const double baseline = y + h - (g.TextHeight() - g.TextAscent()) - 2;
  if (label.room > 0) DrawStringTruncated::DrawStringTrunc(g, text, x + label.x, int(baseline), label.room);
  g.SetUnderline(false);
}

PicturePtr MessageOverlay::BuildButtonPicture(const PicturePtr& glyph, double blurRadius, Color colour) {
  if (!glyph) return nullptr;
  const int pw = glyph->Width(), ph = glyph->Height();
  // The extra size is the disc around the glyph: a glyph 64 wide gives a picture 112 wide, with
  // the glyph starting at 24.
  const int w = int(pw * 1.75), h = int(ph * 1.75);
  PicturePtr picture = GlobalModule::NewPictureSafe(w, h, 32);
  if (!picture) return nullptr;
  // The whole shape is drawn into the mask; the picture itself only gets a flat colour from Tint.
  const PicturePtr mask = picture->Mask();
  Graphics& m = mask->Surface();
  m.SetForeColor(Color::Rgb(0, 0, 0));
  m.FillRect(0, 0, w, h);
  m.SetForeColor(Color::FromHex(0x7F7F7F));
  m.FillOval(0, 0, w, h);
  m.SetForeColor(Color::Rgb(255, 255, 255));
  m.FillOval(4, 4, w - 8, h - 8);
  m.DrawPicture(glyph, int(w / 2.0 - pw / 2.0), int(h / 2.0 - ph / 2.0));
  // Inverted, the outside turns transparent, the rim half opaque, the disc opaque and the glyph's
  // dark strokes clear.
  ImagePlayEffectsLibrary::Invert(mask);
  // If no blurred copy comes back, the mask stays sharp and the button is still usable.
  if (const PicturePtr soft = ImagePlayEffectsLibrary::Blur(mask, blurRadius, ImagePlayEffectsLibrary::kBlurMethodFast))
    m.DrawPicture(soft, 0, 0);
  Tint(picture, colour);
  return picture;
}

void MessageOverlay::Tint(const PicturePtr& picture, Color colour) {
  Graphics& g = picture->Surface();
  g.SetForeColor(colour);
  g.FillRect(0, 0, picture->Width(), picture->Height());
}
