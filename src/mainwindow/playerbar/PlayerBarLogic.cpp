#include "mainwindow/playerbar/PlayerBarLogic.h"

#include <QRegularExpression>
#include <cmath>

#include "bridge/ScriptArguments.h"

namespace PlayerBarLogic {

int BezelBeforeAction(int code, bool isPlaying) {
  switch (code) {
    case kPlayPause: return isPlaying ? 1 : 5;
    case kNext:
    case kSkipForward: return 3;
    case kPrevious:
    case kSkipBack: return 4;
    case kVolumeUp:
    case kVolumeDown: return 6;
    default: return 0;
  }
}

int TransitionOverrideFor(int code) {
  if (code == kNext) return 400;
  if (code == kPrevious) return 500;
  return 0;
}

bool IsVolumeAction(int code) { return code == kVolumeUp || code == kVolumeDown; }

std::optional<double> ReplyNumber(const QString& text) {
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
  return qint64(std::trunc(*value));
}

int RatingMenuIndex(int rating) {
  const int r = (rating / 10) * 10;
  for (int n = 5; n > 0; --n) {
    if (r >= n * 20) return n;
  }
  return 0;
}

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

}  // namespace PlayerBarLogic
