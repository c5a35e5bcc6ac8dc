#include "bridge/ScriptReplies.h"

#include "bridge/ReplyFields.h"
#include "core/TextHelpers.h"

namespace ScriptReplies {

namespace {
// These replies are a word or empty: a longer one is cut well before it becomes text.
constexpr qsizetype kWordLimit = 64;
QString Word(const ScriptReply& reply) { return ReplyFields::Decode(reply.text, "short reply", {.value = kWordLimit}); }
}  // namespace

bool RatingStored(const ScriptReply& reply) { return reply.answered && !Text::Equals(Word(reply), u"false"); }

bool LongFieldWritten(const ScriptReply& reply) { return reply.answered && reply.text.isEmpty(); }

bool AuthorizationGranted(const ScriptReply& reply) {
  return reply.answered && Text::Equals(Word(reply).trimmed(), u"true");
}

}  // namespace ScriptReplies
