#include "controls/TextFit.h"

#include <QString>
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/Graphics.h"

namespace TextFit {

namespace {

int Search(Graphics& g, int height) {
  int size = 1;
  g.SetTextSize(size);
  while (g.TextHeight() < height && size < kMaxFittedTextSize) g.SetTextSize(++size);
  if (g.TextHeight() > height) size = std::max(1, size - 1);
  return size;
}

}  // namespace

int FitTextSizeToHeight(Graphics* g, int height) {
  if (!g) return 0;
  // The line height at one probe size stands for the surface's resolution, which the font's size
  // in pixels depends on and which Graphics keeps to itself.
  g->SetTextSize(100);
  using Key = std::tuple<QString, bool, bool, double, int>;  // font, bold, italic, probe, height
  static std::map<Key, int> fitted;
  const Key key{g->TextFont(), g->Bold(), g->Italic(), g->TextHeight(), height};
  auto known = fitted.find(key);
  if (known == fitted.end()) known = fitted.emplace(key, Search(*g, height)).first;
  g->SetTextSize(known->second);
  return known->second;
}

}  // namespace TextFit
