// The main window's lyrics pane: the handlers of the pane and of its splitter.
#include "mainwindow/lyricspane/LyricsPane.h"

#include "core/Preferences.h"
#include "mainwindow/frame/Frame.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/winMain.h"

void LyricsPane::cLyrics_ButtonClicked(cLyricsView* control, const QString& tag, int x, int y) {}

void LyricsPane::cLyrics_TextDropped(cLyricsView* control, const QString& text) {}

// Only a library file's lyrics can be written back, so other kinds refuse drops and edits.
bool LyricsPane::cLyrics_DropText(cLyricsView* control) { return w.nowPlaying().state().iTrackKind != 0; }

bool LyricsPane::cLyrics_PreventButton(cLyricsView* control, const QString& tag) { return false; }

bool LyricsPane::cLyrics_PreventEdit(cLyricsView* control) { return w.nowPlaying().state().iTrackKind != 0; }

bool LyricsPane::cLyricsResize_MouseDown(Canvas* control, int x, int y) {
  w.frame().BeginMouseDrag(control);
  return false;
}

void LyricsPane::cLyricsResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void LyricsPane::ToggleInfo(const QString& type, bool force, bool animated) {}

// The menu's lyrics and description items switch the pane without animating it.
void LyricsPane::ShowLyrics() { ToggleInfo(QStringLiteral("lyr"), false, false); }

void LyricsPane::ShowDescription() { ToggleInfo(QStringLiteral("des"), false, false); }

void LyricsPane::ToggleKaraokeMode() { Preferences::KaraokeMode = !Preferences::KaraokeMode; }
