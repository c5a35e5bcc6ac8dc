// The list's finished button and marker pictures: made once per icon size, so that painting a row
// only scales them into place.
#include "controls/LargeList.h"
#include "controls/LargeListPictureGeometry.h"
#include "controls/LargeListPictures.h"
#include "core/ColorScheme.h"
#include "core/GlobalModule_System.h"

namespace {

bool KioskModeOn() { return GlobalModule::KioskModeQuery && GlobalModule::KioskModeQuery(); }

}  // namespace

void LargeList::DrawCheckCaches(int size) {
  const bool kiosk = KioskModeOn();
  LargeListPictureGeometry::CacheCheck check;
  check.size = size;
  check.lastSize = lastCacheIconSize;
  check.fastResize = FastResize;
  check.kiosk = kiosk;
  check.lastKiosk = LastDrawWasKiosk;
  check.hasPlaceholder = pNoIcon != nullptr;
  if (!LargeListPictureGeometry::CacheIsStale(check)) return;
  lastCacheIconSize = size;
  LastDrawWasKiosk = kiosk;
  RebuildButtonPictures(size, kiosk, LargeListPictures::Art::Bundle());
}

void LargeList::RebuildButtonPictures(int size, bool kiosk, const LargeListPictures::Art& art) {
  using namespace LargeListPictures;
  pNoIcon = NoIcon(size, ColorScheme::SidebarTitle, art.MissingIconFor(size));
  pButtonGradientOverlay = Sheen(size);
  const PicturePtr& sheen = pButtonGradientOverlay;
  const int b = LargeListPictureGeometry::ButtonEdge(size);

  const PicturePtr outline = OutlineHeart(art.heartOutline);
  pButtonFavoriteAdd = HeartButton(b, art.heartAdd, art.heart, outline, 0.35, nullptr);
  pButtonFavoriteAddDown = HeartButton(b, art.heartAdd, art.heart, outline, 0.15, sheen);
  pButtonFavoriteRemove = HeartButton(b, art.heartRemove, art.heart, outline, 0.35, nullptr);
  pButtonFavoriteRemoveDown = HeartButton(b, art.heartRemove, art.heart, outline, 0.15, sheen);

  const PicturePtr add = kiosk ? PlusSymbol() : GearSymbol(art.gear);
  pButtonAdd = CircularButton(b, add, kButtonMaskGrey, nullptr);
  pButtonAddDark = CircularButton(b, add, kButtonDarkMaskGrey, sheen);
  const PicturePtr remove = MinusSymbol();
  pButtonRemove = CircularButton(b, remove, kButtonMaskGrey, nullptr);
  pButtonRemoveDark = CircularButton(b, remove, kButtonDarkMaskGrey, sheen);

  const PlayButtons play = MakePlayButtons(b, PlaySymbol(art.play), sheen);
  pButtonPlay = play.plain;
  pButtonPlayDark = play.dark;
}

void LargeList::CheckUnplayedGraphic() {
  // Made once: the dot has the same colours in every theme.
  if (!pUnplayed) pUnplayed = LargeListPictures::UnplayedDot();
}

PicturePtr LargeList::GetHighlightGradient(int width, int height) {
  return LargeListPictures::HighlightGradient(width, height, ColorScheme::ThemeIsDark);
}

void LargeList::DrawCircleOutline(Graphics& g) { LargeListPictures::DrawCircleOutline(g); }
