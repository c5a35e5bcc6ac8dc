// What the window's other parts ask of the pane's view, since only the pane writes its control:
// the track's text cleared, the loading message, the header hidden with the pointer, fast drawing
// while the window changes size, the interface scale and new colours.
#include <QString>

#include "lyrics/LyricsPane.h"
#include "lyrics/cLyricsView.h"

void LyricsPane::ClearLyrics() { lyricsView()->Clear(); }

void LyricsPane::ShowLoading() { lyricsView()->EmptyMessage = QStringLiteral("Loading..."); }

void LyricsPane::HideHeader() { lyricsView()->HeaderShown = false; }

void LyricsPane::SetFastResize(bool fast) { lyricsView()->FastResize = fast; }

void LyricsPane::SetScaleMultiplier(double multiplier) {
  if (lyricsView()->ScaleMultiplier != multiplier) lyricsView()->ScaleMultiplier = multiplier;
}

void LyricsPane::ClearPictureCache() { lyricsView()->ClearCache(); }

void LyricsPane::SetInsets(int navHeight, bool borderLeft, bool borderBottom, int footerSpace) {
  cLyricsView* view = lyricsView();
  view->NavHeight = navHeight;
  view->BorderLeft = borderLeft;
  view->BorderBottom = borderBottom;
  view->FooterSpace = footerSpace;
}
