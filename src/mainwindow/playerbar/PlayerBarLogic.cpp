/*
 * Turns plain values into the player bar's decisions, keeping no state of its own between calls.
 * Reply texts pass through one number reader, and ReplyInteger builds on it; a text that can't be
 * read gives an empty optional, so callers can tell it from a real zero. The remaining functions
 * map codes, modes and slider values to small numbers or texts, and build the contextual menu from
 * a snapshot of the window's state.
 */
#include "mainwindow/playerbar/PlayerBarLogic.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "bridge/ScriptArguments.h"

namespace PlayerBarLogic {

// `isPlaying` is the state before the action goes out, so a playing track shows the pause bezel
// (1).
int BezelBeforeAction(int code, bool isPlaying) {
  switch (code) {
    case kPlayPause:
      return isPlaying ? 1 : 5;
    case kNext:
    case kSkipForward:
      return 3;
    case kPrevious:
    case kSkipBack:
      return 4;
    case kVolumeUp:
    case kVolumeDown:
      return 6;
    default:
      return 0;
  }
}

int TransitionOverrideFor(int code) {
  if (code == kNext) return 400;
  if (code == kPrevious) return 500;
  return 0;
}

bool IsVolumeAction(int code) { return code == kVolumeUp || code == kVolumeDown; }

std::optional<double> ReplyNumber(const QString& text) {
  // Anchored at the start only, so trailing text is ignored: "3 of 12" reads as 3. Exponents
  // aren't matched, so "1e5" reads as 1.
  static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)))"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = m.captured(1).toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<qint64> ReplyInteger(const QString& text) {
  const std::optional<double> value = ReplyNumber(text);
  // Far beyond any volume or position: not a number the player meant.
  if (!value || std::fabs(*value) > 1e15) return std::nullopt;
  // Truncation goes toward zero, so "-0.5" becomes 0 and passes a caller's test for negatives. The
  // limit above keeps the cast within qint64.
  return qint64(std::trunc(*value));
}

int RatingMenuIndex(int rating) {
  const int r = (rating / 10) * 10;
  // The highest threshold reached wins: 59 becomes 50, misses 60 and meets 40, giving 2.
  for (int n = 5; n > 0; --n) {
    if (r >= n * 20) return n;
  }
  return 0;
}

// The condition covers both ends: 2 and any negative mode go to 0.
int NextLoopMode(int mode) { return mode + 1 > 2 || mode < 0 ? 0 : mode + 1; }

std::optional<int> LoopModeFromReply(const QString& loop) {
  if (loop == QLatin1String("off")) return 0;
  if (loop == QLatin1String("all")) return 1;
  if (loop == QLatin1String("one")) return 2;
  return std::nullopt;
}

QVariantList RepeatArgument(int mode, const QString& playlistId) {
  if (mode >= 0 && mode <= 2) return ScriptArguments::SetRepeat(mode, playlistId);
  return {QVariant(QLatin1Char(' ') + playlistId)};
}

int VolumeBand(int sliderValue) {
  if (sliderValue == 100) return 0;
  // The slider runs upside down: 49 is volume 51 and gives 100, while 50 is volume 50 and gives
  // 50.
  return sliderValue < 50 ? 100 : 50;
}

std::optional<qint64> SeekSecond(int x, int sliderMinX, int sliderMaxX, double duration) {
  if (sliderMaxX == sliderMinX) return std::nullopt;
  // Dividing as doubles keeps the fraction: x 150 on a slider from 100 to 300 is 0.25, or second
  // 60 of 240.
  const double share = std::clamp(double(x - sliderMinX) / double(sliderMaxX - sliderMinX), 0.0, 1.0);
  return qint64(share * duration);
}

QString TrackCountText(const QString& reply, qint64 countType, bool isStream) {
  QString text = reply;
  text.replace(QLatin1String(" - "), QLatin1String(" "));
  // Only the album count tells a single or a stream by "0 of 0".
  if (countType == 1 && text == QLatin1String("0 of 0"))
    return isStream ? QStringLiteral("Stream") : QStringLiteral("Single");
  if (text.isEmpty()) return QStringLiteral("--");
  return text;
}

namespace {

MenuItem Item(const QString& text, MenuItem::Command command, bool checked = false) {
  return MenuItem{text, command, checked, {}};
}
MenuItem Divider() { return Item(QStringLiteral("-"), MenuItem::Separator); }

}  // namespace

QList<MenuItem> ContextualMenuItems(const MenuState& s) {
  QList<MenuItem> items;
  if (!s.kioskMode) {
    if (s.shuffleEnabled || s.loopEnabled) {
      if (s.shuffleEnabled) items << Item(QStringLiteral("Shuffle"), MenuItem::Shuffle, s.shuffleMode);
      if (s.loopEnabled) {
        MenuItem repeat = Item(QStringLiteral("Repeat"), MenuItem::Repeat);
        repeat.children << Item(QStringLiteral("Off"), MenuItem::RepeatOff, s.loopMode == 0)
                        << Item(QStringLiteral("All"), MenuItem::RepeatAll, s.loopMode == 1)
                        << Item(QStringLiteral("One"), MenuItem::RepeatOne, s.loopMode == 2);
        items << repeat;
      }
      // Added only after a shuffle or repeat item, so the menu never opens with a divider.
      items << Divider();
    }
    // The label follows what is displayed and the check mark follows the setting, so the two can
    // differ.
    items << Item(s.displayFullscreen ? QStringLiteral("Exit Fullscreen") : QStringLiteral("Enter Fullscreen"),
                  MenuItem::Fullscreen, s.fullscreenSetting)
          << Item(s.showInfo ? QStringLiteral("Hide Info") : QStringLiteral("Show Info"), MenuItem::Info)
          << Item(s.browserOpen ? QStringLiteral("Hide Browser") : QStringLiteral("Show Browser"), MenuItem::Browser)
          << Divider();
  }
  items << Item(s.kioskMode ? QStringLiteral("Exit Kiosk...") : QStringLiteral("Enter Kiosk..."), MenuItem::Kiosk)
        << Item(QStringLiteral("Preferences..."), MenuItem::Preferences);
  if (!s.kioskMode) items << Divider() << Item(QStringLiteral("Quit"), MenuItem::Quit);
  return items;
}

}  // namespace PlayerBarLogic
