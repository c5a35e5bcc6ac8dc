// The Presentation pane's group headers: a grey title bar with rounded upper corners and the
// section's title, and two side lines fading out downwards, drawn once into the header's backdrop.
#include <algorithm>

#include "core/GlobalModule_Pictures.h"
#include "core/ImagePlayEffectsLibrary.h"
#include "core/RetinaSupport.h"
#include "platform/Graphics.h"
#include "prefs/winPreferences.h"

namespace {

QString GroupTitle(int index) {
  switch (index) {
    case 1:
      return QStringLiteral("Empty Album Art");
    case 2:
      return QStringLiteral("Track Tags");
    case 3:
      return QStringLiteral("Transitions");
    default:
      return {};
  }
}

}  // namespace

PicturePtr winPreferences::GroupHeaderBackdrop(int width, int height, int multiple, const QString& title) {
  const int s = multiple, w = s * width, h = s * height, bar = 18 * s;
  PicturePtr picture = GlobalModule::NewPictureSafe(w, h, 32);
  if (!picture) return nullptr;
  const Color line = Color::FromHex(0x979797);
  Graphics& colour = picture->Surface();
  colour.SetForeColor(line);
  colour.FillRect(0, 0, w, h);
  // 18 pixels, not 18 points: at twice the size the ramp covers the upper half of the bar.
  colour.DrawPicture(ImagePlayEffectsLibrary::GradientWipe(w, 18, true, {Color::FromHex(0xC4C4C4), line}), 0, 0);

  Graphics& mask = picture->Mask()->Surface();
  mask.SetForeColor(Color::FromHex(0xFFFFFF));
  mask.FillRect(0, 0, w, h);
  mask.SetForeColor(Color::FromHex(0x000000));
  mask.FillRoundRect(0, 0, w, bar, bar, bar);
  mask.FillRect(0, bar / 2, w, bar / 2);
  if (h > bar) {
    const PicturePtr fade =
        ImagePlayEffectsLibrary::GradientWipe(1, h - bar, true, {Color::FromHex(0x000000), Color::FromHex(0xFFFFFF)});
    mask.DrawPicture(fade, 0, bar);
    mask.DrawPicture(fade, w - 1, bar);
  }

  colour.SetTextSize(11 * s);
  colour.SetForeColor(Color::FromHex(0xFFFFFF));
  const int x = int(w - colour.StringWidth(title)) / 2;
  const int y = int(colour.TextAscent() + (bar - colour.TextHeight()) / 2);
  colour.DrawString(title, x, y);
  picture->SetPixelRatio(s);
  return picture;
}

void winPreferences::cGroupHeader_Paint(prefs::cGroupHeader* header, Graphics& g, const QList<QRect>&) {
  if (header->Backdrop) return;
  // Never below twice the size, so the bar stays smooth wherever the window is moved.
  const int s = std::max(2, RetinaSupport::GetRetinaMultiple(g));
  header->Backdrop = GroupHeaderBackdrop(header->width(), header->height(), s, GroupTitle(header->Index()));
  header->update();
}
