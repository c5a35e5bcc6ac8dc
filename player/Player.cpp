/*
 * Ties the library, the engine and the operation table into one object that answers requests. A
 * request is looked up by name and run against the player, and its outcome becomes a reply status.
 * Changes in the engine travel the other way, as a signal carrying fresh status text.
 */
#include "player/Player.h"

#include "core/GlobalModule_System.h"

#include "player/StatusReport.h"

namespace player {

// The engine keeps a reference to library_, so library_ must stay declared before engine_ in the
// class.
Player::Player(Library library, QObject* parent)
    : QObject(parent), library_(std::move(library)), engine_(library_, this) {
  AddPlaybackOperations(operations_);
  AddSettingsOperations(operations_);
  AddLibraryOperations(operations_);
  AddControlOperations(operations_);
  connect(&engine_, &PlaybackEngine::Changed, this, [this] { Q_EMIT StatusChanged(StatusText()); });
}

BridgeProtocol::Reply Player::Handle(const BridgeProtocol::Request& request) {
  const Operation* operation = operations_.Find(request.operation);
  if (!operation) return {BridgeProtocol::ReplyStatus::UnknownOperation, QByteArray()};
  const OperationResult result = (*operation)(*this, request.arguments);
  // No value means unreadable arguments; an empty result is still Answered.
  if (!result) return {BridgeProtocol::ReplyStatus::BadArguments, QByteArray()};
  return {BridgeProtocol::ReplyStatus::Answered, *result};
}

std::optional<ReplyPieces> Player::HandlePiecewise(const BridgeProtocol::Request& request) {
  const PiecewiseOperation* operation = operations_.FindPiecewise(request.operation);
  if (!operation) return std::nullopt;
  return (*operation)(*this, request.arguments);
}

QByteArray Player::StatusText() { return BuildStatusText(library_, engine_, signatures_); }

QString Player::AllowedExportFolder() { return GlobalModule::GetCacheFolder(); }

}  // namespace player
