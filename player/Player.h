#pragma once
#include <QObject>
#include <optional>

#include "platform/BridgeProtocol.h"
#include "player/AirPlaySpeakers.h"
#include "player/Equalizer.h"
#include "player/OperationTable.h"
#include "player/PlaybackEngine.h"
#include "player/PlayerLibrary.h"
#include "player/PlaylistSignatures.h"

namespace player {

// The whole stand-in player: its library, transport, equaliser and speakers, and the table of
// operations it answers. Transport-free, so tests drive it directly.
class Player : public QObject {
  Q_OBJECT
 public:
  explicit Player(Library library, QObject* parent = nullptr);

  Library& GetLibrary() { return library_; }
  PlaybackEngine& Engine() { return engine_; }
  Equalizer& GetEqualizer() { return equalizer_; }
  AirPlaySpeakers& Speakers() { return speakers_; }
  OperationTable& Operations() { return operations_; }

  // Runs one request and answers it.
  BridgeProtocol::Reply Handle(const BridgeProtocol::Request& request);
  // Runs one request of an operation answered a piece at a time (OperationTable::AddPiecewise): its
  // pieces, or no value when the operation is not such a one or its arguments could not be read.
  std::optional<ReplyPieces> HandlePiecewise(const BridgeProtocol::Request& request);

  // The status text, as the status operation answers it and the track event carries it.
  QByteArray StatusText();

  // Where artwork may be exported to: the application's cache folder.
  static QString AllowedExportFolder();

  // The player has no window to show a song, a playlist or a file in: it keeps the last such
  // request instead (what was asked, the playlist, the track and, for a file, its path).
  struct RevealRequest {
    QString what;  // "song", "playlist" or "file"
    QString playlistId, trackId, path;
  };
  const std::optional<RevealRequest>& LastReveal() const { return lastReveal_; }
  void RecordReveal(RevealRequest request) { lastReveal_ = std::move(request); }

 Q_SIGNALS:
  // The track or the play state changed: the new status text, to push to the application.
  void StatusChanged(const QByteArray& status);
  // Someone asked the player to quit.
  void QuitRequested();

 private:
  Library library_;
  PlaybackEngine engine_;
  Equalizer equalizer_;
  AirPlaySpeakers speakers_;
  OperationTable operations_;
  PlaylistSignatures signatures_;
  std::optional<RevealRequest> lastReveal_;
};

}  // namespace player
