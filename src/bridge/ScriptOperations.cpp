#include "bridge/ScriptOperations.h"

#include "platform/Bundle.h"
#include "platform/Dialogs.h"
#include "platform/SystemAuthorization.h"

QString ScriptOperation::ScriptFile() const { return Bundle::ResourcePath(Name() + QStringLiteral(".scpt")); }

ScriptReply ScriptOperation::Call(const QVariantList& arguments) const {
  return ScriptRunner::Execute(ScriptFile(), arguments, bounds_);
}

QCoro::Task<ScriptReply> ScriptOperation::CallAsync(QVariantList arguments) const {
  co_return co_await ScriptRunner::ExecuteAsync(ScriptFile(), std::move(arguments), bounds_);
}

QCoro::Task<PiecedScriptReply> ScriptOperation::CallAsyncPieces(QVariantList arguments) const {
  co_return co_await ScriptRunner::ExecuteAsyncPieces(ScriptFile(), std::move(arguments), bounds_);
}

QCoro::Task<QByteArray> TextScriptOperation::Async(QVariantList arguments) const {
  const ScriptReply reply = co_await CallAsync(std::move(arguments));
  co_return reply.text;
}

QCoro::Task<> SilentScriptOperation::Async(QVariantList arguments) const { co_await CallAsync(std::move(arguments)); }

ScriptReply AuthorizationScriptOperation::Call(const QVariantList& arguments) const {
  if (ScriptRunner::FakeActive()) return ScriptOperation::Call(arguments);
  // Only an explicit grant from a real check answers; a refusal or a failed check is the empty reply.
  const SystemAuthorization::Outcome outcome = SystemAuthorization::RequestAdministratorRight();
  if (outcome.granted()) return ScriptReply{QByteArrayLiteral("true"), true};
  // An administrator's "no" needs no words; a check that could not ask anybody would otherwise look
  // like a button that does nothing, so the user learns what is missing.
  if (outcome.kind == SystemAuthorization::Outcome::Unavailable)
    Dialogs::MsgBox(SystemAuthorization::UnavailableMessage(outcome));
  return ScriptReply{QByteArray(), true};
}

namespace ScriptOperations {

const QStringList& AllScriptNames() {
  // The volume fade's one file serves two operations but is listed once.
#define SCRIPT_OPERATION_NAME(Class, name) QStringLiteral(#name),
  static const QStringList names = {SCRIPT_OPERATIONS(SCRIPT_OPERATION_NAME)};
#undef SCRIPT_OPERATION_NAME
  return names;
}

}  // namespace ScriptOperations
