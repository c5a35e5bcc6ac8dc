// Writing and reading the exchange file from the window: the export, the import of one file, and
// the import of a batch of dropped files, with what each does to the window's buttons and areas.
#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "browser/Browser.h"
#include "controls/FileDropCanvas.h"
#include "controls/cLogoCanvas.h"
#include "core/Preferences.h"
#include "platform/Dialogs.h"
#include "platform/WholeFileWrite.h"
#include "platform/WorkerPools.h"
#include "radio/RadioManager.h"
#include "tunemarks/TunemarkManager.h"
#include "windows/FavoritesExchangeFile.h"
#include "windows/winImportExport.h"

namespace {

const QString kDone = QStringLiteral("Done");
// More files than this in one drop are imported only when the user says so.
constexpr qsizetype kBatchWithoutAsking = 6;

void ShowAtOnce(QWidget* w) {
  w->show();
  w->repaint();
}

// The merged lists show at once in a browser that has opened; one not yet opened builds its list
// when it opens.
void ReloadOpenedBrowser() {
  if (Browser::DidOpen()) Browser::ReloadList();
}

// Rounds of merging on a worker for lists that changed while the worker merged: a song ends every
// few minutes and the dialog holds the user's input meanwhile, so a second round nearly always finds
// them unchanged. Lists that change under every round take the merge's entries over their changes.
constexpr int kMergeRounds = 3;

// What a worker thread makes of one file: its parts, and the tunemarks merged into a copy of the
// lists when they are to be imported.
struct FileRead {
  bool opened = false;
  FavoritesExchangeFile::Parts parts;
  std::optional<TunemarkManager::ListsCopy> tunemarks;
};

// `lists` is copied here, on the worker: the window's thread only keeps it unchanged meanwhile.
FileRead ReadAndMerge(const QString& file, bool withTunemarks, const TunemarkManager::ListsCopy& lists) {
  FileRead read;
  read.opened = FavoritesExchangeFile::ReadFile(file, read.parts);
  if (!read.opened) return read;
  if (withTunemarks && !read.parts.tunemark.isEmpty())
    read.tunemarks = TunemarkManager::MergedWithStored(lists, read.parts.tunemark);
  return read;
}

// The lists merged once more, for lists that changed under the previous round. The previous
// round's result is let go here too: freeing thousands of entries is work of its own.
TunemarkManager::ListsCopy MergeAgain(const TunemarkManager::ListsCopy& lists, const QByteArray& stored,
                                      TunemarkManager::ListsCopy previous) {
  previous = {};
  return TunemarkManager::MergedWithStored(lists, stored);
}

// A file of a hundred thousand entries takes a good part of a second to inflate, check and merge:
// that is done on a worker thread while the event loop goes on, so the windows keep painting and
// the player's news keeps coming. The user's input waits for the end as it did while the import ran
// here (the dialog is modal, and nothing of it may change under the import).
template <typename Work, typename... Args>
auto BesideTheWindow(Work work, Args&&... args) {
  using Result = std::invoke_result_t<Work, Args...>;
  QFuture<Result> running = QtConcurrent::run(WorkerPools::Awaited(), work, std::forward<Args>(args)...);
  QFutureWatcher<Result> watcher;
  QEventLoop loop;
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(running);
  if (!running.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return running.takeResult();  // waits when a quit ended the loop first
}

// The merged lists take the place of the lists they were made from, by a move. Lists that changed
// meanwhile (a song played into the recent ones, a tunemark added from the web remote) are copied
// as they are now and merged again on the worker; nothing the user added is lost.
void PutTunemarksInPlace(TunemarkManager::ListsCopy from, TunemarkManager::ListsCopy merged, const QByteArray& stored) {
  for (int round = 1; !TunemarkManager::PutInPlace(from, std::move(merged)); ++round) {
    if (round == kMergeRounds) {
      TunemarkManager::PutInPlaceOverChanges(from, std::move(merged));
      return;
    }
    from = TunemarkManager::CopyOfLists();
    merged = BesideTheWindow(&MergeAgain, std::cref(from), stored, std::move(merged));
  }
}

}  // namespace

void winImportExport::DoExport(const QString& file) {
  if (file.isEmpty()) return;
  ShowAtOnce(chase_);
  std::optional<QByteArray> radio, tunemark;
  if (chkRadioFav_->isChecked()) radio = RadioManager::SaveFavorites();
  // The recent songs stay at home: only the tunemarks travel.
  if (chkTunemarks_->isChecked()) tunemark = TunemarkManager::StoreList(false);
  // The new file takes the old one's place only once it is on the disk whole: a failed write (a
  // full disk, a folder that may not be written) leaves the file that was there as it was.
  if (!WholeFileWrite::Replace(file, FavoritesExchangeFile::Build(radio, tunemark))) {
    chase_->hide();
    Dialogs::MsgBox(QStringLiteral("Error, couldn't create file."));
    return;
  }
  close();
}

void winImportExport::DoImport(const QString& file, bool bBatch) {
  if (file.isEmpty()) return;
  // A drop batch shows its own progress bar instead of the wheel.
  const bool wheel = prog_->isHidden();
  if (wheel) ShowAtOnce(chase_);
  const bool withTunemarks = chkTunemarks_->isChecked();
  TunemarkManager::ListsCopy before = TunemarkManager::CopyOfLists();
  importing_ = true;
  FileRead read = BesideTheWindow(&ReadAndMerge, file, withTunemarks, std::cref(before));
  importing_ = false;
  if (!read.opened) {
    if (wheel) chase_->hide();
    Dialogs::MsgBox(QStringLiteral("Error, couldn't open file."));
    return;
  }
  const FavoritesExchangeFile::Parts& parts = read.parts;

  // The imported entries reach the lists only through their owners' loaders, which decide what
  // of them (addresses above all) may ever be played or opened.
  QStringList imported;
  if (chkRadioFav_->isChecked() && !parts.radio.isEmpty()) {
    imported << QStringLiteral("Radio Favorites");
    RadioManager::LoadFavorites(parts.radio);
  }
  if (withTunemarks && !parts.tunemark.isEmpty()) {
    imported << QStringLiteral("Tunemarks");
    if (read.tunemarks) {
      importing_ = true;
      PutTunemarksInPlace(std::move(before), std::move(*read.tunemarks), parts.tunemark);
      importing_ = false;
    }
  }
  // What was merged reaches the settings file soon, not only at quit.
  if (!imported.isEmpty()) Preferences::SaveSoon();
  if (btnCancel_->text() != kDone) ApplyResultLayout();
  if (bBatch) {
    refusedInBatch_ += parts.refused;
    damagedInBatch_ += parts.damaged ? 1 : 0;
    return;
  }

  ReloadOpenedBrowser();
  chase_->hide();
  if (!AskImportMore(FavoritesExchangeFile::ResultMessage(imported, parts.refused, parts.damaged))) close();
}

void winImportExport::cDrop_DropObject(const QList<QUrl>& entries) {
  if (importing_) return;  // a drop during an import is not taken: the import under way owns the window
  PlaceDropArea(stMessage_->x());
  prog_->setRange(0, 0);  // no count yet: the bar only shows that work goes on
  ShowAtOnce(prog_);

  // Files only; a folder is neither imported nor looked into.
  QStringList batch;
  for (const QUrl& entry : entries) {
    if (entry.isLocalFile() && QFileInfo(entry.toLocalFile()).isFile()) batch << entry.toLocalFile();
  }
  if (batch.size() > kBatchWithoutAsking) {
    Dialogs::Question confirm;
    confirm.message = FavoritesExchangeFile::ConfirmBatchMessage(batch.size());
    confirm.buttons = QStringList{QStringLiteral("Import"), QStringLiteral("Cancel")};
    confirm.cancelIndex = 1;
    confirm.sheetOf = this;
    if (Dialogs::Ask(confirm) != 0) {
      prog_->hide();
      PlaceDropArea(logo1_->x());
      return;
    }
  }

  prog_->setRange(0, int(batch.size()));
  prog_->setValue(0);
  refusedInBatch_ = 0;
  damagedInBatch_ = 0;
  for (qsizetype i = 0; i < batch.size(); ++i) {
    DoImport(batch[i], true);
    prog_->setValue(int(i + 1));
    prog_->repaint();
  }

  prog_->hide();
  PlaceDropArea(logo1_->x());
  repaint();
  ReloadOpenedBrowser();
  QString finished = QStringLiteral("Importing finished.");
  if (refusedInBatch_ > 0) finished += QLatin1Char(' ') + FavoritesExchangeFile::RefusedMessage(refusedInBatch_);
  if (damagedInBatch_ > 0) finished += QLatin1Char(' ') + FavoritesExchangeFile::DamagedFilesMessage(damagedInBatch_);
  if (!AskImportMore(finished)) close();
}

// From the first import on, the buttons offer a further import and the end, and the drop area
// makes room for the wider button.
void winImportExport::ApplyResultLayout() {
  btnCancel_->setText(kDone);
  btnOK_->setText(QStringLiteral("Import More..."));
  btnOK_->setGeometry(width() - 120 - 20, btnOK_->y(), 120, btnOK_->height());
  btnCancel_->move(btnOK_->x() - btnCancel_->width() - 10, btnCancel_->y());
  cDrop_->resize(btnCancel_->x() - cDrop_->x() - 10, cDrop_->height());
}

void winImportExport::PlaceDropArea(int left) {
  cDrop_->setGeometry(left, cDrop_->y(), btnCancel_->x() - left - 10, cDrop_->height());
}

bool winImportExport::AskImportMore(const QString& message) {
  Dialogs::Question result;
  result.message = message;
  result.buttons = QStringList{kDone, QStringLiteral("Import More")};
  result.cancelIndex = 0;  // dismissing it is "Done"
  result.sheetOf = this;
  return Dialogs::Ask(result) == 1;
}
