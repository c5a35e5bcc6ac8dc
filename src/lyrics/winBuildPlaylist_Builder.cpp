// The build: the builder thread that asks the player which tracks have lyrics, the progress and
// time estimate it hands to the controls through a timer, and the finish.
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/SourceManager.h"
#include "core/BrowserPreferences.h"
#include "lyrics/LyricsPlaylistLogic.h"
#include "lyrics/winBuildPlaylist.h"
#include "platform/Clock.h"
#include "platform/CooperativeThread.h"
#include "platform/Dialogs.h"
#include "platform/Timer.h"

namespace Logic = LyricsPlaylistLogic;

namespace {

std::unique_ptr<winBuildPlaylist::CompletionSounds>& Sounds() {
  static std::unique_ptr<winBuildPlaylist::CompletionSounds> sounds;
  if (!sounds) sounds = std::make_unique<winBuildPlaylist::CompletionSounds>();
  return sounds;
}

// Counts the builder's bodies that have not ended, however they end (a kill unwinds through
// them), and lets a closed window go only when none is left. A stopped body may still wait for
// its reply while the next build has started, hence a count.
class ActiveBody {
 public:
  ActiveBody(int& active, std::function<void()> ended) : active_(active), ended_(std::move(ended)) { ++active_; }
  ~ActiveBody() {
    --active_;
    ended_();
  }

 private:
  int& active_;
  std::function<void()> ended_;
};

}  // namespace

QStringList winBuildPlaylist::CompletionSounds::Find() {
  const QString folder = SourceManager::LocateiTunesAppResources();
  QStringList items;
  if (folder.isEmpty() || !QDir(folder).exists()) return items;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
    if (name.contains(QLatin1String("complete"), Qt::CaseInsensitive)) items << dir.filePath(name);
  }
  return items;
}

// No audio output here: nothing opens as a sound.
bool winBuildPlaylist::CompletionSounds::Play(const QString&) { return false; }

void winBuildPlaylist::SetCompletionSounds(std::unique_ptr<CompletionSounds> sounds) { Sounds() = std::move(sounds); }

QCoro::Task<> winBuildPlaylist::thdBuilder_Run(CooperativeThread& thread) {
  const ActiveBody active(builderActive_, [this] { DeleteWhenIdle(); });
  SetStatusText(QStringLiteral("Loading..."), -1, -1);
  const ScriptReply listed = co_await thread.Await([] {
    return _x_LyrScptGetTrackIDList.CallAsync(ScriptArguments::LyricsTrackIds(BrowserPreferences::SourcePlaylistID));
  });
  // No answer, or an answer without the list: a failure, never an empty playlist.
  const std::optional<QStringList> ids = listed.answered ? Logic::TrackIds(listed.text) : std::nullopt;
  if (!ids) {
    EndBuild(true);
    co_return;
  }
  const QList<QStringList> batches = Logic::Batches(*ids);
  groupTime = QList<qint64>(batches.size(), 0);
  sTimeEstimate = QStringLiteral("Calculating...");
  const qint64 listTicks = Ticks();
  QStringList found;
  qint64 tested = 0, unchecked = 0, done = 0;
  for (const QStringList& batch : batches) {
    const qint64 batchTicks = Ticks();
    const ScriptReply answered =
        co_await thread.Await([&batch] { return _x_LyrScptGetHasLyrics.CallAsync(ScriptArguments::LyricsAsk(batch)); });
    if (!answered.answered) {
      EndBuild(true);
      co_return;
    }
    if (const std::optional<QStringList> hits = Logic::FoundInBatch(batch, answered.text))
      found += *hits;
    else
      unchecked += batch.size();
    tested += batch.size();
    SetStatusText(Logic::ProgressText(tested, ids->size(), found.size()), ids->size(), tested);
    co_await thread.Sleep(10);
    groupTime[done] = Ticks() - batchTicks;
    ++done;
    UpdateTimeEstimate(Logic::kBatchSize, done, Ticks() - listTicks);
  }
  sTimeEstimate.clear();
  SetStatusText(Logic::FinalText(found.size(), unchecked), -1, -1);
  co_await thread.Sleep(100);
  const ScriptReply created = co_await thread.Await(
      [&found] { return _x_LyrScptCreatePlaylist.CallAsync(ScriptArguments::LyricsCreatePlaylist(found)); });
  EndBuild(!created.answered);
}

// The end of a build is handed to the main loop through tmrFinishup.
void winBuildPlaylist::EndBuild(bool failed) {
  bBuildFailed = failed;
  bBuilding = false;
  tmrFinishup_->SetPeriod(10);
  tmrFinishup_->SetMode(Timer::ModeSingle);
}

void winBuildPlaylist::SetStatusText(const QString& text, qint64 maximum, qint64 value) {
  sStatusText = Logic::WithEstimate(text, sTimeEstimate);
  progressMax = maximum < 0 ? 0 : maximum;
  progressValue = maximum < 0 ? 0 : value;
  tmrUpdateStatus_->SetPeriod(10);
  tmrUpdateStatus_->SetMode(Timer::ModeSingle);
}

void winBuildPlaylist::tmrUpdateStatus_Action() {
  // The status's lines are parted by carriage returns, which a label does not break at.
  stStatus_->setText(QString(sStatusText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  // The bar counts in ints; a maximum of 0 shows it busy without a count.
  prog_->setMaximum(int(std::min<qint64>(progressMax, INT_MAX)));
  prog_->setValue(int(std::min<qint64>(progressValue, INT_MAX)));
}

void winBuildPlaylist::UpdateTimeEstimate(int, qint64 batchesDone, qint64 elapsedTicks) {
  sTimeEstimate = Logic::TimeEstimate(batchesDone, groupTime.size(), elapsedTicks);
}

void winBuildPlaylist::tmrFinishup_Action() {
  if (bBuildFailed) {
    // The player did not answer: back to the start, where the next click tries again.
    SetupOpenState();
    UpdateButton();
    stStatus_->setText(QStringLiteral("Couldn't Access iTunes"));
    return;
  }
  // The finish closes the window by itself: the button is idle and rests until then.
  UpdateButton();
  btnOK_->setEnabled(false);
  bool played = false;
  for (const QString& item : Sounds()->Find()) {
    if (!Sounds()->Play(item)) continue;
    tmrAutoClose_->SetMode(Timer::ModeSingle);
    played = true;
  }
  if (played) return;
  tmrAutoClose_->SetMode(Timer::ModeSingle);
  Dialogs::Beep();
}
