#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "browser/BrowserListReply.h"
#include "browser/BrowserRowRecord.h"
#include "controls/LargeListRows.h"
#include "platform/MemoryRelease.h"
#include "platform/PiecedBytes.h"

class LargeList;
class TextScriptOperation;

// The second half of every list loader: the reply is waited for, turned into rows and put into the
// list while the window goes on painting and taking input. A library of 100,000 tracks makes a
// reply of megabytes that the player takes a while to build and that takes a while to read; none
// of that may freeze the window.
//
// A loader first shows its "Loading..." page, then starts a fill. The fill asks for the reply (the
// player's, or the cache's), turns it into rows (on a worker thread when the reply is large: the
// conversion is a plain function of the text), adds them in one step and runs the loader's
// finishing steps. Anything that empties the list meanwhile (another level opened, Back, a new
// search) or a newer fill drops the fill before it writes anything.
//
// With a fake player, or inside a SynchronousScope, nothing waits: the fill runs to its end before
// Start returns, exactly as a blocking loader would. A fill is pending until its whole list is in.
//
// A reply travels as the pieces it crossed the bridge in: a million songs' list is some 90 MB,
// which is never joined into one block, neither for the rows nor for the cache.
namespace BrowserListFill {

// The first page of a reply, and whether it is the whole reply already (a short list, or one
// that came from the cache); `answered` false when the player gave no answer for it, `tooLong`
// as well when its answer was refused for its length.
struct Page {
  PiecedBytes reply;
  bool whole = false;
  bool answered = true;
  bool tooLong = false;
};

// A list whose rows keep the order of the reply (a playlist's tracks as the player sends them)
// can show its top at once: the first page is asked for and shown, then the whole reply, of which
// the rows past the page are added. The player takes a while to build and send 100,000 tracks;
// the user sees the first screenful meanwhile and may scroll and select in it.
struct Paging {
  // The first rows of the reply, at most a page of them.
  std::function<QCoro::Task<Page>()> FirstPage;
  // The whole reply; no text when the player gave no answer, or a list too long.
  std::function<QCoro::Task<BrowserListReply>()> Whole;
  // Once the first page is in: the list's look and its transition, so that it shows.
  std::function<void()> Show;
  // Once the rest is in: highlights and the remembered row. With keepView the user has moved the
  // selection or scrolled since the page showed, and that view stays.
  std::function<void(bool keepView)> Settle;
  // The rest did not come (the player went away, or sent a list too long): the list holds its rows
  // from before the fill again, and the loader says so.
  std::function<void()> Unanswered;
};

// Given a list's first rows, how many empty rows go ahead of them.
using LeadingRows = std::function<int(const std::vector<BrowserRowRecord>& first)>;

struct Steps {
  // The reply text. Ask() is the way to wait on the player from here, AskPieces() for a long list.
  // No value: the player gave no answer (none, a broken or an endless one) and nothing stands in
  // for it; the list then says that the player did not answer, not that the level is empty
  // (NoAnswer), and the level is asked for again once the player answers (RetryUnanswered). A list
  // refused for its length is said to be so (TooLong), and not asked for again by itself.
  std::function<QCoro::Task<BrowserListReply>()> Reply;
  // The rows of the reply: a plain function of its UTF-8 bytes, safe to run on another thread.
  std::function<std::vector<BrowserRowRecord>(const PiecedBytes& reply)> Rows;
  // On the window's thread once the rows are in the list: history, view, the list's look.
  std::function<void()> Finish;
  // Set: the list comes page first, unless inside a SynchronousScope. Finish then runs only when
  // the first page is the whole list.
  std::optional<Paging> paging;
  // Optional: the same rows as Rows gives, straight into the list's columns, for a loader whose
  // rows may number 100,000: made a batch at a time, they are never all held as records. Before
  // any row goes in, `leading` (when set) is given the first rows (at least `firstRows`, or all)
  // and answers how many empty rows come first (see BrowserReplyRows::ListRows). The first page
  // still comes from Rows.
  std::function<LargeListRows(const PiecedBytes& reply, int firstRows, const LeadingRows& leading)> Columns;
};

// Starts filling the browser's list; a fill still running is dropped.
void Start(Steps steps);
// A fill has started and not yet finished or been dropped.
bool Pending();
// Drops the running fill, if any: it writes nothing more.
void Cancel();

// The operation's reply: waited for without blocking, or at once inside a SynchronousScope. No
// answer at all, or a list refused for its length, gives no text.
QCoro::Task<BrowserListReply> Ask(const TextScriptOperation& operation, QVariantList arguments);
// The same, kept in the pieces it came in: for a reply that may be a long list. Inside a
// SynchronousScope the blocking run gives it joined, in one piece.
QCoro::Task<BrowserListReply> AskPieces(const TextScriptOperation& operation, QVariantList arguments);

// The reply the browser's cache holds under the key, as BrowserCache::GetCachePieces gives it: a
// large one is uncompressed on a worker thread, or at once inside a SynchronousScope.
QCoro::Task<PiecedBytes> Cached(QString key);

// Every fill started while one lives runs to its end before Start returns: for a caller that
// replays several levels one after another and reads each one's rows.
class SynchronousScope {
 public:
  SynchronousScope();
  ~SynchronousScope();
  SynchronousScope(const SynchronousScope&) = delete;
  SynchronousScope& operator=(const SynchronousScope&) = delete;
};
bool Synchronous();

// Every fill started while one lives comes whole, not page first, and leaves the list's transition
// to its caller, as inside a SynchronousScope; but it waits on the player without blocking, so a
// stopped or busy player never holds the window. For a caller that opens level after level and
// reads each one's rows: it awaits each level's fill with Settled.
class WholeScope {
 public:
  WholeScope();
  ~WholeScope();
  WholeScope(const WholeScope&) = delete;
  WholeScope& operator=(const WholeScope&) = delete;
};
// The number of the latest fill started (0 before the first): a caller tells from it whether a
// step of its own started one.
quint64 LatestStarted();
// Waits until fill number `fill` has ended: true when it put its rows in the list, false when it
// was dropped (a newer fill, Cancel, the list emptied meanwhile) or never ran. Ends at once for a
// fill that has ended already; otherwise it is resumed from the event loop, never from inside a
// fill's own steps.
QCoro::Task<bool> Settled(quint64 fill);
// Runs `open` (a loader, or a step that may start one) inside a WholeScope and waits for the fill
// it started: true when its rows came or it started none (a level built at once from what the
// browser holds), false when the fill was dropped (the user went elsewhere, the list emptied).
QCoro::Task<bool> OpenWhole(std::function<void()> open);
// The reply of a task made inside a SynchronousScope, which has it already; empty when there was none.
PiecedBytes ReplyNow(QCoro::Task<BrowserListReply>&& task);

// What the browser's list says in place of its rows when the player did not answer for them, and
// the line under it.
inline const QString kNoAnswerMessage = QStringLiteral("Content Unavailable");
inline const QString kNoAnswerAdvice =
    QStringLiteral("The player did not answer. The list is asked for again when it answers.");
// Says in the list that the player did not answer for the level being filled (or that it does not
// run), notes it in the log, and keeps the level to be filled again: the browser's own rows
// before it (a folder's playlists) stay.
void NoAnswer(LargeList* list, int level);
// The player answered again (a status came): a level that it left unanswered a while ago and that
// still shows is filled again. Called at every answered status; asks at most every few seconds.
void RetryUnanswered();
// How long after a level went unanswered it may be asked for again by RetryUnanswered.
inline int RetryUnansweredAfterMs = 5000;

// What the list says under kNoAnswerMessage when the player's list was refused for its length.
inline const QString kTooLongAdvice = QStringLiteral("The player sent a list larger than any library can give.");
// Says so in the list for the level being filled, and notes it in the log. The level is not asked
// for again by itself (the player would send the same): only when the user opens it again.
void TooLong(LargeList* list, int level);

// A fill that plays its level's transition once its rows are in (a new level) shows the level's
// "Loading..." page when the rows take longer than this: the look before gives way to the page as
// it stands, which stays until the rows show, and the rows' transition starts from it. A list that
// comes at once slides in as one step; the level before never stands on the screen for a list that
// takes minutes.
inline int ShowLoadingAfterMs = 1000;

// Replies longer than this are converted on a worker thread; shorter ones at once.
inline qsizetype WorkerThresholdBytes = 256 * 1024;
// After a fill from a reply longer than this, the memory its conversion freed is given back to the
// system once the window is quiet: the reply and the rows made from it before they went into the
// list's columns are several times the size the list keeps.
inline qsizetype ReleaseThresholdBytes = 1024 * 1024;
// What gives it back; tests count the calls.
inline std::function<void()> ReleaseFreedMemory = &MemoryRelease::ReturnFreedMemoryWhenQuiet;

}  // namespace BrowserListFill
