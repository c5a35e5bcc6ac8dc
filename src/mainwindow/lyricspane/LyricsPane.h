#pragma once
#include <QList>
#include <QRect>
#include <QString>

class Canvas;
class Graphics;
class cLyricsView;
class winMain;

// The main window's lyrics pane: the handlers of the pane and of its splitter.
class LyricsPane {
 public:
  explicit LyricsPane(winMain& window) : w(window) {}

  void cLyrics_ButtonClicked(cLyricsView* control, const QString& tag, int x, int y);
  void cLyrics_TextDropped(cLyricsView* control, const QString& text);
  bool cLyrics_DropText(cLyricsView* control);
  bool cLyrics_PreventButton(cLyricsView* control, const QString& tag);
  bool cLyrics_PreventEdit(cLyricsView* control);
  bool cLyricsResize_MouseDown(Canvas* control, int x, int y);
  void cLyricsResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);

  void ToggleInfo(const QString& type, bool force, bool animated);
  void ShowLyrics();
  void ShowDescription();
  // Flips the lyrics autoscroll.
  void ToggleKaraokeMode();

 private:
  winMain& w;
};
