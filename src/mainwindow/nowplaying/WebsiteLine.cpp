/*
 * Finds the text in stages, each tried only while the ones before left it empty: a host-like word
 * of the address, one from the note, the bare address, then a noted station's own. A text once
 * found may give way to a fixed station address or take the note's capitals, and a playlist name
 * is dropped at the end.
 */
#include "mainwindow/nowplaying/WebsiteLine.h"

#include <QStringList>

#include "core/ServiceAddresses.h"
#include "core/TextHelpers.h"

namespace WebsiteLine {

namespace {

QString RemoveFirstPart(const QString& text, QStringView part) {
  const int at = Text::InStr(text, part);
  return at == 0 ? text : text.left(at - 1) + text.mid(at - 1 + part.size());
}

QString FirstHostWord(const QString& text) {
  for (const QString& word : text.split(QLatin1Char(' ')))
    if (LooksLikeHost(word)) return word;
  return QString();
}

// The note's own capitalisation of the words it shares with the website text.
QString CapitalisedAsNote(QString text, const QString& note) {
  // Matches inside longer words count too: the note "Jazz FM" turns "jazzfm.com" into
  // "JazzFM.com".
  for (const QString& word : note.split(QLatin1Char(' ')))
    if (!word.isEmpty()) text = Text::ReplaceAll(text, word, word);
  return text;
}

}  // namespace

bool LooksLikeHost(const QString& word) {
  if (!word.contains(QLatin1Char('.'))) return false;
  // Nothing is cut off the word first, so an ending such as "com/live" or "com:8000" fails the
  // letter test below.
  const QString last = word.section(QLatin1Char('.'), -1);
  if (last.size() < 2) return false;
  for (QChar c : last)
    if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
      return false;
  return true;
}

Result Compute(const Input& in) {
  Result r;
  const QString bare = RemoveFirstPart(RemoveFirstPart(in.url, u"http://"), u"www.");
  r.urlFinal = in.url;
  if (!ServiceAddresses::RelayStreamHost.isEmpty() &&
      Text::Equals(Text::NthField(r.urlFinal, u"/", 1), ServiceAddresses::RelayStreamHost))
    r.urlFinal = in.urlPrevious;
  r.text = FirstHostWord(bare);
  if (r.text.isEmpty()) r.text = FirstHostWord(in.other);
  if (r.text.isEmpty()) r.text = bare;
  if (r.text.isEmpty() && !ServiceAddresses::NotedStationName.isEmpty() &&
      Text::Contains(in.other, ServiceAddresses::NotedStationName))
    r.text = ServiceAddresses::NotedStationWebAddress;
  // An empty text stays empty even for the stations with a fixed address; of the flags, the first
  // one set wins.
  if (!r.text.isEmpty()) {
    if (in.feedStation)
      r.text = ServiceAddresses::FeedStationWebAddress;
    else if (in.show)
      r.text = ServiceAddresses::ShowWebAddress;
    else if (in.smoothStation)
      r.text = ServiceAddresses::SmoothStationWebAddress;
    else
      r.text = CapitalisedAsNote(r.text, in.other);
  }
  // Comes last so that it catches the text whichever stage supplied it; urlFinal is kept.
  if (Text::EndsWith(r.text, u".pls")) r.text.clear();
  return r;
}

}  // namespace WebsiteLine
