// Fuzzes the bounds on the player's replies: whatever the reply and the limits, nothing crashes, the
// bounded reply is no longer than the reply nor its limit, it is the reply itself when nothing was
// cut (and says so), bounding it again cuts nothing more, a cut splits no character of a reply that
// was whole UTF-8, and a value's kept length stays within its limit and splits no escape.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bridge/ReplyFields.h"

namespace {

// A broken expectation names its line, so that a failing input tells at once which one it broke.
// (__builtin_LINE, which both compilers have, is the caller's line; std::source_location is not
// in every clang that builds the fuzzers.)
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: expectation broken\n", __FILE__, line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
  }();
  (void)quiet;
  if (size < 3) return 0;
  // The first bytes choose small limits, so that short inputs reach every cut: a value's limit, the
  // whole reply's, and whether one tag's values may run wider.
  ReplyFields::Limits limits;
  limits.value = qsizetype(data[0] % 64);
  limits.reply = data[1] == 255 ? ReplyFields::kReplyLimit : qsizetype(data[1]) * 8;
  const bool wide = data[2] % 2 == 1;
  if (wide) {
    limits.wideTag = "nam";
    limits.wideValue = qsizetype(data[2] / 2);
  }
  const QByteArray reply(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

  const ReplyFields::Bounded bounded = ReplyFields::Bound(reply, limits);
  Check(bounded.bytes.size() <= reply.size() && bounded.bytes.size() <= std::max<qsizetype>(limits.reply, 0));
  Check(bounded.note.isEmpty() == (bounded.bytes == reply));
  if (QByteArrayView(reply).isValidUtf8() && reply.size() <= limits.reply) {
    Check(QByteArrayView(bounded.bytes).isValidUtf8());
  }
  // With one limit for every value, what was cut is within it: a second pass changes nothing. (A
  // wide tag's values are judged by the tag before them, which a cut may change.)
  if (!wide) {
    const ReplyFields::Bounded again = ReplyFields::Bound(bounded.bytes, limits);
    Check(again.bytes == bounded.bytes && again.note.isEmpty());
  }
  (void)ReplyFields::Decode(reply, "fuzzed reply", limits);

  const qsizetype limit = limits.value;
  const qsizetype kept = ReplyFields::KeptLength(reply, limit);
  Check(kept >= 0 && kept <= reply.size());
  if (reply.size() <= limit) {
    Check(kept == reply.size());
  } else {
    Check(kept <= limit);
    // The cut goes through no "&lt;" or "&amp;" of the value.
    for (const QByteArrayView escape : {QByteArrayView("&lt;"), QByteArrayView("&amp;")}) {
      for (qsizetype at = std::max<qsizetype>(0, kept - escape.size() + 1); at < kept; ++at) {
        Check(!QByteArrayView(reply).sliced(at).startsWith(escape));
      }
    }
  }
  return 0;
}
