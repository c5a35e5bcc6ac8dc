// The list's finished button and marker pictures: made once per icon size, so that painting a row
// only scales them into place.
#include <algorithm>

#include "controls/LargeList.h"
#include "controls/LargeListPictureGeometry.h"
#include "controls/LargeListPictures.h"
#include "core/ColorScheme.h"
#include "core/ShellState.h"

// Builds the placeholder, sheen and button pictures for one icon size and keeps the finished sets
// for reuse. A paint goes through DrawCheckCaches, which takes a set from ButtonPicturesFor when
// its own pictures are stale and copies it into the control's picture fields. ButtonPicturesFor
// searches buttonSets_ by size, kiosk mode and placeholder colour, and builds a set only when none
// matches. PrepareButtonPictures fills the same store ahead of a paint without touching the fields
// in use.
struct LargeList::ButtonPictureSet {
  int size = 0;
  bool kiosk = false;
  Color placeholderColour;
  PicturePtr noIcon, sheen;
  PicturePtr favoriteAdd, favoriteAddDown, favoriteRemove, favoriteRemoveDown;
  PicturePtr add, addDark, remove, removeDark, play, playDark;
};

namespace {

// A few sizes cover a list's usual life: the home list's, a long list's, the grid's.
constexpr size_t kKeptButtonSets = 4;

// The placeholder and sheen are made at the full icon size, the buttons at the smaller or equal
// edge that ButtonEdge derives from it.
LargeList::ButtonPictureSet MakeButtonPictures(int size, bool kiosk, Color placeholderColour,
                                               const LargeListPictures::Art& art) {
  using namespace LargeListPictures;
  LargeList::ButtonPictureSet set;
  set.size = size;
  set.kiosk = kiosk;
  set.placeholderColour = placeholderColour;
  set.noIcon = NoIcon(size, placeholderColour, art.MissingIconFor(size));
  set.sheen = Sheen(size);
  const int b = LargeListPictureGeometry::ButtonEdge(size);

  const PicturePtr outline = OutlineHeart(art.heartOutline);
  set.favoriteAdd = HeartButton(b, art.heartAdd, art.heart, outline, 0.35, nullptr);
  set.favoriteAddDown = HeartButton(b, art.heartAdd, art.heart, outline, 0.15, set.sheen);
  set.favoriteRemove = HeartButton(b, art.heartRemove, art.heart, outline, 0.35, nullptr);
  set.favoriteRemoveDown = HeartButton(b, art.heartRemove, art.heart, outline, 0.15, set.sheen);

  // The add button's symbol depends on kiosk mode, so a set made for one mode cannot serve the
  // other.
  const PicturePtr add = kiosk ? PlusSymbol() : GearSymbol(art.gear);
  set.add = CircularButton(b, add, kButtonMaskGrey, nullptr);
  set.addDark = CircularButton(b, add, kButtonDarkMaskGrey, set.sheen);
  const PicturePtr remove = MinusSymbol();
  set.remove = CircularButton(b, remove, kButtonMaskGrey, nullptr);
  set.removeDark = CircularButton(b, remove, kButtonDarkMaskGrey, set.sheen);

  const PlayButtons play = MakePlayButtons(b, PlaySymbol(art.play), set.sheen);
  set.play = play.plain;
  set.playDark = play.dark;
  return set;
}

}  // namespace

void LargeList::DrawCheckCaches(int size) {
  const bool kiosk = ShellState::KioskMode;
  LargeListPictureGeometry::CacheCheck check;
  check.size = size;
  check.lastSize = lastCacheIconSize;
  check.fastResize = FastResize;
  check.kiosk = kiosk;
  check.lastKiosk = LastDrawWasKiosk;
  // ClearCache nulls pNoIcon, and a set that failed leaves it null, so this tells the check that
  // there is nothing to draw with yet.
  check.hasPlaceholder = pNoIcon != nullptr;
  if (!LargeListPictureGeometry::CacheIsStale(check)) return;
  lastCacheIconSize = size;
  LastDrawWasKiosk = kiosk;
  // The local pointer keeps the set alive while its pictures are copied, even when it was not
  // stored.
  const std::shared_ptr<const ButtonPictureSet> set = ButtonPicturesFor(size, kiosk);
  pNoIcon = set->noIcon;
  pButtonGradientOverlay = set->sheen;
  pButtonFavoriteAdd = set->favoriteAdd;
  pButtonFavoriteAddDown = set->favoriteAddDown;
  pButtonFavoriteRemove = set->favoriteRemove;
  pButtonFavoriteRemoveDown = set->favoriteRemoveDown;
  pButtonAdd = set->add;
  pButtonAddDark = set->addDark;
  pButtonRemove = set->remove;
  pButtonRemoveDark = set->removeDark;
  pButtonPlay = set->play;
  pButtonPlayDark = set->playDark;
}

std::shared_ptr<const LargeList::ButtonPictureSet> LargeList::ButtonPicturesFor(int size, bool kiosk) {
  const Color colour = ColorScheme::SidebarTitle;
  for (const std::shared_ptr<const ButtonPictureSet>& set : buttonSets_) {
    if (set->size == size && set->kiosk == kiosk && set->placeholderColour == colour) return set;
  }
  auto set = std::make_shared<const ButtonPictureSet>(
      MakeButtonPictures(size, kiosk, colour, LargeListPictures::Art::Bundle()));
  // A set that could not be made whole (too large a size) is tried again at the next paint.
  if (!set->noIcon) return set;
  // New sets go in front and a match does not move its set, so the oldest made is dropped, however
  // recently it was used: after sizes 40, 60, 80 and 100, making 120 drops 40.
  buttonSets_.insert(buttonSets_.begin(), set);
  if (buttonSets_.size() > kKeptButtonSets) buttonSets_.pop_back();
  return set;
}

// Matches on the same three values as ButtonPicturesFor but builds nothing; the two must stay in
// step.
bool LargeList::ButtonPicturesMadeFor(int size) const {
  const bool kiosk = ShellState::KioskMode;
  return std::any_of(buttonSets_.begin(), buttonSets_.end(), [&](const auto& set) {
    return set->size == size && set->kiosk == kiosk && set->placeholderColour == ColorScheme::SidebarTitle;
  });
}

// The result is dropped because the stored set is what counts: the next DrawCheckCaches at this
// size finds it. NextIconSize gives 0 when no size is known, which is turned away here.
void LargeList::PrepareButtonPictures(int size) {
  if (size < 1 || size == lastCacheIconSize) return;
  ButtonPicturesFor(size, ShellState::KioskMode);
}

// ClearCache leaves pUnplayed alone, so the dot survives a cleared cache.
void LargeList::CheckUnplayedGraphic() {
  // Made once: the dot has the same colours in every theme.
  if (!pUnplayed) pUnplayed = LargeListPictures::UnplayedDot();
}

// The theme is read at the call, so a gradient the caller keeps does not follow a later theme
// change.
PicturePtr LargeList::GetHighlightGradient(int width, int height) {
  return LargeListPictures::HighlightGradient(width, height, ColorScheme::ThemeIsDark);
}

void LargeList::DrawCircleOutline(Graphics& g) { LargeListPictures::DrawCircleOutline(g); }
