// The pane's text model: raw text in, cleaned lines out; the header flag; the caches.
#include "core/BrowserPreferences.h"
#include "lyrics/LyricsText.h"
#include "lyrics/cLyricsView.h"

cLyricsView::cLyricsView(QWidget* parent) : cDisplayCanvas(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void cLyricsView::OpenControl() {
  setAcceptDrops(true);
  ScaleMultiplier = BrowserPreferences::ListScale / 100;
  useRetinaBuffer = true;
  cDisplayCanvas::OpenControl();
}

void cLyricsView::SetText(const QString& text) {
  // Exact comparison: a lyric written back in another letter case must show.
  if (text == sRawText) return;
  playbackProgress = -1;
  sRawText = text;
  const LyricsText::Cleaned cleaned = LyricsText::CleanupText(text);
  bHasHTML = cleaned.hasHTML;
  sText = cleaned.text;
  textLines = LyricsText::Lines(sText);
  dScroll = 0;
  if (isVisible()) update();
}

void cLyricsView::Clear() {
  EmptyMessage.clear();
  SetText(QString());
}

void cLyricsView::SetHeaderShown(bool shown) {
  if (shown == HeaderShown) return;
  HeaderShown = shown;
  ReDraw();
}

int cLyricsView::HeaderHeight() const { return retinaMultiple > 0 ? geo.headerHeight / retinaMultiple : 0; }

void cLyricsView::ClearCache() {
  pBack.reset();
  pNormGrad.reset();
  pSelGrad.reset();
  pSelector.reset();
  pScrollback.reset();
  pScroller.reset();
  for (CachedButton& button : buttonCache) button.picture.reset();
}
