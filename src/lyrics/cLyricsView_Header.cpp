// The header: a pill of two tabs (lyrics, description) and the buttons at its right end, or the
// kiosk label. Pictures are cached and rendered again only when a size or a state changes.
#include <QHash>

#include "core/ColorScheme.h"
#include "core/GlobalModule_Pictures.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "lyrics/LyricsHeaderFit.h"
#include "lyrics/cLyricsView.h"
#include "platform/Graphics.h"

namespace {
// The tab titles carry their own spaces, which count in the measured widths; the button titles
// below get theirs from Padded.
const QString kLyricsTitle = QStringLiteral(" Lyrics ");
const QString kDescriptionTitle = QStringLiteral(" Description ");
const QString kGoogleTitle = QStringLiteral("Google");
const QString kWikiTitle = QStringLiteral("Wikipedia \u25BE");
const QString kClearTitle = QStringLiteral("Clear");

// A button's title as its picture carries it.
QString Padded(const QString& title) { return QStringLiteral("  ") + title + QStringLiteral("  "); }

// The smallest header text there is.
constexpr int kSmallestHeaderText = 9;

// The header's text size for a pane `w` wide: the largest up to `largest` at which the tabs and
// the buttons all fit. Measured as the pictures are made: the titles on a scratch picture, the
// strip's height on `g`.
int HeaderTextSize(Graphics& g, int w, int header, int m, int largest, bool kiosk,
                   const std::function<bool(const QString&)>& preventButton) {
  const PicturePtr scratch = GlobalModule::NewPictureSafe(1, 1, 32);
  Graphics& measure = scratch->Surface();
  // Each trial size is set on both surfaces, so `g` is left at whatever size was tried last and
  // the caller has to set its own again.
  const auto inputAt = [&](int size) {
    measure.SetTextSize(size);
    g.SetTextSize(size);
    LyricsHeaderLayout::Input in;
    in.width = w;
    in.header = header;
    in.m = m;
    in.kiosk = kiosk;
    // This has to stay the same sum as `u` in PaintHeader, or the size would be chosen for a strip
    // of another height.
    in.stripHeight = int(g.TextHeight()) + 4 * m;
    for (const QString& title : {kLyricsTitle, kDescriptionTitle}) {
      in.tabWidths.append(int(measure.StringWidth(title)));
      in.stripWidth += in.tabWidths.last();
    }
    in.googleWidth = int(measure.StringWidth(Padded(kGoogleTitle)));
    in.wikiWidth = int(measure.StringWidth(Padded(kWikiTitle)));
    in.clearWidth = int(measure.StringWidth(Padded(kClearTitle)));
    in.preventButton = preventButton;
    return in;
  };
  return LyricsHeaderFit::FittingTextSize(largest, kSmallestHeaderText, inputAt);
}

// The width of a picture made of `text` at the size `measure` is set to.
int MeasuredWidth(Graphics& measure, const QString& text) { return int(measure.StringWidth(text)); }
}  // namespace

PicturePtr cLyricsView::GetBack(int height, bool pressed) {
  PicturePtr& back = pressed ? pSelGrad : pNormGrad;
  // One picture per state serves the tabs and the buttons alike. A taller one than asked for is
  // kept, since the callers scale the whole picture into their own rectangle.
  if (!back || back->Height() < height) {
    back = ColorScheme::GetBarBack(std::max(1, height));
    Graphics& g = back->Surface();
    g.SetForeColor(Color::Rgb(0, 0, 0, pressed ? 191 : 242));
    g.FillRect(0, 0, back->Width(), back->Height());
  }
  return back;
}

PicturePtr cLyricsView::GetButton(const QString& tag, const QString& title, int height, int textSize, bool pressed,
                                  bool enabled) {
  const QString padded = Padded(title);
  auto slot = std::find_if(buttonCache.begin(), buttonCache.end(), [&](const CachedButton& c) { return c.tag == tag; });
  PicturePtr picture;
  // Neither the title nor the text size is compared here. PaintHeader drops the pictures whose
  // width no longer fits before it calls this.
  if (slot != buttonCache.end() && slot->picture && slot->picture->Height() == height && slot->pressed == pressed &&
      slot->enabled == enabled)
    picture = slot->picture;
  if (!picture) {
    PicturePtr scratch = GlobalModule::NewPictureSafe(1, 1, 32);
    scratch->Surface().SetTextSize(textSize);
    const int width = int(scratch->Surface().StringWidth(padded));
    picture = GlobalModule::NewPictureSafe(width, height, 32);
    Graphics& g = picture->Surface();
    g.SetTextSize(textSize);
    const PicturePtr back = GetBack(height, pressed);
    g.DrawPicture(back, 0, 0, picture->Width(), picture->Height(), 0, 0, back->Width(), back->Height());
    g.SetForeColor(ColorScheme::Title);
    g.DrawString(padded, 0, g.TextAscent() + 1);
    // The corners follow the tab strip's height so that both have the same rounding; before a
    // strip has been built, half the button's own height is used.
    const int r = pSelector ? pSelector->Height() / 2 : height / 2;
    Graphics& mask = picture->Mask()->Surface();
    mask.SetForeColor(Color::FromHex(0xFFFFFF));
    mask.FillRect(0, 0, picture->Width(), picture->Height());
    // White covers the whole mask first, then the rounded shape is cut in black, so the corners
    // stay out of the picture. The mid grey makes a disabled button look faded.
    mask.SetForeColor(Color::FromHex(enabled ? 0x000000 : 0x7F7F7F));
    mask.FillRoundRect(0, 0, picture->Width(), picture->Height(), r, r);
    ColorScheme::DrawBevel(g, r);
  }
  if (slot == buttonCache.end()) {
    // The padded title is stored, not the bare one, because PaintHeader measures it again and
    // compares the result with the picture's width.
    buttonCache.append({tag, padded, pressed, enabled, picture});
  } else {
    *slot = {tag, padded, pressed, enabled, picture};
  }
  return picture;
}

void cLyricsView::BuildSelector(int height, int textSize) {
  // Remembered so that PaintHeader can tell when the chosen tab has changed and the strip must be
  // drawn again.
  sSelectorSelected = Preferences::TrackInfoType;
  PicturePtr scratch = GlobalModule::NewPictureSafe(1, 1, 32);
  scratch->Surface().SetTextSize(textSize);
  iSelectorWidth.clear();
  int total = 0;
  for (const QString& title : sSelector) {
    // Each width is cut to a whole number before it is added. PaintHeader sums the titles in the
    // same way, so an unchanged strip compares equal and is not rebuilt.
    iSelectorWidth.append(int(scratch->Surface().StringWidth(title)));
    total += iSelectorWidth.last();
  }
  pSelector = GlobalModule::NewPictureSafe(total, height, 32);
  Graphics& g = pSelector->Surface();
  g.SetTextSize(textSize);
  const int selected = LyricsHeaderLayout::SelectedTab(sSelectorSelected);
  int x = 0;
  for (int i = 0; i < sSelector.size(); ++i) {
    // The selected tab takes the same background as a pressed button.
    const PicturePtr back = GetBack(height, i == selected);
    g.DrawPicture(back, x, 0, iSelectorWidth[i], height, 0, 0, back->Width(), back->Height());
    g.SetForeColor(ColorScheme::Title);
    g.DrawString(sSelector[i], x, g.TextAscent() + 1);
    x += iSelectorWidth[i];
    if (i + 1 < sSelector.size()) {
      g.SetForeColor(Color::FromHex(0x7F7F7F));
      g.DrawLine(x, 0, x, height);
    }
  }
  const int r = height / 2;
  Graphics& mask = pSelector->Mask()->Surface();
  mask.SetForeColor(Color::FromHex(0xFFFFFF));
  mask.FillRect(0, 0, pSelector->Width(), pSelector->Height());
  mask.SetForeColor(Color::FromHex(0x000000));
  mask.FillRoundRect(0, 0, pSelector->Width(), pSelector->Height(), r, r);
  ColorScheme::DrawBevel(g, r);
}

void cLyricsView::PaintHeader(Graphics& g, int w, int header, int fitted) {
  // The picture is stretched over the pane's width, so a resize that keeps the header's height can
  // go on using it.
  if (!pBack || pBack->Height() != header) {
    pBack = ColorScheme::GetBarBack(std::max(1, header));
    pBack->SetPixel(0, 0, ColorScheme::GetBorderColor());
    pBack->SetPixel(0, header - 1, ColorScheme::ThemeIsDark ? Color::FromHex(0x000000) : Color::FromHex(0xA4A4A4));
  }
  g.DrawPicture(pBack, 0, 0, w, header, 0, 0, pBack->Width(), pBack->Height());
  // The order is that of the tab indexes: BuildSelector compares each position with SelectedTab,
  // and HeaderTextSize lists its widths in the same order.
  sSelector = {kLyricsTitle, kDescriptionTitle};
  const int m = std::max(1, retinaMultiple);
  const bool kiosk = InKiosk();
  // Each question is put to the owner once per paint.
  QHash<QString, bool> answers;
  const auto preventButton = [this, &answers](const QString& tag) {
    auto it = answers.find(tag);
    // Without an owner's function the answer is false. The lambda refers to the local `answers`,
    // so it must not be kept beyond this call.
    if (it == answers.end()) it = answers.insert(tag, PreventButton && PreventButton(tag));
    return *it;
  };
  // The header text is at most 3 below the fitted size but never under 9: 15 allows up to 12,
  // while 10 gives 9.
  const int textSize = HeaderTextSize(g, w, header, m, std::max(kSmallestHeaderText, fitted - 3), kiosk, preventButton);
  g.SetTextSize(textSize);
  // The common height of the tab strip and the buttons, and the height their cached pictures are
  // compared with.
  const int u = int(g.TextHeight()) + 4 * m;
  // Pictures are kept by height; made at another text size of the same height they would be
  // placed by widths they do not have.
  const PicturePtr scratch = GlobalModule::NewPictureSafe(1, 1, 32);
  scratch->Surface().SetTextSize(textSize);
  for (CachedButton& button : buttonCache) {
    // Pictures of another height need no reset, as GetButton renders those again by itself.
    if (button.picture && button.picture->Height() == u &&
        button.picture->Width() != std::max(1, MeasuredWidth(scratch->Surface(), button.title)))
      button.picture.reset();
  }
  int stripWidth = 0;
  for (const QString& title : sSelector) stripWidth += MeasuredWidth(scratch->Surface(), title);
  if (kiosk) {
    const int baseline = int(header / 2.0 - g.TextHeight() / 2 + g.TextAscent());
    g.SetForeColor(Color::FromHex(0x3F3F3F));
    // The dark copy one pixel lower goes first, so the light copy over it appears to have a
    // shadow.
    g.DrawString(QStringLiteral("Lyrics:"), 6 * m, baseline + 1);
    g.SetForeColor(Color::FromHex(0xDFDFDF));
    g.DrawString(QStringLiteral("Lyrics:"), 6 * m, baseline);
  } else if (!pSelector || pSelector->Height() != u || sSelectorSelected != Preferences::TrackInfoType ||
             pSelector->Width() != std::max(1, stripWidth)) {
    // This also renews iSelectorWidth, which the layout input below takes as its tab widths.
    BuildSelector(u, textSize);
  }
  auto pressed = [this](const char* tag) {
    return sPressedButton.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
  };
  LyricsHeaderLayout::Input in;
  in.width = w;
  in.header = header;
  in.m = m;
  in.kiosk = kiosk;
  // A strip built before kiosk mode began may still exist, so its width is left out here.
  in.stripWidth = pSelector && !kiosk ? pSelector->Width() : 0;
  in.stripHeight = u;
  in.tabWidths = iSelectorWidth;
  in.textEmpty = sRawText.isEmpty();
  in.preventButton = preventButton;
  // The pictures are made before the layout knows whether they fit, as their widths decide it.
  const bool clearEnabled = !kiosk && !in.textEmpty && !in.preventButton(QStringLiteral("clr"));
  const PicturePtr google = GetButton(QStringLiteral("ggl"), kGoogleTitle, u, textSize, pressed("ggl"), true);
  const PicturePtr wiki = GetButton(QStringLiteral("wiki"), kWikiTitle, u, textSize, pressed("wiki"), true);
  const PicturePtr clear = GetButton(QStringLiteral("clr"), kClearTitle, u, textSize, pressed("clr"), clearEnabled);
  in.googleWidth = google->Width();
  in.wikiWidth = wiki->Width();
  in.clearWidth = clear->Width();
  const LyricsHeaderLayout::Output out = LyricsHeaderLayout::Compute(in);
  if (!kiosk) {
    const QRect& s = out.strip;
    g.DrawPicture(pSelector, s.x(), s.y(), s.width(), s.height(), 0, 0, pSelector->Width(), pSelector->Height());
  }
  // Pictures are picked by index, so this order has to match that of out.buttons.
  const PicturePtr pictures[] = {google, wiki, clear};
  for (int i = 0; i < out.buttons.size(); ++i)
    if (out.buttons[i].shown) g.DrawPicture(pictures[i], out.buttons[i].rect.x(), out.buttons[i].rect.y());
  // Hidden buttons are passed on too, so their records take the new state and do not keep the one
  // from an earlier paint.
  UpdateRecords(out.tabs + out.buttons);
}

void cLyricsView::UpdateRecords(const QList<LyricsHeaderLayout::Record>& fresh) {
  for (const LyricsHeaderLayout::Record& record : fresh) {
    // Records are matched by tag and replaced in place; one whose tag is not in `fresh` stays as
    // it was.
    auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.tag == record.tag; });
    if (it == records.end())
      records.append(record);
    else
      *it = record;
  }
}

// The rectangles are in back-buffer pixels, so x and y have to be as well.
QString cLyricsView::MouseInButton(int x, int y) const { return LyricsHeaderLayout::Hit(records, x, y); }

void cLyricsView::DoButtonClicked(const QString& tag) {
  const int m = std::max(1, retinaMultiple);
  for (const LyricsHeaderLayout::Record& r : records) {
    if (r.tag != tag) continue;
    // The corner is turned into points: x 120, y 8 and height 36 at a multiple of 2 give 60 and
    // 22. Returning at once matters, since a slot may cause a repaint that changes `records`
    // during the loop.
    Q_EMIT ButtonClicked(tag, r.rect.x() / m, (r.rect.y() + r.rect.height()) / m);
    return;
  }
}

bool cLyricsView::InKiosk() const {
  // A function that is set decides alone: its false holds even while ShellState::KioskMode is
  // true.
  if (KioskMode) return KioskMode();
  return ShellState::KioskMode;
}
