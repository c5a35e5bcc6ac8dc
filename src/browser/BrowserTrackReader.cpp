#include "browser/BrowserTrackReader.h"

#include <algorithm>

#include "browser/BrowserKinds.h"

BrowserTrackReader::BrowserTrackReader(const PiecedBytes& reply, const BrowserReplyRows::PlaylistRules& rules)
    : titles_(reply, BrowserKinds::kSong),
      trackIDs_(reply, QLatin1StringView("trackid")),
      entryIDs_(reply, QLatin1StringView("id")),
      notes_(reply, QLatin1StringView("sub")),
      enabled_(reply, QLatin1StringView("enabled")),
      fresh_(reply, QLatin1StringView("new")),
      rules_(rules),
      count_(titles_.Count()),
      // Unplayed marks only when the reply gave one per title; otherwise they could land on the wrong rows.
      useUnplayed_(count_ > 0 && fresh_.Count() == count_),
      songKind_(BrowserKinds::kSong),
      addButton_(BrowserKinds::kButtonAdd) {}

qsizetype BrowserTrackReader::Read(std::vector<BrowserRowRecord>& rows, qsizetype most) {
  const qsizetype n = std::min(most, count_ - read_);
  for (qsizetype i = 0; i < n; ++i) {
    BrowserRowRecord row;
    row.title = titles_.NextText();
    row.kind = songKind_;
    row.tag = trackIDs_.NextText();
    row.tag2 = entryIDs_.NextText();
    // A note past the end of a short column stays null, as a padded value always has.
    if (const QByteArrayView note = notes_.Next(); !note.isNull()) row.note = sharedNotes_.Get(QString::fromUtf8(note));
    // Rows that would show no secondary text get a blank one, so that the list keeps the room for
    // it under every title alike.
    if (rules_.infoUnderTitle && row.note.isEmpty()) row.note = sharedNotes_.Get(u" ");
    // Playing and adding send the track's id back: a row without one offers neither.
    const bool hasID = !row.tag.isEmpty();
    row.buttonPlay = rules_.playButton && hasID;
    if (rules_.addButton && hasID) row.buttonAdd = addButton_;
    const QByteArrayView unplayed = fresh_.Next();
    if (useUnplayed_) row.unplayed = BrowserKinds::IsFlagSetUtf8(unplayed);
    row.checked = BrowserKinds::IsFlagSetUtf8(enabled_.Next());
    rows.push_back(std::move(row));
  }
  read_ += std::max<qsizetype>(n, 0);
  return std::max<qsizetype>(n, 0);
}
