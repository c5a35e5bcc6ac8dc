/*
 * Holds the pane's choices without touching settings, view or player: callers pass in the current
 * values and apply the result themselves. LyricsPane::ToggleInfo acts on DecideToggle and then
 * fills the view from Content, while the karaoke tick asks HeldByHand before KaraokeProgress. For
 * a write-back, WritableField picks the field first, and the questions take their noun from it.
 */
#include "lyrics/LyricsPaneLogic.h"

#include <cmath>

namespace LyricsPaneLogic {

namespace {
constexpr qint64 kManualHoldTicks = 300;
const QString kError = QStringLiteral("[err]");

bool Is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
}  // namespace

std::optional<Toggle> DecideToggle(const ToggleInputs& in) {
  Toggle t{in.showInfo, in.infoType};
  if (in.kiosk && !in.kioskAllowInfo) {
    t.show = false;
  } else if (t.type.isEmpty()) {
    // An empty type means toggle or reload. Toggling a hidden pane shows it with the set type;
    // toggling a shown one leaves the type empty, which makes ToggleInfo stop before it stores a
    // type. A reload takes the set type and leaves the shown state alone.
    if (!in.showInfo || in.reload) t.type = in.trackInfoType;
    if (!in.reload) t.show = !in.showInfo;
  } else if (t.type.compare(in.trackInfoType, Qt::CaseInsensitive) == 0) {
    return std::nullopt;
  } else {
    t.show = true;
  }
  return t;
}

ViewContent Content(const TrackInputs& in) {
  ViewContent c;
  QString note;
  if (!in.displayingNoTrack)
    note = in.trackKind == 0 && !in.kiosk ? QStringLiteral("\nDrop Text Here to Add") : QStringLiteral(" Available");
  if (Is(in.trackInfoType, "lyr")) {
    c.apply = true;
    c.karaoke = in.karaokeSetting;
    // A null value becomes an empty string here, so a field not yet read gets the same message as
    // an empty one.
    const QString lyrics = in.lyrics.toString();
    // The marker selects a message and leaves the text empty, so it is never shown as lyrics.
    if (lyrics == kError) {
      c.emptyMessage = QStringLiteral("(Error Loading Lyrics)");
    } else {
      c.emptyMessage = QStringLiteral("No Lyrics") + note;
      c.text = lyrics;
    }
  } else if (Is(in.trackInfoType, "des")) {
    c.apply = true;
    const QString description = in.description.toString();
    if (description == kError) {
      c.emptyMessage = QStringLiteral("(Error Loading Description)");
    } else {
      c.emptyMessage = QStringLiteral("No Description") + note;
      c.text = description.isEmpty() && in.trackKind == 1 ? in.note : description;
    }
  }
  return c;
}

std::optional<double> KaraokeProgress(double position, double duration) {
  // Written as a negation so that a NaN duration is refused along with zero and negative ones.
  if (!(duration > 0)) return std::nullopt;
  const double p = position / duration;
  if (!std::isfinite(p)) return std::nullopt;
  // Not clamped: 30 of 120 gives 0.25, and a position past the end gives more than 1.
  return p;
}

bool HeldByHand(qint64 lastManualScroll, qint64 sinceManualScroll) {
  return lastManualScroll != 0 && sinceManualScroll <= kManualHoldTicks;
}

bool PreventButton(const QString& tag, bool displayingNoTrack, const QString& trackInfoType, int trackKind) {
  if (Is(tag, "clr")) return trackKind != 0;
  // Lyrics and description exclude each other, so at most one of ggl and wiki is allowed at a
  // time.
  if (Is(tag, "ggl")) return displayingNoTrack || !Is(trackInfoType, "lyr");
  if (Is(tag, "wiki")) return displayingNoTrack || !Is(trackInfoType, "des");
  return false;
}

std::optional<QString> WritableField(const QString& trackInfoType) {
  // Returns the fixed lower-case name, not the setting's own spelling: "LYR" is written back as
  // "lyr".
  if (Is(trackInfoType, "lyr")) return QStringLiteral("lyr");
  if (Is(trackInfoType, "des")) return QStringLiteral("des");
  return std::nullopt;
}

QString FieldNoun(const QString& field) {
  return Is(field, "des") ? QStringLiteral("description") : QStringLiteral("lyrics");
}

bool AskBeforeOverwrite(bool askSetting, const QString& shownText, const QString& newText) {
  // Replacing "Hello" with "HELLO" goes ahead without a question, as does filling an empty pane.
  return askSetting && !shownText.isEmpty() && shownText.compare(newText, Qt::CaseInsensitive) != 0;
}

QList<LinkRow> WikiRows(const QString& title, const QString& artist, const QString& album) {
  QList<LinkRow> rows;
  // Skipped fields leave no gap: without a title the artist is row 0. PopUpWikiMenu stores these
  // positions in its menu items and looks the subject up by them, so it must use the same list for
  // both.
  if (!title.isEmpty()) rows.append({QStringLiteral("Wikipedia: Title"), QStringLiteral("wiki_song"), title});
  if (!artist.isEmpty()) rows.append({QStringLiteral("Wikipedia: Artist"), QStringLiteral("wiki_art"), artist});
  if (!album.isEmpty()) rows.append({QStringLiteral("Wikipedia: Album"), QStringLiteral("wiki_alb"), album});
  return rows;
}

}  // namespace LyricsPaneLogic
