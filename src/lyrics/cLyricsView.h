#pragma once
#include <functional>
#include "controls/cDisplayCanvas.h"

// The lyrics and description pane, with its header buttons and its own scroll bar.
class cLyricsView : public cDisplayCanvas {
  Q_OBJECT
  // Height of the header before scaling.
  Q_PROPERTY(int NavHeight MEMBER NavHeight)
  // Height kept free below the text.
  Q_PROPERTY(int FooterSpace MEMBER FooterSpace)
  Q_PROPERTY(bool BorderLeft MEMBER BorderLeft)
  Q_PROPERTY(bool BorderBottom MEMBER BorderBottom)
  Q_PROPERTY(bool KaraokeMode MEMBER KaraokeMode)
  Q_PROPERTY(double playbackProgress MEMBER playbackProgress)
  // While True the pane paints without anti-aliasing.
  Q_PROPERTY(bool FastResize MEMBER FastResize)
  // The interface scale as a multiplier (1 at 100 %).
  Q_PROPERTY(double ScaleMultiplier MEMBER ScaleMultiplier)
  // The header with its buttons shows (while the pointer is over the pane's top).
  Q_PROPERTY(bool HeaderShown MEMBER HeaderShown)
  // Painted while the pane has no text.
  Q_PROPERTY(QString EmptyMessage MEMBER EmptyMessage)
  // The text last given to the pane.
  Q_PROPERTY(QString sRawText MEMBER sRawText)
  // True while the scroll bar is dragged.
  Q_PROPERTY(bool bIsScrolling MEMBER bIsScrolling)

 public:
  explicit cLyricsView(QWidget* parent = nullptr) : cDisplayCanvas(parent) {}

  int NavHeight = 30;
  int FooterSpace = 0;
  bool BorderLeft = false;
  bool BorderBottom = false;
  bool KaraokeMode = false;
  double playbackProgress = 0;
  bool FastResize = false;
  double ScaleMultiplier = 1;
  bool HeaderShown = false;
  QString EmptyMessage;
  QString sRawText;
  bool bIsScrolling = false;

  // Drops the pictures drawn in the present colours (none are kept yet).
  void ClearCache() {}

  // The pane paints through a back buffer at the display's resolution.
  void OpenControl() override {
    useRetinaBuffer = true;
    cDisplayCanvas::OpenControl();
  }

 Q_SIGNALS:
  // A header button was clicked (tag, and its lower left corner in the pane).
  void ButtonClicked(const QString& tag, int x, int y);
  // Text dropped on the pane or pasted through its contextual menu.
  void TextDropped(const QString& text);

 public:
  // The owner's answers; unset, each answers False (nothing refused, left out or disabled).
  // Asked when a drag enters the pane: True refuses it.
  std::function<bool()> DropText;
  // Asked for each header button while painting: True leaves it out.
  std::function<bool(const QString& tag)> PreventButton;
  // Asked when the contextual menu is built: True disables Paste and Clear.
  std::function<bool()> PreventEdit;
};
