#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The lyrics pane's decisions as plain functions of the settings and the track on display.
namespace LyricsPaneLogic {

// What a show/hide/switch/reload request does: nothing at all, or the pane's new shown state and
// the field type to use (empty: the pane was hidden by a toggle and keeps its type).
struct Toggle {
  bool show = false;
  QString type;
};
struct ToggleInputs {
  QString infoType;  // asked for: "lyr", "des" or empty for a toggle or a reload
  bool reload = false;
  bool showInfo = false;  // the pane is shown
  QString trackInfoType;  // the type the pane is set to
  bool kiosk = false;
  bool kioskAllowInfo = false;
};
// None when the request changes nothing (the type asked for is the one set, shown or not).
std::optional<Toggle> DecideToggle(const ToggleInputs& in);

// What the view gets for the pending track.
struct ViewContent {
  bool apply = false;  // false for a type other than lyrics or description: the view keeps its text
  bool karaoke = false;
  QString emptyMessage;
  QString text;
};
struct TrackInputs {
  QString trackInfoType;
  bool displayingNoTrack = true;
  int trackKind = 0;  // 0 library, 1 stream, 2 audio CD, 3 shared library
  bool kiosk = false;
  bool karaokeSetting = false;
  QVariant lyrics;  // null while not read; "[err]" when the read failed
  QVariant description;
  QString note;  // the track's note text, shown for a stream without a description
};
ViewContent Content(const TrackInputs& in);

// The karaoke share of the track played, or none when it cannot be had (a stream, no length).
std::optional<double> KaraokeProgress(double position, double duration);

// The view was scrolled by hand within the last 300 ticks (a record of 0 means never).
bool HeldByHand(qint64 lastManualScroll, qint64 sinceManualScroll);

// Whether the pane withholds a header button: "clr" for any track not of the player's library,
// "ggl" unless lyrics of a shown track are on, "wiki" unless a shown track's description is on.
bool PreventButton(const QString& tag, bool displayingNoTrack, const QString& trackInfoType, int trackKind);

// The field a write-back goes to, "lyr" or "des", from the pane's type; none for any other
// value (the setting is loaded unchecked, and no other field may be written from the pane).
std::optional<QString> WritableField(const QString& trackInfoType);
// "lyrics" or "description", for the questions.
QString FieldNoun(const QString& field);

// Dropped or pasted text replaces the shown text only after a question, unless the user said
// not to ask, the pane is empty, or the text is the same but for letter case.
bool AskBeforeOverwrite(bool askSetting, const QString& shownText, const QString& newText);

// The encyclopedia menu's rows for a song: one per non-empty title, artist and album.
struct LinkRow {
  QString text;
  QString tag;
  QString subject;  // what the article is looked up by
};
QList<LinkRow> WikiRows(const QString& title, const QString& artist, const QString& album);

}  // namespace LyricsPaneLogic
