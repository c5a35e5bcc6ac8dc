#include "bridge/ReplyFields.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/RepeatedFaultLog.h"

namespace ReplyFields {

namespace {

// Tags are short words; a '<' with no '>' this close after it is text.
constexpr qsizetype kLongestTag = 64;

// `length` made shorter so that the cut splits no character and no "&amp;" or "&lt;".
qsizetype CutPoint(const char* p, qsizetype length) {
  while (length > 0 && (static_cast<unsigned char>(p[length]) & 0xC0) == 0x80) --length;
  const qsizetype from = std::max<qsizetype>(0, length - 4);
  for (qsizetype i = length - 1; i >= from; --i) {
    if (p[i] == ';') break;
    if (p[i] == '&') return i;
  }
  return length;
}

// Walks the reply's values (the text between tags), copying it with the long ones cut.
class Cutter {
 public:
  Cutter(QByteArrayView reply, const Limits& limits) : reply_(reply), limits_(limits) {}

  void Run() {
    qsizetype valueStart = 0, at = 0;
    QByteArrayView tag;
    for (;;) {
      // (An empty reply may have no bytes at all, which memchr must not be handed even for none.)
      const auto* lt = at < reply_.size()
                           ? static_cast<const char*>(std::memchr(reply_.data() + at, '<', size_t(reply_.size() - at)))
                           : nullptr;
      const qsizetype valueEnd = lt ? lt - reply_.data() : reply_.size();
      const auto* gt =
          lt ? static_cast<const char*>(std::memchr(lt, '>', size_t(std::min(kLongestTag, reply_.size() - valueEnd))))
             : nullptr;
      if (lt && !gt) {
        at = valueEnd + 1;  // a lone '<': the value goes on past it
        continue;
      }
      if (valueEnd - valueStart > LimitOf(tag)) Cut(valueStart, valueEnd, tag);
      if (!lt) break;
      tag = reply_.sliced(valueEnd + 1, gt - lt - 1);
      at = valueStart = gt - reply_.data() + 1;
    }
  }

  bool Changed() const { return cuts_ > 0; }
  QByteArray Result() {
    out_.append(reply_.sliced(copied_));
    return out_;
  }
  int Cuts() const { return cuts_; }
  QByteArray FirstTag() const { return firstTag_; }
  qint64 FirstBytes() const { return firstBytes_; }
  qint64 FirstKept() const { return LimitOf(firstTag_); }

 private:
  qsizetype LimitOf(QByteArrayView tag) const {
    const bool wide = limits_.wideTag && tag.compare(QByteArrayView(limits_.wideTag), Qt::CaseInsensitive) == 0;
    return std::max<qsizetype>(wide ? limits_.wideValue : limits_.value, 1);
  }

  void Cut(qsizetype from, qsizetype to, QByteArrayView tag) {
    const qsizetype keep = CutPoint(reply_.data() + from, LimitOf(tag));
    out_.append(reply_.sliced(copied_, from + keep - copied_));
    copied_ = to;
    if (cuts_++ == 0) {
      firstTag_ = tag.toByteArray();
      firstBytes_ = to - from;
    }
  }

  QByteArrayView reply_;
  Limits limits_;
  QByteArray out_;
  qsizetype copied_ = 0;
  int cuts_ = 0;
  QByteArray firstTag_;
  qint64 firstBytes_ = 0;
};

// The log of cut replies, one for each kind of reply: the status of a song with an absurd name is
// cut at every poll, each second while it plays.
RepeatedFaultLog& CutLog(const char* what) {
  static QMutex mutex;
  static std::map<QByteArray, std::unique_ptr<RepeatedFaultLog>> logs;
  const QMutexLocker lock(&mutex);
  std::unique_ptr<RepeatedFaultLog>& log = logs[QByteArray(what)];
  if (!log) log = std::make_unique<RepeatedFaultLog>();
  return *log;
}

}  // namespace

Bounded Bound(const QByteArray& reply, const Limits& limits) {
  const qsizetype replyLimit = std::max<qsizetype>(limits.reply, 0);
  Bounded bounded;
  QByteArrayView whole(reply);
  if (whole.size() > replyLimit) whole = whole.first(replyLimit);
  Cutter cutter(whole, limits);
  cutter.Run();
  if (cutter.Changed()) {
    bounded.bytes = cutter.Result();
    bounded.note = QStringLiteral("a value of %1 bytes in <%2> cut to its first %3 bytes")
                       .arg(cutter.FirstBytes())
                       .arg(QString::fromUtf8(cutter.FirstTag()))
                       .arg(cutter.FirstKept());
    if (cutter.Cuts() > 1) bounded.note += QStringLiteral(", and %1 more values likewise").arg(cutter.Cuts() - 1);
  } else {
    bounded.bytes = whole.size() == reply.size() ? reply : whole.toByteArray();
  }
  if (whole.size() < reply.size()) {
    if (!bounded.note.isEmpty()) bounded.note += QStringLiteral("; ");
    bounded.note += QStringLiteral("the reply of %1 bytes read only to its first %2").arg(reply.size()).arg(replyLimit);
  }
  return bounded;
}

qsizetype KeptLength(QByteArrayView value, qsizetype limit) {
  if (value.size() <= limit) return value.size();
  return CutPoint(value.data(), std::max<qsizetype>(limit, 0));
}

QString Decode(const QByteArray& reply, const char* what, const Limits& limits) {
  // Nearly every reply is far below the limits: taken as it is, without a walk.
  if (reply.size() <= limits.value && reply.size() <= limits.reply) return QString::fromUtf8(reply);
  const Bounded bounded = Bound(reply, limits);
  if (!bounded.note.isEmpty()) {
    CutLog(what).Happened(QStringLiteral("The player's %1 was cut: %2").arg(QLatin1String(what), bounded.note));
  }
  return QString::fromUtf8(bounded.bytes);
}

}  // namespace ReplyFields
