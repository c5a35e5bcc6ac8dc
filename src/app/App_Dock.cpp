// The dock tile (the application's window icon) and the two store and share links.
#include "app/App.h"
#include "app/AppLinks.h"
#include "core/BrowserPreferences.h"
#include "core/Preferences.h"
#include "core/ServiceAddresses.h"
#include "platform/DockTile.h"
#include "platform/Graphics.h"

namespace {

// A null picture fails first, so its size is never read; a 0 by 300 picture fails as well.
bool IsUsable(const PicturePtr& p) { return p && p->Width() > 0 && p->Height() > 0; }

}  // namespace

void App::UpdateDockIcon() {
  // Event_CancelClose sets this flag; from then on the tile is left to Event_Close, which resets
  // it itself.
  if (isQuiting) return;
  DockTile& dock = DockItem();
  const auto reset = [&] {
    // Forgetting the clear makes the next drawn track lay down background and logo again.
    DockDidClear = false;
    dock.ResetIcon();
  };
  if (!Preferences::DockArt) return reset();
  Graphics* g = dock.Surface();
  if (!g) return reset();
  // A picture without pixels is no picture: there is nothing to fit into the square.
  const PicturePtr art = seams_.mainWindow->TrackViewImage();
  if (!IsUsable(art)) return reset();
  const int w = dock.Width(), h = dock.Height();
  // The logo layer is painted once after a reset; later tracks repaint only the square above it.
  if (!DockDidClear) {
    g->ClearRect(0, 0, w, h);
    const PicturePtr logo = seams_.look->DockLogo();
    if (IsUsable(logo)) g->DrawPicture(logo, 0, 0, w, h, 0, 0, logo->Width(), logo->Height());
    DockDidClear = true;
  }
  const DockTileLayout layout = LayoutDockTile(w, h, art->Width(), art->Height());
  g->SetForeColor(Color::Rgb(0, 0, 0));
  // Black covers what the previous picture left where the new one, of another shape, does not
  // reach.
  g->FillRect(layout.square.x(), layout.square.y(), layout.square.width(), layout.square.height());
  g->DrawPicture(art, layout.art.x(), layout.art.y(), layout.art.width(), layout.art.height(), 0, 0, art->Width(),
                 art->Height());
  dock.UpdateNow();
}

void App::LaunchMASReview() { seams_.desktop->OpenUrl(AppLinks::StoreReviewUrl()); }

// OpenWebPage shows a message if the link cannot be opened.
void App::ShareOnFacebook() { OpenWebPage(AppLinks::ShareUrl(ServiceAddresses::ProductWebPage)); }
