// The Presentation pane's Empty Album Art section: the picture the display shows for a track
// without artwork, the built-in one ("Default") or the user's own ("Custom"), previewed here and
// taking effect on OK.
#include <QFileInfo>
#include <QSignalBlocker>

#include "core/BundlePictures.h"
#include "core/ImagePlayUtilityLibrary.h"
#include "core/Preferences.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "prefs/BlankArtReference.h"
#include "prefs/PrefsHost.h"
#include "prefs/winPreferences.h"

namespace {

const int kDefaultRow = 0;
const int kCustomRow = 2;

QString CouldNotRender(const QString& path) {
  return QStringLiteral("Sorry, couldn't render file \"%1\" into image.").arg(QFileInfo(path).fileName());
}

}  // namespace

void winPreferences::LoadBlankArt() {
  sBlankArtRef = Preferences::CustomBlankArtFileRef;
  bUseBlankArt = Preferences::UseCustomBlankArt;
  RenderPopBlank(true);
}

void winPreferences::SaveBlankArt(PrefsSaveMarks& marks) {
  // The file stays remembered, and offered as "Custom", while the built-in picture is in use.
  const bool placeholderChanged = Preferences::UseCustomBlankArt != bUseBlankArt ||
                                  (bUseBlankArt && Preferences::CustomBlankArtFileRef != sBlankArtRef);
  if (Preferences::CustomBlankArtFileRef != sBlankArtRef) Preferences::CustomBlankArtFileRef = sBlankArtRef;
  if (Preferences::UseCustomBlankArt != bUseBlankArt) {
    Preferences::UseCustomBlankArt = bUseBlankArt;
    // Only a display showing the no-artwork picture right now has anything to show anew.
    if (PrefsHost::Current().ShowsGenericArt()) marks.artworkReload = true;
  }
  // The display keeps its rendering of the no-artwork picture until its cache is dropped: without
  // this, the next track without artwork would still show the picture that was replaced. The
  // reload drops it anyway; otherwise drop it without redrawing what shows now.
  if (placeholderChanged && !marks.artworkReload) PrefsHost::Current().ClearDisplayCache();
}

void winPreferences::RenderPopBlank(bool reload) {
  PopupMenu* menu = popBlankArt();
  // The rows this rebuild selects are not the user's choice: with "Custom" still the last row the
  // change handler would take it for "Other..." and open the chooser again.
  const QSignalBlocker quiet(menu);
  menu->clear();
  menu->AddRow(QStringLiteral("Default"));
  menu->AddRow(QStringLiteral("-"));
  bool selected = false;
  if (sBlankArtRef.isEmpty()) {
    bUseBlankArt = false;
  } else {
    if (reload) {
      const QString file = BlankArtReference::Resolve(sBlankArtRef);
      const PicturePtr picture = file.isEmpty() ? nullptr : Picture::Load(file);
      if (!picture) bUseBlankArt = false;
      UpdateAlbumArtImage(picture);
    }
    menu->AddRow(QStringLiteral("Custom"));
    if (bUseBlankArt) {
      menu->SetListIndex(menu->count() - 1);
      selected = true;
    }
  }
  menu->AddRow(QStringLiteral("Other..."));
  if (!selected) {
    menu->SetListIndex(kDefaultRow);
    if (reload) UpdateAlbumArtImage(nullptr);
  }
}

void winPreferences::popBlankArt_Change(PopupMenu* menu) {
  if (bLoading) return;
  const int row = menu->ListIndex();
  // The last row first: without "Custom", row 2 is "Other...".
  if (row == menu->count() - 1) return ChooseBlankArt();
  if (row == kCustomRow) return UseRememberedBlankArt();
  if (row == kDefaultRow) {
    bUseBlankArt = false;
    UpdateAlbumArtImage(nullptr);
  }
}

void winPreferences::ChooseBlankArt() {
  Dialogs::FileChoice choice;
  choice.sheetOf = this;
  const QString path = Dialogs::ChooseFile(choice);
  if (path.isEmpty()) return RenderPopBlank(false);
  if (const PicturePtr picture = Picture::Load(path)) {
    UpdateAlbumArtImage(picture);
    sBlankArtRef = BlankArtReference::Make(path);
    bUseBlankArt = true;
    return RenderPopBlank(false);
  }
  Dialogs::MsgBox(CouldNotRender(path));
  // The earlier choice and its preview come back.
  RenderPopBlank(true);
}

void winPreferences::UseRememberedBlankArt() {
  const QString file = BlankArtReference::Resolve(sBlankArtRef);
  if (file.isEmpty()) {
    Dialogs::MsgBox(QStringLiteral("Sorry, couldn't locate file."));
    bUseBlankArt = false;
    const QSignalBlocker quiet(popBlankArt());
    popBlankArt()->SetListIndex(kDefaultRow);
    return;
  }
  if (const PicturePtr picture = Picture::Load(file)) {
    bUseBlankArt = true;
    return UpdateAlbumArtImage(picture);
  }
  Dialogs::MsgBox(CouldNotRender(file));
  bUseBlankArt = false;
  RenderPopBlank(true);
}

void winPreferences::UpdateAlbumArtImage(const PicturePtr& picture) {
  const PicturePtr source = picture ? picture : _x_MusicGenericBlack::MusicGenericBlack();
  Canvas* canvas = cBlankArtDisplay();
  if (!source) {
    pCustArt.reset();
  } else {
    const double m =
        BlankArtReference::PreviewFactor(canvas->width(), canvas->height(), source->Width(), source->Height());
    const PicturePtr normal = ImagePlayUtilityLibrary::Scale(source, m);
    PicturePtr twice = ImagePlayUtilityLibrary::Scale(source, 2 * m);
    pCustArt = normal ? Picture::CreateImageSet(normal->Width(), normal->Height(), normal, twice) : nullptr;
  }
  QWidget* header = canvas->parentWidget();
  if (canvas->isVisible() && header && header->isVisible()) canvas->repaint();
}

void winPreferences::cBlankArtDisplay_Paint(Canvas*, Graphics& g, const QList<QRect>&) {
  if (!pCustArt) return;
  const int x = int(g.Width() / 2.0 - pCustArt->Width() / 2.0);
  const int y = int(g.Height() / 2.0 - pCustArt->Height() / 2.0);
  g.DrawPicture(pCustArt, x, y);
}
