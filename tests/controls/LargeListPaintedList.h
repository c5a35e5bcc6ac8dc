#pragma once
#include <QStringList>
#include <memory>

#include "FakeListDelegate.h"
#include "ScreenSurface.h"
#include "controls/LargeList.h"
#include "core/ColorScheme.h"

// A list control with its real painters, painted into images, that records its single-row repaints,
// whole repaints, marquee stops and events. The theme is set to plain colours a test can look for.
class LargeListPaintedList : public LargeList {
 public:
  static constexpr QRgb kBack = 0xFFFFFF;     // the list's background
  static constexpr QRgb kText = 0x000000;     // titles, icons' placeholder, arrow
  static constexpr QRgb kSubText = 0x808080;  // second texts, dividers, the launch caption
  static constexpr QRgb kTrack = 0x404040;    // the scroll bar's track line
  static constexpr QRgb kHighlight = 0xFF0000;

  LargeListPaintedList() {
    saved_ = Theme();
    ColorScheme::SidebarBackgroundLighter = Color::FromHex(kBack);
    ColorScheme::SidebarTitle = Color::FromHex(kText);
    ColorScheme::SidebarSubTitle = Color::FromHex(kSubText);
    ColorScheme::SidebarSubTitle2 = Color::FromHex(kTrack);
    ColorScheme::Title = Color::FromHex(kHighlight);
    ColorScheme::ThemeIsDark = false;
    fake.isKindDirectory = [](const QString& kind) { return kind != "sng" && kind != "url"; };
    fake.playerRunning = [] { return false; };
    SetDelegate(&fake);
    OpenControl();
    connect(this, &LargeList::DidDraw, [this] { ++didDraw; });
    connect(this, &LargeList::ButtonAction,
            [this](int row, const QString& type) { log << QStringLiteral("ButtonAction %1 %2").arg(row).arg(type); });
  }
  ~LargeListPaintedList() override { Restore(saved_); }

  using LargeList::HandleMouseDown;
  using LargeList::HandleMouseWheel;
  using LargeList::MouseInButton;

  FakeListDelegate fake;
  QStringList log;
  int didDraw = 0;

  // Paints the whole list into a surface of w x h points at a pixel multiple, as its paint event
  // would, with the base row height scaled to `rowHeight`.
  std::unique_ptr<ScreenSurface> Paint(int w, int h, int multiple = 1, int rowHeight = 24) {
    auto s = std::make_unique<ScreenSurface>(w, h, multiple);
    const int base = int((w + h) * 0.015);
    ScaleMultiplier = (rowHeight + 0.01) / base;
    retinaMultiple = multiple;
    Draw(s->g, -1, -1, -1, -1);
    s->painter.end();
    return s;
  }
  void AddRows(int count) {
    for (int i = 0; i < count; ++i) AddRow(QStringLiteral("row %1").arg(i));
  }

  void DrawItem(int row) override {
    log << QStringLiteral("draw %1").arg(row);
    LargeList::DrawItem(row);
  }
  void ClearTextScrollerTimer(int slot) override {
    log << QStringLiteral("clear %1").arg(slot);
    LargeList::ClearTextScrollerTimer(slot);
  }

 protected:
  void Refresh() override { log << QStringLiteral("refresh"); }
  void RefreshRect(const QRect&) override {}

 private:
  struct Saved {
    Color back, title, sub, sub2, highlight;
    bool dark;
  };
  static Saved Theme() {
    using namespace ColorScheme;
    return {SidebarBackgroundLighter, SidebarTitle, SidebarSubTitle, SidebarSubTitle2, Title, ThemeIsDark};
  }
  static void Restore(const Saved& s) {
    using namespace ColorScheme;
    SidebarBackgroundLighter = s.back, SidebarTitle = s.title, SidebarSubTitle = s.sub;
    SidebarSubTitle2 = s.sub2, Title = s.highlight, ThemeIsDark = s.dark;
  }
  Saved saved_;
};

// The colour of the point (x, y) of a surface: its top-left device pixel, without alpha.
inline QRgb At(const ScreenSurface& s, int x, int y) {
  const int m = int(s.image.devicePixelRatio());
  return s.image.pixel(x * m, y * m) & 0xFFFFFF;
}

// Whether any device pixel of the rectangle of points differs from `colour`.
inline bool AnyOther(const ScreenSurface& s, QRect points, QRgb colour) {
  const int m = int(s.image.devicePixelRatio());
  for (int y = points.top() * m; y < (points.bottom() + 1) * m; ++y) {
    for (int x = points.left() * m; x < (points.right() + 1) * m; ++x) {
      if ((s.image.pixel(x, y) & 0xFFFFFF) != colour) return true;
    }
  }
  return false;
}

// A picture of one plain colour.
inline PicturePtr Solid(int w, int h, QRgb colour) {
  PicturePtr p = Picture::Create(w, h);
  p->MutableImage().fill(QColor::fromRgb(colour));
  return p;
}
