// The main window's lyrics pane: the handlers of the pane and of its splitter.
#include "lyrics/LyricsPane.h"

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/iTunesAccessManager.h"
#include "core/Preferences.h"
#include "core/ShellState.h"
#include "lyrics/LyricsPaneLogic.h"
#include "lyrics/cLyricsView.h"

namespace {
const QString kLyrics = QStringLiteral("lyr");
const QString kDescription = QStringLiteral("des");
}  // namespace

// Only a library file's lyrics can be written back, so other kinds refuse drops and edits; with
// no track on display there is nothing to write to.
bool LyricsPane::cLyrics_DropText(cLyricsView* control) { return w.Track().iTrackKind != 0 || w.DisplayingNoTrack(); }

bool LyricsPane::cLyrics_PreventEdit(cLyricsView* control) { return w.Track().iTrackKind != 0; }

bool LyricsPane::cLyricsResize_MouseDown(Canvas* control, int x, int y) {
  w.BeginMouseDrag(control);
  return false;
}

// The splitter is an invisible strip.
void LyricsPane::cLyricsResize_Paint(Canvas* control, Graphics& g, const QList<QRect>& areas) {}

void LyricsPane::ToggleInfo(const QString& type, bool reload, bool animated) {
  const std::optional<LyricsPaneLogic::Toggle> decided =
      LyricsPaneLogic::DecideToggle({type, reload, Preferences::ShowInfo, Preferences::TrackInfoType,
                                     ShellState::KioskMode, Preferences::KioskAllowInfo});
  if (!decided) return;
  const auto [show, t] = *decided;
  const LyricsWindow::ShownTrack track = w.Track();
  if (!t.isEmpty() && show && !w.DisplayingNoTrack() && GlobalModule::iTunesIsOpen() &&
      iTunesAccessManager::CanAccess(QString())) {
    if ((t == kLyrics && track.lyrics.isNull()) || (t == kDescription && track.description.isNull()))
      lyricsView()->EmptyMessage = QStringLiteral("Loading...");
  }
  // The opening pane shows "Loading..." while it slides in.
  if (animated && !reload && !w.AnimateInfoToggle(show)) return;
  Preferences::ShowInfo = show;
  w.InfoButtonChanged();
  w.AlignControls();
  if (t.isEmpty()) return;
  Preferences::TrackInfoType = t;
  if (show) {
    FetchIfMissing(t);
    LoadExtendedInfoFromQue();
  }
  lyricsView()->ReDraw();
}

void LyricsPane::FetchIfMissing(const QString& type) {
  if (w.DisplayingNoTrack() || !GlobalModule::iTunesIsOpen() || !GlobalModule::iTunesResponsive) return;
  const LyricsWindow::ShownTrack track = w.Track();
  const bool missing =
      (type == kLyrics && track.lyrics.isNull()) || (type == kDescription && track.description.isNull());
  if (missing) w.FetchLongField(track.sCurrentTrackID, type);
}

// The menu's lyrics and description items switch the pane without animating it.
void LyricsPane::ShowLyrics() { ToggleInfo(kLyrics, false, false); }

void LyricsPane::ShowDescription() { ToggleInfo(kDescription, false, false); }

void LyricsPane::LoadExtendedInfoFromQue() {
  const LyricsWindow::ShownTrack track = w.Track();
  const LyricsPaneLogic::ViewContent content = LyricsPaneLogic::Content(
      {Preferences::TrackInfoType, w.DisplayingNoTrack(), int(track.iTrackKind), ShellState::KioskMode,
       Preferences::KaraokeMode, track.lyrics, track.description, track.other});
  cLyricsView* view = lyricsView();
  if (content.apply) {
    view->KaraokeMode = content.karaoke;
    view->EmptyMessage = content.emptyMessage;
    view->SetText(content.text);
  }
  view->ReDraw();
}

void LyricsPane::ToggleKaraokeMode() {
  Preferences::KaraokeMode = !Preferences::KaraokeMode;
  w.UpdatePlayerPositionTimer();
  lyricsView()->KaraokeMode = Preferences::KaraokeMode;
  lyricsView()->ReDraw();
}

void LyricsPane::UpdateLyricsScrollIfNeeded() {
  if (!Preferences::KaraokeMode) return;
  cLyricsView* view = lyricsView();
  if (LyricsPaneLogic::HeldByHand(view->LastManualScrollTime(), view->TimeSinceManualScroll())) return;
  // A stream or a track of unknown length has no share played: the view stays as it is.
  const LyricsWindow::PlayedSoFar played = w.Position();
  const std::optional<double> p = LyricsPaneLogic::KaraokeProgress(played.position, played.duration);
  if (!p) return;
  const bool moved = view->playbackProgress != *p;
  view->playbackProgress = *p;
  view->SetScroll(*p);
  // The lit lines follow the progress even while the text fits and does not scroll.
  if (moved && view->isVisible() && view->KaraokeMode) view->update();
}
