// The main window's lyrics pane: the handlers of the pane and of its splitter.
#include "core/Preferences.h"
#include "mainwindow/winMain.h"

void winMain::cLyrics_ButtonClicked(cLyricsView* control, const QString& tag, int x, int y) {}

void winMain::cLyrics_TextDropped(cLyricsView* control, const QString& text) {}

// Only a library file's lyrics can be written back, so other kinds refuse drops and edits.
bool winMain::cLyrics_DropText(cLyricsView* control) { return iTrackKind != 0; }

bool winMain::cLyrics_PreventButton(cLyricsView* control, const QString& tag) { return false; }

bool winMain::cLyrics_PreventEdit(cLyricsView* control) { return iTrackKind != 0; }

bool winMain::cLyricsResize_MouseDown(Canvas* control, int x, int y) {
  cMouseDragControl = control;
  tmrMouseDrag()->SetMode(Timer::ModeMultiple);
  return false;
}

void winMain::cLyricsResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void winMain::ToggleInfo(const QString& type, bool force, bool animated) {}

// The menu's lyrics and description items switch the pane without animating it.
void winMain::ShowLyrics() { ToggleInfo(QStringLiteral("lyr"), false, false); }

void winMain::ShowDescription() { ToggleInfo(QStringLiteral("des"), false, false); }

void winMain::ToggleKaraokeMode() { Preferences::KaraokeMode = !Preferences::KaraokeMode; }
