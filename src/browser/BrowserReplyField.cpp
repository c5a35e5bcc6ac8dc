#include "browser/BrowserReplyField.h"

#include <QDebug>
#include <algorithm>
#include <utility>
#include <vector>

#include "bridge/ReplyFields.h"
#include "browser/BrowserKinds.h"

namespace {

const QByteArrayView kSeparator(BrowserKinds::kListSeparator.data(), BrowserKinds::kListSeparator.size());

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// `bytes` begins with `ascii`, ASCII letter case ignored. Tags and the markup around them are
// ASCII; a byte of a multi-byte UTF-8 character is never one of them, so no character is cut.
bool StartsWithNoCase(QByteArrayView bytes, QByteArrayView ascii) {
  if (bytes.size() < ascii.size()) return false;
  for (qsizetype i = 0; i < ascii.size(); ++i) {
    if (AsciiLower(bytes[i]) != AsciiLower(ascii[i])) return false;
  }
  return true;
}

// `candidate` is "<" + `slash` + `name` + ">", the name's letter case ignored.
bool IsTag(QByteArrayView candidate, QByteArrayView slash, QByteArrayView name) {
  return candidate.size() == slash.size() + name.size() + 2 && candidate.front() == '<' && candidate.back() == '>' &&
         StartsWithNoCase(candidate.sliced(1), slash) && StartsWithNoCase(candidate.sliced(1 + slash.size()), name);
}

// Where "<" + `slash` + `tag` + ">" first begins at or after `from`; -1 when nowhere. Each piece is
// searched where it lies; only a tag that runs on into the next piece is copied to be read.
qsizetype FindTag(const PiecedBytes& text, qsizetype from, QByteArrayView slash, QLatin1StringView tag) {
  const QByteArrayView name(tag.data(), tag.size());
  const qsizetype length = slash.size() + name.size() + 2;
  QByteArray scratch;
  qsizetype pieceStart = 0;
  for (const QByteArray& piece : text.Pieces()) {
    const QByteArrayView bytes(piece);
    const qsizetype offset = std::max<qsizetype>(0, from - pieceStart);
    for (qsizetype at = offset < bytes.size() ? bytes.indexOf('<', offset) : -1; at >= 0;
         at = bytes.indexOf('<', at + 1)) {
      const QByteArrayView candidate =
          at + length <= bytes.size() ? bytes.sliced(at, length) : text.Slice(pieceStart + at, length, scratch);
      if (IsTag(candidate, slash, name)) return pieceStart + at;
    }
    pieceStart += bytes.size();
  }
  return -1;
}

// Moves `piece` (which begins at `pieceStart`) on to the piece that holds position `at`.
void MoveToPieceOf(const std::vector<QByteArray>& pieces, qsizetype at, size_t& piece, qsizetype& pieceStart) {
  while (piece + 1 < pieces.size() && pieceStart + pieces[piece].size() <= at) pieceStart += pieces[piece++].size();
}

// The stop of the conversion running on this thread, if any (StopScope).
thread_local const std::atomic<bool>* threadStop = nullptr;

}  // namespace

BrowserReplyField::StopScope::StopScope(const std::atomic<bool>* stop) : outer_(threadStop) { threadStop = stop; }
BrowserReplyField::StopScope::~StopScope() { threadStop = outer_; }

bool BrowserReplyField::Stopped() { return threadStop && threadStop->load(std::memory_order_relaxed); }

BrowserReplyField::BrowserReplyField(const PiecedBytes& reply, QLatin1StringView tag) : tag_(tag.data(), tag.size()) {
  const qsizetype openAt = FindTag(reply, 0, {}, tag);
  if (openAt < 0) return;
  const qsizetype valueAt = openAt + tag.size() + 2;
  const qsizetype closeAt = FindTag(reply, valueAt, "/", tag);
  if (closeAt < 0) return;
  reply_ = reply;
  at_ = valueAt;
  end_ = closeAt;
  more_ = end_ > at_;
  if (more_) FollowPosition();
}

void BrowserReplyField::FollowPosition() {
  const std::vector<QByteArray>& pieces = reply_.Pieces();
  MoveToPieceOf(pieces, at_, piece_, pieceStart_);
  const QByteArrayView bytes(pieces[piece_]);
  window_ = bytes.sliced(at_ - pieceStart_, std::min(end_, pieceStart_ + bytes.size()) - at_);
}

qsizetype BrowserReplyField::SeparatorFrom(qsizetype from) const { return reply_.IndexOf(kSeparator, from, end_); }

qsizetype BrowserReplyField::Count() const {
  if (!more_ || Stopped()) return 0;
  qsizetype count = 1;
  for (qsizetype at = SeparatorFrom(at_); at >= 0; at = SeparatorFrom(at + kSeparator.size())) ++count;
  return count;
}

qsizetype BrowserReplyField::TextUnits() const {
  if (!more_ || Stopped()) return 0;
  // A character takes one unit per byte that starts it, two when it lies beyond the 16-bit range
  // (a four-byte sequence); continuation bytes take none. The separators are ASCII.
  qsizetype units = 0;
  reply_.ForEachPart(at_, end_ - at_, [&units](QByteArrayView part) {
    for (const char c : part) {
      const auto byte = uchar(c);
      if ((byte & 0xC0) != 0x80) ++units;
      if (byte >= 0xF0) ++units;
    }
  });
  return units - (Count() - 1) * kSeparator.size();
}

QByteArrayView BrowserReplyField::Next() {
  const QByteArrayView item = NextWhole();
  const qsizetype kept = ReplyFields::KeptLength(item, ReplyFields::kLineLimit);
  if (kept == item.size()) return item;
  TellCut(item.size());
  return item.first(kept);
}

void BrowserReplyField::TellCut(qsizetype bytes) {
  if (std::exchange(cutTold_, true)) return;
  qWarning().noquote() << QStringLiteral(
                              "The player's list was cut: an item of %1 bytes in <%2> cut to its first %3 bytes")
                              .arg(bytes)
                              .arg(QString::fromLatin1(tag_))
                              .arg(ReplyFields::kLineLimit);
}

QByteArrayView BrowserReplyField::NextWhole() {
  if (Stopped()) more_ = false;
  if (!more_) return {};
  // Most items and the separator after them lie in the piece being read: a view into it.
  if (const qsizetype found = window_.indexOf(kSeparator); found >= 0) {
    const QByteArrayView item = window_.first(found);
    at_ += found + kSeparator.size();
    window_ = window_.sliced(found + kSeparator.size());
    if (window_.isEmpty() && at_ < end_) FollowPosition();
    return item;
  }
  if (at_ + window_.size() == end_) {
    more_ = false;
    at_ = end_;
    return std::exchange(window_, QByteArrayView());
  }
  // The item, or the separator after it, runs on past the piece's end.
  const qsizetype separator = SeparatorFrom(at_);
  const QByteArrayView item = reply_.Slice(at_, (separator < 0 ? end_ : separator) - at_, scratch_);
  if (separator < 0) {
    more_ = false;
    at_ = end_;
    window_ = QByteArrayView();
    return item;
  }
  at_ = separator + kSeparator.size();
  FollowPosition();
  return item;
}
