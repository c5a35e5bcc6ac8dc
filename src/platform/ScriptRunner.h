#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/PiecedBytes.h"
#include "platform/ReplyBounds.h"

// What a player that gave no answer did instead, as far as a run can tell.
enum class ReplyFailure {
  None,     // it answered, or the run cannot tell (a blocking run, a request never sent)
  Silent,   // nothing came: no player to reach, or one that sent nothing in time
  TooSlow,  // the reply began but came too slowly to be waited for (a dribble, a trickle)
  Broken,   // the reply broke the protocol, or the player went away in the middle of it
};

// What a run of a player operation gave back.
struct ScriptReply {
  QByteArray text;        // the reply exactly as the player wrote it; empty when there was none
  bool answered = false;  // the player received the operation and answered it, even with an empty text
  // Unanswered: what the player did instead. Told by the cooperative runs (ExecuteAsync), which
  // the status poll uses, so the "not answering" notice can say it.
  ReplyFailure failure = ReplyFailure::None;
  // Not answered: the player's answer was longer than the operation's reply can be (its bounds),
  // refused where it passed them, or the player said so itself.
  bool tooLong = false;
};

// The same, its text kept in the pieces it crossed the bridge in: a list of a million songs is
// some 90 MB, which joined would be one block as large as the library.
struct PiecedScriptReply {
  PiecedBytes text;
  bool answered = false;
  bool tooLong = false;
};

// Runs a player operation: sends the operation named by its script file, with its arguments, to the
// player process and waits for the answer. It never throws and never waits longer than TimeoutMs()
// for the answer, nor that long between two frames of a long answer coming in several, nor longer
// in all than the answer's bytes earn it at a least rate (ReplyDeadline), nor past the bounds the
// run is given for its answer (ReplyBounds: its bytes, and its whole time): a missing script file,
// no player, a player that dies, stalls, dribbles, trickles or sends a broken or oversized message
// all give the empty reply with `answered` false, which callers read as "no answer"; an oversized
// one is told apart (`tooLong`), as a caller tells the user why rather than wait for an answer. A
// broken message ends its connection. The bounds left out are the widest the frames carry.
namespace ScriptRunner {

// Runs the operation whose script file is `scriptFile` (its base name is the operation's name).
// Blocks the calling code, as a script run does; the event loop does not run meanwhile.
ScriptReply Execute(const QString& scriptFile, const QVariantList& arguments, const ReplyBounds& bounds = {});

// Sends an operation by name, without looking for its script file: for the player's own command
// line, whose commands have no script files. Same limits as Execute.
ScriptReply Send(const QString& operation, const QVariantList& arguments, const ReplyBounds& bounds = {});

// The same for the program's cooperative threads: waits without blocking the event loop, so other
// work (and other runs) go on meanwhile. A reply that is still arriving is waited for: the time
// limit counts again from its latest bytes, as long as the reply keeps up the least rate.
QCoro::Task<ScriptReply> ExecuteAsync(QString scriptFile, QVariantList arguments, ReplyBounds bounds = {});
// The same, for a caller that reads a long reply in pieces: a reply that came in several frames
// keeps them as its pieces. Nothing is joined or copied, so there is no worker to wait for either.
QCoro::Task<PiecedScriptReply> ExecuteAsyncPieces(QString scriptFile, QVariantList arguments, ReplyBounds bounds = {});

// The player has stopped answering (the status poll found it so, and no answer has come since).
// Meanwhile a blocking run (Execute, Send) sends nothing and gives the empty reply at once: each
// would hold the window for the whole time limit waiting for an answer that will not come, and a
// request queued with a stopped player would run, unasked for, whenever it woke. The runs of the
// cooperative threads (ExecuteAsync) go on, as they hold nothing up; the status poll is one of
// them, and its next answer lifts the state. A stand-in set with SetFake is not affected.
void SetPlayerStalled(bool stalled);
bool PlayerStalled();

// A player was just started and is coming up. Until a run reaches it, for at most `ms`, a run that
// finds no player to connect to waits for it, within the run's own time limit, as a request to an
// application being launched waits for it to come up: a request made right after the launch gets
// the new player's answer rather than none. Otherwise a run finds no player at once.
void ExpectPlayerStart(int ms = 10000);

// How many blocking runs (Execute, Send) have been sent to the player since the program started:
// each held its caller until the answer came. Lets a test show that some stretch of work waited on
// the player only the cooperative way.
int BlockingRunsSent();

// The longest a run may take, connection included (default 3000 ms).
int TimeoutMs();
void SetTimeoutMs(int ms);

// Closes the idle connections kept for reuse (the next run connects afresh).
void DropConnections();

// A stand-in for the player in tests: when set, every run goes to it instead (with the operation's
// name and arguments) and no script file or socket is looked at. Returns the previous one.
using Fake = std::function<ScriptReply(const QString& operation, const QVariantList& arguments)>;
Fake SetFake(Fake fake);
bool FakeActive();
// A stand-in's reply to a pieced run (ExecuteAsyncPieces) comes cut into pieces of this many
// bytes, as a long reply comes over the bridge; 0 (the default) hands it over in one piece.
void SetFakePieceBytes(qsizetype bytes);

}  // namespace ScriptRunner
