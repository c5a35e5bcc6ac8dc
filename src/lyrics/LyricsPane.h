#pragma once
#include <QList>
#include <QRect>
#include <QString>
#include <memory>

#include "lyrics/LyricsControls.h"
#include "lyrics/LyricsWindow.h"

class Canvas;
class Graphics;
class cLyricsView;

// The main window's lyrics pane: showing, hiding and switching it, filling it with the track's
// lyrics or description, karaoke scrolling, and the handlers of the pane and of its splitter.
class LyricsPane {
 public:
  // The window hands what the pane asks of it as it builds the pane.
  explicit LyricsPane(std::unique_ptr<LyricsWindow> window) : window_(std::move(window)), w(*window_) {}
  LyricsPane(const LyricsPane&) = delete;
  LyricsPane& operator=(const LyricsPane&) = delete;
  // The window hands the pane its own controls once it has built them.
  void TakeControls(const LyricsControls& controls) { controls_ = controls; }

  void cLyrics_ButtonClicked(cLyricsView* control, const QString& tag, int x, int y);
  void cLyrics_TextDropped(cLyricsView* control, const QString& text);
  bool cLyrics_DropText(cLyricsView* control);
  bool cLyrics_PreventButton(cLyricsView* control, const QString& tag);
  bool cLyrics_PreventEdit(cLyricsView* control);
  bool cLyricsResize_MouseDown(Canvas* control, int x, int y);
  void cLyricsResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas);

  // Shows, hides, switches ("lyr", "des") or, with reload, reloads the pane.
  void ToggleInfo(const QString& type, bool reload, bool animated);
  void ShowLyrics();
  void ShowDescription();
  // Flips the lyrics autoscroll.
  void ToggleKaraokeMode();
  // Puts the pending track's field, or the message for its absence, into the view.
  void LoadExtendedInfoFromQue();
  // The karaoke tick: the text follows the song unless the user scrolled it a moment ago.
  void UpdateLyricsScrollIfNeeded();

  // ---- What the window's other parts ask of the pane's view (LyricsPane_Asked.cpp).
  void ClearLyrics();
  // The pane says it is loading until the first track's text comes.
  void ShowLoading();
  // The header hides with the pointer's other auto-hiding items.
  void HideHeader();
  void SetFastResize(bool fast);
  void SetScaleMultiplier(double multiplier);
  // Drops the pictures drawn in the old colours.
  void ClearPictureCache();
  // What the frame's layout leaves to the view: the navigation bar's height beside it, its borders
  // and the space at its foot.
  void SetInsets(int navHeight, bool borderLeft, bool borderBottom, int footerSpace);

 private:
  // The header's commands and the write-back (LyricsPane_Commands.cpp).
  void SearchLyricsOnTheWeb();
  void PopUpWikiMenu(cLyricsView* view, int x);
  void ClearField();
  // Writes the text into the field of the track; on success the pane reloads, if the track is
  // still on display. A failure beeps and changes nothing.
  void WriteBack(const QString& trackId, const QString& field, const QString& text);
  // Reads the field of the type from the player when it is not known yet.
  void FetchIfMissing(const QString& type);

  cLyricsView* lyricsView() const { return controls_.cLyrics; }

  std::unique_ptr<LyricsWindow> window_;
  LyricsWindow& w;
  LyricsControls controls_;
};
