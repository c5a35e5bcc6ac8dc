#include "mainwindow/nowplaying/VirtualDJ.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

#include "bridge/GlobalModule_iTunes.h"
#include "bridge/PlayerActionQueue.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "core/AlbumArt_Cleanup.h"
#include "core/Preferences.h"
#include "core/TextHelpers.h"
#include "mainwindow/nowplaying/StatusReply.h"
#include "mainwindow/nowplaying/VirtualDJTimer.h"
#include "mainwindow/shared/NowPlayingState.h"
#include "platform/Clock.h"
#include "platform/ScriptRunner.h"
#include "platform/Speech.h"

namespace VirtualDJ {

namespace {

// Less than 11 s after the last announcement a new track only waits in the backlog.
constexpr qint64 kRecentTicks = 660;

int Number(const QVariant& value) { return int(std::trunc(StatusReply::LeadingNumber(value.toString()))); }

bool BacklogHolds(const QString& title) {
  const QString cleaned = AlbumArt::CleanupField(title, false);
  for (const QString& t : lastTitle)
    if (Text::Equals(t, cleaned) || Text::Equals(t, title)) return true;
  return false;
}

QString Opening(int heard, int r) {
  if (heard >= 1) {
    static const char* const kAfterHeard[] = {" Now we're listening to;", " Now here's;", " Here is;", " Here's;",
                                              "and now we have;"};
    return QString::fromLatin1(kAfterHeard[std::clamp(r, 0, 4)]);
  }
  if (r == 0) return QStringLiteral(" Here is;");
  if (r == 2) return QStringLiteral(" and here is;");
  return QString();
}

}  // namespace

QString CleanInput(const QString& text, bool forTitle) {
  QString out = Text::ReplaceAll(text, QStringLiteral(" w/ "), QStringLiteral(" with "));
  out = Text::ReplaceAll(out, QStringLiteral("(w/ "), QStringLiteral("(with "));
  out.replace(QStringLiteral(" ft. "), QStringLiteral(" featuring "));  // this spelling only
  out = Text::ReplaceAll(out, QStringLiteral("(ft. "), QStringLiteral("(featuring "));
  out = Text::ReplaceAll(out, QStringLiteral("(feat. "), QStringLiteral("(featuring "));
  out = Text::ReplaceAll(out, QStringLiteral("(f. "), QStringLiteral("(featuring "));
  out = Text::ReplaceAll(out, QStringLiteral(" f. "), QStringLiteral(" featuring "));
  out = Text::ReplaceAll(out, QStringLiteral(" f/ "), QStringLiteral(" featuring "));
  if (forTitle)
    out = Text::ReplaceAll(out, QStringLiteral(" / "),
                           QStringLiteral(" [[slnc 60]][[emph +]]slash[[emph -]][[slnc 60]] "));
  else
    out.replace(QLatin1Char('/'), QStringLiteral(" and "));
  return out.replace(QLatin1Char(','), QStringLiteral("[[slnc 60]]"));
}

void RenderVolumeList() {
  static constexpr std::pair<int, int> kAnchors[] = {{0, 0},   {3, 1},   {4, 7},   {5, 14},  {6, 26},  {9, 34},
                                                     {12, 41}, {17, 50}, {22, 57}, {28, 64}, {30, 71}, {38, 76},
                                                     {48, 80}, {58, 85}, {75, 90}, {87, 94}, {97, 98}, {100, 100}};
  iVolumeList.fill(0);
  for (size_t a = 0; a + 1 < std::size(kAnchors); ++a) {
    const auto [x0, y0] = kAnchors[a];
    const auto [x1, y1] = kAnchors[a + 1];
    iVolumeList[size_t(x0)] = y0;
    for (int i = x0 + 1; i < x1; ++i) {
      const double r = double(i - x0) / double(x1 - x0);
      iVolumeList[size_t(i)] = int(std::trunc(y1 * r + y0 * (1 - r)));
    }
  }
  iVolumeList[100] = 100;
}

QString LoudnessText(int tableValue) {
  const int hundredths = std::max(0, tableValue) * 2;
  QString text = QString::number(hundredths / 100);
  const int fraction = hundredths % 100;
  if (fraction % 10 != 0)
    text += QStringLiteral(".%1").arg(fraction, 2, 10, QLatin1Char('0'));
  else if (fraction != 0)
    text += QStringLiteral(".%1").arg(fraction / 10);
  return text;
}

QString BuildAnnouncement(const QStringList& titles, const QStringList& artists, int opening, QString& artistCheck) {
  const qsizetype heard = titles.size() - 1;
  QStringList words;
  if (heard >= 1) {
    words << (heard == 1 ? QStringLiteral("We just heard;") : QStringLiteral("We heard;"))
          << CleanInput(titles[0], true);
    if (!artists[0].isEmpty()) words << QStringLiteral(", by:") << CleanInput(artists[0], false);
    words << QStringLiteral(".");
  }
  if (heard >= 2) words << QStringLiteral("followed by:") << CleanInput(titles[1], true) << QStringLiteral(".");
  if (heard >= 3) words << QStringLiteral("and then:") << CleanInput(titles[2], true) << QStringLiteral(".");
  if (const QString open = Opening(int(heard), opening); !open.isEmpty()) words << open;
  words << CleanInput(titles.last(), true);
  const QString current = artists.last();
  if (!current.isEmpty() && !Text::Equals(current, artistCheck) && (heard == 0 || !Text::Equals(current, artists[0])))
    words << QStringLiteral(", by:") << CleanInput(current, false);
  artistCheck = current;
  QString text = words.join(QLatin1Char(' '));
  while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
  return text;
}

void Clear() {
  lastTitle.clear();
  lastArtist.clear();
}

void Announce(const NowPlayingState& track, const std::function<bool()>& isAd) {
  Speech::Instance().Speak(QStringLiteral("."));
  QString title = track.que.title, artist = track.que.artist;
  if (Preferences::CleanTags) {
    title = AlbumArt::CleanupField(title, false);
    artist = AlbumArt::CleanupField(artist, false);
  }
  if (track.iTrackKind == 1) {
    if (title.isEmpty() || artist.isEmpty()) return;
    if (Preferences::VirtualDJnoads && isAd()) return;
  }
  const qsizetype count = lastTitle.size();
  const qint64 now = Ticks();
  // Our tick count starts with the program, not with the machine: no call yet is not a recent one.
  const bool recent = lastAnnounceTicks != 0 && now - lastAnnounceTicks < kRecentTicks;
  lastAnnounceTicks = now;
  if (recent && count > 0) return;
  if (Preferences::VirtualDJbacklog > 0 && BacklogHolds(track.que.title)) return;
  lastTitle.append(title);
  lastArtist.append(artist);
  if (recent) return;
  const qsizetype heard = lastTitle.size() - 1;
  if (FirstAnnounce) {
    FirstAnnounce = false;
    return;
  }
  if (heard < Preferences::VirtualDJbacklog) return;
  const int opening = OpeningPicker ? OpeningPicker() : int(QRandomGenerator::global()->bounded(5));
  const QString text = BuildAnnouncement(lastTitle, lastArtist, opening, lastArtistCheck);
  Clear();
  AnnounceManual(text, -1);
}

namespace {

// An announcement waiting for the player's volume and its fade down: another is dropped meanwhile,
// as one is while a fade back is pending.
bool& Preparing() {
  static bool preparing = false;
  return preparing;
}

// The rest of an announcement once the player's volume (empty when unknown) is read and it is
// faded down.
void SpeakFadedDown(const QString& text, int volumeMode, const QString& volume) {
  double base = 100;
  if (!volume.isEmpty()) {
    vTargetVolume = volume;
    base = StatusReply::LeadingNumber(volume);
  }
  if (!bVolumeListLoaded) {
    bVolumeListLoaded = true;
    RenderVolumeList();
  }
  double level = double(Preferences::VirtualDJvolume);
  if (volumeMode >= 1)
    level = volumeMode;
  else if (Preferences::VirtualDJrelativevolume || volumeMode == -2)
    level = base;
  const int index = int(std::trunc(std::clamp(level, 0.0, 100.0)));
  Speech::Instance().Speak(QStringLiteral("[[volm ") + LoudnessText(iVolumeList[size_t(index)]) + QStringLiteral("]]") +
                           text);
  StopRestoreTimer();
  tmr = new VirtualDJTimer;
}

// The volume is read and the fade down asked for in one turn of the player's queue, without
// holding the window; the speech starts when both are done.
QCoro::Task<> FadeDownAndSpeak(QString text, int volumeMode) {
  Preparing() = true;
  QString volume;
  if (GlobalModule::iTunesIsOpen() && GlobalModule::iTunesResponsive && !PlayerActionQueue::Refusing()) {
    const PlayerActionQueue::Turn turn = co_await PlayerActionQueue::WaitTurn();
    const ScriptReply current = co_await PlayerActionQueue::Send(_x_DoGetVolume);
    volume = QString::fromUtf8(current.text).trimmed();
    co_await PlayerActionQueue::Send(_x_DoVolumeFade, ScriptArguments::FadeDown());
  }
  Preparing() = false;
  SpeakFadedDown(text, volumeMode, volume);
}

}  // namespace

void AnnounceManual(const QString& text, int volumeMode) {
  if (Number(vTargetVolume) > 0 || Preparing()) return;
  vTargetVolume = -1;
  FadeDownAndSpeak(text, volumeMode);  // runs on by itself; its task is not kept
}

void StopRestoreTimer() {
  if (!tmr) return;
  tmr->SetMode(Timer::ModeOff);
  // The timer may be the one whose action runs right now.
  tmr->deleteLater();
  tmr = nullptr;
}

void RestoreVolumeAtQuit() {
  if (!tmr) return;
  if (Number(vTargetVolume) >= 0 && !vTargetVolume.toString().isEmpty() && GlobalModule::iTunesIsOpen()) {
    // Sent as the program ends, so waited for, but briefly: a player that stopped before the
    // status poll found it out would hold the quit for the whole time limit, and the desktop that
    // asked the program to end, and the caches saved after this step, would wait that long.
    const int limit = ScriptRunner::TimeoutMs();
    const auto restore = qScopeGuard([limit] { ScriptRunner::SetTimeoutMs(limit); });
    ScriptRunner::SetTimeoutMs(std::min(limit, kQuitWaitMs));
    _x_DoVolumeFade.WithReply(ScriptArguments::FadeBack(vTargetVolume.toString()));
  }
  vTargetVolume = -1;
  StopRestoreTimer();
}

}  // namespace VirtualDJ
