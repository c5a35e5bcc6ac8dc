#pragma once
#include <QStringList>
#include <QWidget>

#include "lyrics/LyricsWindow.h"

// A window around a lyrics pane that is no main window: a plain widget for the pane's questions,
// and a recording of what the pane asks of the window's other parts, whose answers the test sets. A
// pane's tests stand on it without building the main window.
class FakeLyricsWindow : public LyricsWindow {
 public:
  explicit FakeLyricsWindow(QWidget& widget) : widget_(widget) {}

  // What the window's other parts answer.
  ShownTrack track;
  PlayedSoFar played;
  // False: the window went away, or the application began to quit, while the pane slid.
  bool animationCompletes = true;
  // What the pane asked, in order: "info button", "fetch(42 lyr)", "set(lyr)", "slide(1)", "align" ...
  QStringList calls;

  QWidget& Widget() override { return widget_; }
  void InfoButtonChanged() override { calls << QStringLiteral("info button"); }
  PlayedSoFar Position() override { return played; }
  ShownTrack Track() override { return track; }
  bool DisplayingNoTrack() override { return track.sCurrentTrackID.isEmpty(); }
  void FetchLongField(const QString& trackId, const QString& type) override {
    calls << QStringLiteral("fetch(%1 %2)").arg(trackId, type);
  }
  void SetLongField(const QString& type, const QVariant& value) override {
    calls << QStringLiteral("set(%1)").arg(type);
    if (type == QLatin1String("lyr")) track.lyrics = value;
    if (type == QLatin1String("des")) track.description = value;
  }
  void UpdatePlayerPositionTimer() override { calls << QStringLiteral("position timer"); }
  void BeginMouseDrag(Canvas*) override { calls << QStringLiteral("drag"); }
  bool AnimateInfoToggle(bool shown) override {
    calls << QStringLiteral("slide(%1)").arg(int(shown));
    return animationCompletes;
  }
  void AlignControls() override { calls << QStringLiteral("align"); }

 private:
  QWidget& widget_;
};
