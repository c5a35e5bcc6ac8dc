#pragma once
#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include "browser/SourceManager.h"
#include "core/BundlePictures.h"
#include "core/ColorScheme.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"

// Each test starts with empty caches, a light theme, a stopped clock and the bundle's own
// pictures, except those a test puts in their place by name.
class SourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SourceManager::ClearCache();
    SourceManager::fGenreRoot.clear();
    savedDark_ = ColorScheme::ThemeIsDark;
    savedTitle_ = ColorScheme::Title;
    ColorScheme::ThemeIsDark = false;
    Clock::UseManualClock(true);
    SourceManager::SetPictureSource([this](const QString& name) -> PicturePtr {
      if (replaced_.contains(name)) return replaced_.value(name);
      const BundlePictures::Entry* entry = BundlePictures::Find(name);
      return entry ? entry->accessor() : nullptr;
    });
  }
  void TearDown() override {
    SourceManager::SetPictureSource({});
    SourceManager::ClearCache();
    SourceManager::fGenreRoot.clear();
    ColorScheme::ThemeIsDark = savedDark_;
    ColorScheme::Title = savedTitle_;
    Clock::UseManualClock(false);
  }

  // `name` gives this picture (none: the picture cannot be had) until the test ends.
  void Replace(const QString& name, PicturePtr picture) { replaced_.insert(name, std::move(picture)); }

  // Moves the stopped clock on by exactly n ticks (one step of AdvanceTicks may round).
  static void AdvanceExactly(qint64 n) {
    const qint64 until = Ticks() + n;
    while (Ticks() < until) Clock::AdvanceTicks(1);
  }

  // An opaque picture in one colour.
 public:
  static PicturePtr Solid(int w, int h, Color color) {
    PicturePtr p = Picture::Create(w, h);
    Graphics& g = p->Surface();
    g.SetForeColor(color);
    g.FillRect(0, 0, w, h);
    g.End();
    return p;
  }

 private:
  QHash<QString, PicturePtr> replaced_;
  bool savedDark_ = false;
  Color savedTitle_;
};
