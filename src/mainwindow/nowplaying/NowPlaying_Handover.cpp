// The handover: the pending track's texts, rating and website line onto the display, in the
// middle of the animated change.
#include "controls/TrackInfoDisplay.h"
#include "core/AlbumArt_Cleanup.h"
#include "core/Preferences.h"
#include "core/TrackDisplayModule.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/nowplaying/WebsiteLine.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/PositionBarView.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Timer.h"
#include "tunemarks/TunemarkManager.h"

namespace {

// The display code of line n (0 to 3).
const QString& LineCode(int line) {
  static const QString* const kLines[] = {&TrackDisplayModule::sTrackLine1, &TrackDisplayModule::sTrackLine2,
                                          &TrackDisplayModule::sTrackLine3, &TrackDisplayModule::sTrackLine4};
  return *kLines[line];
}

constexpr int kWebsiteLine = 3;

}  // namespace

void NowPlaying::LoadFromQue(bool updateOnly) {
  peers.LoadExtendedInfoFromQue();
  Q_EMIT news.TrackHandedOver(StatusReply::LeadingNumber(que.rating),
                              (iTrackKind == 1 && isRadioParadise()) || que.ratingCalculated);

  TrackInfoDisplay* view = trackView();
  ShowWebsiteLine();
  if (view->Text(kWebsiteLine).isEmpty()) {
    QString field = GetFieldFromQue(LineCode(kWebsiteLine));
    if (Preferences::CleanTags) field = AlbumArt::CleanupField(field, false);
    view->SetText(kWebsiteLine, field);
  }
  const int lines = iTrackKind == 1 ? 3 : 4;
  for (int line = 0; line < lines; ++line) {
    QString field = GetFieldFromQue(LineCode(line));
    if (Preferences::CleanTags) field = AlbumArt::CleanupField(field, isTrackStream_UnknownSource());
    view->SetText(line, field);
  }
  if (updateOnly) {
    TunemarkManager::UpdateMostRecentEntry();
    return;
  }
  if (bReadyToLoadFromQue) TunemarkManager::AddRecent();
  // A picture shown without an art file is a stream's badge, icon or placeholder: it belongs to
  // that stream alone (a stream's own is put up at its track change), so the faces without a track
  // and a track without its art file yet must not keep it, though both "files" are empty.
  const bool streamPictureLeft = queLastFile.isEmpty() && iTrackKind != 1 && view->Image();
  if (que.file != queLastFile || streamPictureLeft) {
    // The new track's artwork is not the picture shown: wait for it with the busy indicator.
    SetProgress(-1);
    RemoveShownArtwork();
    tmrLocalArtLookup()->SetMode(Timer::ModeSingle);
  } else {
    SetProgress(0);
  }
  if (peers.PositionBar().followsPlayer) UpdatePlayerPosition(true);
  bReadyToLoadFromQue = false;
}

// Line 3 of a stream: the short web address of its station, linked to the station's page.
void NowPlaying::ShowWebsiteLine() {
  TrackInfoDisplay* view = trackView();
  QString text;
  if (!que.url.isEmpty()) {
    const WebsiteLine::Result site =
        WebsiteLine::Compute({que.url, que.urlPrevious, que.other, isRadioParadise(), isYourMacLife(), isSmoothJazz()});
    que.urlFinal = site.urlFinal;
    text = site.text;
  }
  if (text.endsWith(QLatin1Char('/'))) text.chop(1);
  view->SetText(kWebsiteLine, text);
  if (!text.isEmpty()) view->SetTextURL(kWebsiteLine, QStringLiteral("stream:"));
}
