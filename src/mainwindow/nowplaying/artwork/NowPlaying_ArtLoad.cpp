// The pending track's picture on screen: the art file when it opens, else a stream's badge, the
// station's icon or the address placeholder; the reload after a late picture; the export.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "bridge/GlobalModule_iTunes.h"
#include "browser/SourceManager.h"
#include "controls/TrackInfoDisplay.h"
#include "core/BundlePictures.h"
#include "core/ImageFormatManager.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "core/Preferences.h"
#include "mainwindow/nowplaying/NowPlaying.h"
#include "mainwindow/nowplaying/artwork/ArtChoice.h"
#include "mainwindow/shared/AppShell.h"
#include "mainwindow/shared/PlayerNews.h"
#include "mainwindow/shared/PositionUpdate.h"
#include "mainwindow/shared/WindowServices.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/HeldFolder.h"
#include "platform/VarnoliteWindow.h"
#include "platform/WholeFileWrite.h"

namespace {

// The placeholder's address: grey, grown until it nearly fills the width or gets tall.
constexpr int kPlaceholderMargin = 80;
constexpr int kPlaceholderMaxTextHeight = 80;
constexpr int kPlaceholderBottom = 20;

void StampNow(const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

// An art file that is no picture is emptied, so the next look treats it as missing.
void Empty(const QString& path) { HeldFolder::ReplaceFile(path, QByteArray()); }

// The art file written to `target` as a whole or not at all: a file the dialog agreed to replace
// stays as it was when the copy fails. An empty or missing art file is no picture to export.
bool CopyArtFile(const QString& art, const QString& target) {
  if (art.isEmpty()) return false;
  QFile source(art);
  if (!source.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = source.readAll();
  if (bytes.isEmpty()) return false;
  return WholeFileWrite::Replace(target, bytes);
}

PicturePtr BundlePicture(const QString& name) {
  const BundlePictures::Entry* entry = BundlePictures::Find(name);
  return entry ? entry->accessor() : nullptr;
}

}  // namespace

void NowPlaying::RemoveShownArtwork() {
  trackView()->SetImage(nullptr);
  queLastFile.clear();
  iqueLastFileLength = 0;
}

void NowPlaying::LoadArtwork() {
  TrackInfoDisplay* view = trackView();
  // With no track shown the picture stays off, and the file it came from must not count as shown.
  RemoveShownArtwork();
  const auto dock = [this] {
    if (Preferences::DockArt) w.shell().UpdateDockIcon();
  };
  if (!GlobalModule::iTunesIsOpen() || DisplayingNoTrack()) {
    SetProgress(0);
    Q_EMIT news.PositionChanged({.redraw = PositionUpdate::Redraw::Now});
    return dock();
  }
  bCanExportArtwork = false;
  PicturePtr p;
  if (!que.file.isEmpty() && QFileInfo::exists(que.file)) {
    p = Picture::Load(que.file);
    if (p) {
      bCanExportArtwork = true;
      StampNow(que.file);
      p = ImagePlayUtilityLibrary::CopyPicture(p);
      // A single pixel is a placeholder some sources write, not artwork.
      if (p && p->Width() < 2 && p->Height() < 2) p = nullptr;
    }
    queLastFile = que.file;
    iqueLastFileLength = QFileInfo(que.file).size();
    if (!p)
      Empty(que.file);
    else
      sLastArtGeneric.clear();
  }
  if (!p) {
    queLastFile.clear();
    iqueLastFileLength = 0;
    QString key = QStringLiteral("generic");
    if (iTrackKind == 1) p = StreamArtwork(key);
    sLastArtGeneric = key;
  }
  view->SetImage(p);
  dock();
}

// A stream without its own picture: a station badge, the station's icon, or the placeholder.
PicturePtr NowPlaying::StreamArtwork(QString& key) {
  const ArtChoice::Logo logo = ArtChoice::StationLogo(que.title, isRadioParadise(), isSmoothJazz(), isSmoothLounge());
  if (!logo.picture.isEmpty()) {
    if (PicturePtr badge = BundlePicture(logo.picture)) {
      key = logo.key;
      return ImagePlayUtilityLibrary::CopyPicture(badge);
    }
  }
  if (pCurrentRadioIcon && (sCurrentRadioIcon.isEmpty() || sCurrentRadioIcon == sCurrentTrackID)) {
    // The browser's station picture belongs to the first track it is shown for.
    if (sCurrentRadioIcon.isEmpty()) sCurrentRadioIcon = sCurrentTrackID;
    key = QStringLiteral("radio:") + sCurrentRadioIcon;
    return pCurrentRadioIcon;
  }
  return StreamPlaceholder(key);
}

PicturePtr NowPlaying::StreamPlaceholder(QString& key) {
  PicturePtr p = ImagePlayUtilityLibrary::CopyPicture(BundlePicture(QStringLiteral("noart_internet")));
  const QString address = ArtChoice::ShortAddress(que.urlFinal);
  key = QStringLiteral("url:") + address;
  if (p && !address.isEmpty()) {
    Graphics& g = p->Surface();
    g.SetTextSize(1);
    g.SetBold(true);
    while (g.StringWidth(address) < p->Width() - kPlaceholderMargin && g.TextHeight() < kPlaceholderMaxTextHeight)
      g.SetTextSize(g.TextSize() + 1);
    g.SetForeColor(Color::Rgb(0x99, 0x99, 0x99));
    const int x = int(p->Width() / 2.0 - g.StringWidth(address) / 2.0);
    const double y = p->Height() - g.TextHeight() - kPlaceholderBottom + g.TextAscent();
    g.DrawString(address, x, y);
  }
  // In the theme's look, as the display's other no-artwork pictures.
  if (p) p = SourceManager::RenderNoArtImage(p);
  return p;
}

void NowPlaying::SetCurrentRadioIcon(const PicturePtr& icon) {
  pCurrentRadioIcon = icon;
  sCurrentRadioIcon.clear();
}

void NowPlaying::LoadArtworkWithFade(const PicturePtr&, bool skipLoad) {
  // No animation: the new picture is drawn fast at once and at full quality once the check runs.
  framePart.InitFastResize(QStringLiteral("trackView"));
  if (!skipLoad) LoadArtwork();
  SetProgress(0);
  CheckArtQuality();
}

void NowPlaying::ExportArtwork() {
  QString type;
  if (!que.file.isEmpty()) {
    QFile file(que.file);
    if (file.open(QIODevice::ReadOnly)) type = ImageFormatManager::DetermineType(file.read(32));
  }
  if (type.isEmpty()) type = QStringLiteral("pict");
  Dialogs::FileChoice choice;
  choice.save = true;
  choice.folder = QDir::home().filePath(QStringLiteral("Desktop"));
  choice.suggestedName = ArtChoice::ExportFileName(que.title, que.artist, que.album, type);
  choice.prompt = QStringLiteral("Chose a location to export the album art.");
  choice.sheetOf = &w.Window();
  const QString target = Dialogs::ChooseFile(choice);
  if (target.isEmpty()) return;
  if (!CopyArtFile(que.file, target)) Dialogs::MsgBox(QStringLiteral("Woops! Error occured during export."));
}
