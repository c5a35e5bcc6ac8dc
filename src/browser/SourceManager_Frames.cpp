// Cover frames and the player's resources folder.
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "bridge/iTunesAccessManager.h"
#include "browser/SourceManager.h"
#include "core/GlobalModule_Pictures.h"
#include "platform/Graphics.h"

namespace SourceManager {

// Shapes cover art and finds the folder that SourceManager_Genres.cpp searches for picture keys
// without a picture of their own. For rounding, the cover is copied, outlined and masked on a
// working picture, then drawn onto an alpha picture, so the caller's picture stays untouched; a
// 300 x 200 cover gets corners 200 across.
PicturePtr RoundFlatImage(const PicturePtr& picture) {
  if (!picture) return nullptr;
  const int w = picture->Width(), h = picture->Height();
  PicturePtr cover = GlobalModule::NewPictureSafe(w, h, 32);
  if (!cover) return nullptr;
  const int d = std::min(w, h);
  Graphics& g = cover->Surface();
  g.DrawPicture(picture, 0, 0, w, h, 0, 0, w, h);
  g.SetForeColor(Color::FromHex(0x000000));
  g.SetPenSize(2);
  g.DrawRoundRect(0, 0, w, h, d, d);
  g.End();
  // Black in the mask keeps the cover and white hides it, so the white fill must come before the
  // black shape.
  Graphics& m = cover->Mask()->Surface();
  m.SetForeColor(Color::FromHex(0xFFFFFF));
  m.FillRect(0, 0, w, h);
  m.SetForeColor(Color::FromHex(0x000000));
  m.FillRoundRect(0, 0, w, h, d, d);
  m.End();
  cover->Touch();
  PicturePtr result = Picture::CreateAlpha(w, h);
  if (!result) return nullptr;
  Graphics& r = result->Surface();
  r.DrawPicture(cover, 0, 0);
  r.End();
  return result;
}

PicturePtr BevelFlatImage(const PicturePtr& picture) { return picture; }

QString LocateiTunesAppResources() {
  const QString executable = iTunesAccessManager::LocateiTunesApp();
  if (executable.isEmpty()) return {};
  // The path of the executable's folder, so the check fails if that folder is gone.
  const QFileInfo app(QFileInfo(executable).absolutePath());
  if (!app.isDir()) return {};
  return QDir(app.absoluteFilePath()).filePath(QStringLiteral("Contents/Resources"));
}

}  // namespace SourceManager
