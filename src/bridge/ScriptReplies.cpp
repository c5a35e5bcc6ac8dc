#include "bridge/ScriptReplies.h"

#include "core/TextHelpers.h"

namespace ScriptReplies {

bool RatingStored(const ScriptReply& reply) {
  return reply.answered && !Text::Equals(QString::fromUtf8(reply.text), u"false");
}

bool LongFieldWritten(const ScriptReply& reply) { return reply.answered && reply.text.isEmpty(); }

bool AuthorizationGranted(const ScriptReply& reply) {
  return reply.answered && Text::Equals(QString::fromUtf8(reply.text).trimmed(), u"true");
}

}  // namespace ScriptReplies
