// A browser row's details, filled in by the row loader: genre and station pictures, radio
// category counts, album covers and song covers. Covers come from the artwork cache, exported
// there by the player when missing; every wait on the player may outlive the row, so the row is
// looked at again after each one before anything is written to it.
#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "artwork/AlbumArt.h"
#include "bridge/ScriptArguments.h"
#include "bridge/ScriptOperations.h"
#include "browser/Browser.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserCoverPictures.h"
#include "browser/BrowserKinds.h"
#include "browser/BrowserPane.h"
#include "browser/BrowserRowDetails.h"
#include "browser/BrowserSupport.h"
#include "browser/PlaylistManager.h"
#include "browser/SourceManager.h"
#include "controls/LargeList.h"
#include "core/BrowserPreferences.h"
#include "platform/WorkerPools.h"
#include "radio/RadioManager.h"

namespace {

// A cover is a few hundred pixels; a file that would decode into more is not a cover.
constexpr int kCoverAllocationLimitMB = 64;

// The row that a wait began with is still there: the same list (no emptying since) and in bounds.
struct RowWatch {
  QPointer<LargeList> list;  // the answer can come after the list (and its window) is gone
  int row;
  quint64 generation;
  bool Alive() const { return list && list->RowsGeneration() == generation && list->rows.Contains(row); }
};

// The first value of a list field of a reply.
QString FirstValue(const QString& reply, const char* tag) {
  return BrowserKinds::ReplyList(reply, QString::fromLatin1(tag)).value(0);
}

// The cover as the row shows it: plain, or rounded (which draws it again through a mask), at
// the list's icon size. The full-size picture is made here and let go: a row keeps only what it
// draws. Before the list has drawn (no icon size yet) the cover stays as read.
PicturePtr ReadCoverForRow(const QString& path, bool round, int iconWH) {
  QImageReader reader(path);
  reader.setAllocationLimit(kCoverAllocationLimitMB);
  const PicturePtr picture = Picture::FromImage(reader.read());
  if (!picture) return nullptr;
  const PicturePtr framed = round ? SourceManager::RoundFlatImage(picture) : SourceManager::BevelFlatImage(picture);
  if (iconWH <= 0) return framed;
  return LargeList::ScaledRowIcon(framed, iconWH);
}

// Decoding, rounding and scaling take milliseconds per row, and a scroll brings a screenful of
// rows at once: done on a worker thread (plain picture work on pictures of its own), so the window
// goes on scrolling and its paints have nothing to scale. The future is named before it is
// awaited: GCC 12 destroys temporaries of an awaited expression twice.
QCoro::Task<PicturePtr> CoverPicture(QString path, bool round, int iconWH) {
  QFuture<PicturePtr> reading = QtConcurrent::run(WorkerPools::Awaited(), &ReadCoverForRow, path, round, iconWH);
  co_return co_await reading;
}

// The export's argument carries the track id before a line break and our own path after it: an
// id holding a line break could move where the path begins, so such an id is not sent.
bool SafeTrackID(const QString& id) { return !id.contains(QLatin1Char('\n')) && !id.contains(QLatin1Char('\r')); }

// Our cache file for the name, exported by the player when missing. The path is empty when there
// is no cache folder, or no name: an empty name would give every track without one the same file,
// and so one track's cover to all of them. The file may still be missing afterwards (the track
// has no artwork); `answered` is false when the player was asked for it and gave no answer.
struct CoverFileAnswer {
  QString path;
  bool answered = true;
};

QCoro::Task<CoverFileAnswer> CoverFile(QString name, QString trackID) {
  if (name.isEmpty()) co_return CoverFileAnswer{};
  const QFileInfo file = AlbumArt::LookupFile(name, true);
  const QString path = file.filePath();
  if (path.isEmpty()) co_return CoverFileAnswer{};
  if (file.exists() || !SafeTrackID(trackID)) co_return CoverFileAnswer{path, true};
  const ScriptReply exported =
      co_await _x_BrowserExportArtForSong.CallAsync(ScriptArguments::BrowserExportArt(trackID, path));
  co_return CoverFileAnswer{path, exported.answered};
}

// Puts the cover file's picture on the row: the picture another row of the same cover shows, or
// read from the file (on a worker) when none does.
QCoro::Task<> ShowCover(RowWatch watch, QString path, bool round) {
  const QFileInfo file(path);
  if (!file.exists()) co_return;
  const int iconWH = watch.list->IconSize();
  const BrowserCoverPictures::Key key{path, file.size(), round, iconWH};
  PicturePtr picture = BrowserCoverPictures::Find(key);
  if (!picture) {
    BrowserCoverPictures::NoteRead();
    picture = co_await CoverPicture(path, round, iconWH);
    BrowserCoverPictures::Share(key, picture);
  }
  if (!picture || !watch.Alive()) co_return;
  // The picture is the row's icon at the size drawn: its own scaled copy too.
  if (iconWH > 0) {
    watch.list->SetIconScaledAhead(watch.row, picture, picture, iconWH);
  } else {
    watch.list->SetIcon(watch.row, picture);
  }
}

}  // namespace

void BrowserPane::LoadGenreRow(LargeList* list, int row, bool radio) {
  const size_t i = size_t(row);
  if (BrowserPreferences::GetCoverArt && !list->Icon(row)) {
    list->SetIcon(row, SourceManager::GetGenreImage(list->rows.Title[i], 2 * list->IconSize(), true));
  }
  if (!radio) return;
  const BrowserRowDetails::RadioCounts counts{RadioManager::iFavoriteCount, RadioManager::iRecentCount,
                                              RadioManager::sListingID, RadioManager::sListingCount};
  const std::optional<QString> text = BrowserRowDetails::StationCountText(list->rows.Tag[i], counts);
  if (!text) return;
  (BrowserPreferences::ListItemInfoUnderTitle ? list->rows.SubTitle[i] : list->rows.Note[i]) = *text;
}

void BrowserPane::LoadStationRow(LargeList* list, int row) {
  if (!BrowserPreferences::GetCoverArt) return;
  const size_t i = size_t(row);
  QString info = list->rows.SubTitle[i];
  if (info.trimmed().isEmpty()) info = list->rows.Note[i];
  PicturePtr picture =
      SourceManager::GetGenreImage(list->rows.Title[i] + QLatin1Char(' ') + info, list->IconSize(), true);
  // A station without a picture of its own shows its category's.
  const int level = Browser::iHistoryPosition;
  if (!picture && BrowserKinds::Is(BrowserSupport::CurrentKind(), BrowserKinds::kRadio) && level >= 0) {
    picture = SourceManager::GetGenreImage(Browser::sHistoryTitle.value(level), 2 * list->IconSize(), true);
  }
  list->SetIcon(row, picture);
}

bool BrowserPane::CoverSmallerThanDrawn(const LargeList& list, int row) {
  // While the window is dragged the sizes pass by; the cover is made again once it stops.
  if (list.FastResize || !list.rows.Contains(row)) return false;
  const PicturePtr icon = list.rows.pIcon.At(size_t(row));
  const int iconWH = list.IconSize();
  // Scaling rounds the edge down by a pixel at most.
  return icon && iconWH > 0 && std::max(icon->Width(), icon->Height()) + 2 < iconWH;
}

QCoro::Task<bool> BrowserPane::LoadAlbumRow(LargeList* list, int row) {
  if (!BrowserPreferences::GetCoverArt || (list->Icon(row) && !CoverSmallerThanDrawn(*list, row))) co_return true;
  const RowWatch watch{list, row, list->RowsGeneration()};
  const QString title = list->rows.Title[size_t(row)];
  const QString key =
      BrowserRowDetails::AlbumSongKey(BrowserSupport::CurrentKind(), BrowserSupport::CurrentTarget(), title);
  QByteArray reply = BrowserCache::GetCache(key);
  if (reply.isEmpty()) {
    QVariantList argument;  // the key is the question (GCC 12 cannot await a braced list)
    argument.append(key);
    const ScriptReply first = co_await _x_BrowserFirstSongFromAlbum.CallAsync(argument);
    // No answer is not an answer: kept, it would name the album's cover by its title alone.
    if (!first.answered) co_return false;
    reply = first.text;
    BrowserCache::AddCache(key, reply);
    if (!watch.Alive()) co_return true;
  }
  const QString text = QString::fromUtf8(reply);
  const QString trackID = FirstValue(text, "id");
  const QString artist = FirstValue(text, "sub");
  const CoverFileAnswer cover = co_await CoverFile(artist + title, trackID);
  if (!cover.answered) co_return false;
  if (cover.path.isEmpty() || !watch.Alive() || !QFile::exists(cover.path)) co_return true;
  // A cover in use stays young, so the cache cleaning keeps it.
  QFile file(cover.path);
  if (file.open(QIODevice::ReadOnly)) file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
  file.close();
  co_await ShowCover(watch, cover.path, false);
  co_return true;
}

QCoro::Task<bool> BrowserPane::LoadSongRow(LargeList* list, int row) {
  if (!BrowserPreferences::GetCoverArt || (list->Icon(row) && !CoverSmallerThanDrawn(*list, row))) co_return true;
  const RowWatch watch{list, row, list->RowsGeneration()};
  std::optional<qint64> playlistKind;
  if (BrowserKinds::Is(BrowserSupport::CurrentKind(), BrowserKinds::kPlaylist)) {
    const int index = PlaylistManager::LookupPlaylistByID(BrowserSupport::CurrentTarget());
    if (index >= 0) playlistKind = PlaylistManager::PlaylistKind(index);
  }
  const QString trackID = list->rows.Tag[size_t(row)];
  const ScriptReply name = co_await _x_BrowserGetTrackAlbumAndArtist.CallAsync(ScriptArguments::BrowserTrack(trackID));
  if (!name.answered) co_return false;
  if (!watch.Alive()) co_return true;
  // A track with neither artist nor album is named by its own id, as the display names its cover.
  QString key = QString::fromUtf8(name.text);
  if (key.isEmpty()) key = AlbumArt::OwnTrackKey(trackID);
  const CoverFileAnswer cover = co_await CoverFile(key, trackID);
  if (!cover.answered) co_return false;
  if (cover.path.isEmpty() || !watch.Alive()) co_return true;
  co_await ShowCover(watch, cover.path, !BrowserRowDetails::ShowsPostersUnrounded(playlistKind));
  co_return true;
}
