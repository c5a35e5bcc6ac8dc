#pragma once
#include "platform/ScriptRunner.h"

// Readings of the replies whose callers must not take a failed run for success.
namespace ScriptReplies {

// DoSetRating: stored unless the player said "false" (any letter case) or did not answer at all.
bool RatingStored(const ScriptReply& reply);
// DoSetLongField: written only when the player answered with the empty text.
bool LongFieldWritten(const ScriptReply& reply);
// CheckAuthorization: granted only on an explicit "true" from a check that ran.
bool AuthorizationGranted(const ScriptReply& reply);

}  // namespace ScriptReplies
